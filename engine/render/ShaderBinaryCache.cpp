/*
 * Keeps linked programs as files, each a Header followed by the driver's bytes. Load and Store
 * both begin with Ready, which reads the driver's identity into the shared State; Key hashes that
 * identity with the two sources, and FileFor turns the key into a path. Load checks the header,
 * then the checksum, and lets the driver have the last word; a file that fails is deleted and the
 * caller gets 0. Store writes the same layout and then prunes the directory.
 */
#include "engine/render/ShaderBinaryCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"

namespace sf {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[4] = {'S', 'F', 'P', 'B'};
// Raise this when Header changes: files with another number are then thrown away rather than
// misread.
constexpr std::uint32_t kLayout = 1;
// A driver's program is some kilobytes; anything far larger is not one of ours.
constexpr std::uint32_t kLargestProgram = 16u << 20;

// Written and read as raw memory, so the order of fields is the file format. The sizes 4, 4, 8, 8,
// 4, 4 and 8 add up to 40 bytes with no padding between them.
struct Header {
    char magic[4];
    std::uint32_t layout;
    std::uint64_t key;
    std::uint64_t sourceBytes;  // both stages together: a second check beside the key
    std::uint32_t format;
    std::uint32_t size;
    std::uint64_t checksum;  // of the program bytes, so a file cut short is never handed on
};

struct State {
    std::optional<fs::path> directory;  // unset: the default, worked out on first use
    std::uint32_t context = 0;          // the context `supported` and `driver` were read in
    bool supported = false;
    std::string driver;
    int loaded = 0;
    int stored = 0;
};

State& Cache() {
    static State state;
    return state;
}

// FNV-1a. Passing the last result as `hash` carries on from it, so several pieces can be hashed
// without joining them; an empty piece leaves the hash as it was.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Whether this context hands programs out and takes them back, and which driver it is.
bool Ready() {
    State& s = Cache();
    const std::uint32_t context = gl::CurrentContext();
    if (!context) return false;
    // The driver is asked once per context; later calls reuse the answer.
    if (s.context != context) {
        s.context = context;
        s.supported = false;
        // Program binaries are core from GLES 3.0 and GL 4.1, so a 3.3 context needs the
        // extension.
        const bool core = gl::IsGles() ? epoxy_gl_version() >= 30
                                       : epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
        if (core) {
            GLint formats = 0;
            // A driver may have the calls and still offer no format, in which case nothing could
            // be stored.
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
            s.supported = formats > 0;
        }
        s.driver = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n' +
                   (gl::IsGles() ? "es" : "core");
    }
    // The directory is looked at on every call, so SetDirectory takes effect at once, even in a
    // context already examined.
    return s.supported && !ShaderBinaryCache::directory().empty();
}

// Relies on Ready having filled `driver` for the current context, so call that first.
std::uint64_t Key(const std::string& vertex, const std::string& fragment) {
    const std::string& driver = Cache().driver;
    std::uint64_t h = Fnv(driver.data(), driver.size());
    // The zero byte marks where one part ends: without it "ab" with "c" would hash like "a" with
    // "bc".
    h = Fnv("\0", 1, h);
    h = Fnv(vertex.data(), vertex.size(), h);
    h = Fnv("\0", 1, h);
    return Fnv(fragment.data(), fragment.size(), h);
}

// Down to three quarters of the bound once it is passed, so that pruning is rare.
void Prune(const fs::path& directory) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        // Part files still being written end otherwise, so they are neither counted nor removed.
        if (entry.path().extension() == ".bin") files.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (files.size() <= ShaderBinaryCache::kProgramsKept) return;
    // Pairs compare by time first, which puts the longest unused at the front.
    std::sort(files.begin(), files.end());
    // With 257 files and 256 kept, 257 - 192 = 65 go and 192 stay, leaving room for 64 more before
    // the next pruning.
    const std::size_t remove = files.size() - ShaderBinaryCache::kProgramsKept * 3 / 4;
    for (std::size_t i = 0; i < remove; ++i) fs::remove(files[i].second, ec);
}

fs::path FileFor(std::uint64_t key) {
    char name[32];
    // Sixteen hex digits with leading zeros: key 0xab becomes "00000000000000ab.bin".
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return ShaderBinaryCache::directory() / name;
}

}  // namespace

fs::path ShaderBinaryCache::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative path here is passed over in favour of HOME.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "skyfire" / "shaders";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".cache" / "skyfire" / "shaders";
    return {};
}

// An empty path counts as set, so it turns the cache off instead of bringing the default back.
void ShaderBinaryCache::SetDirectory(fs::path directory) { Cache().directory = std::move(directory); }

const fs::path& ShaderBinaryCache::directory() {
    State& s = Cache();
    if (!s.directory) s.directory = DefaultDirectory();
    return *s.directory;
}

std::uint32_t ShaderBinaryCache::Load(const std::string& vertex, const std::string& fragment) {
    if (!Ready()) return 0;
    const std::uint64_t key = Key(vertex, fragment);
    const fs::path file = FileFor(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    std::vector<char> program;
    // The size is checked before the buffer is made, so a damaged header cannot ask for a huge
    // allocation.
    bool whole = in.gcount() == static_cast<std::streamsize>(sizeof h) && std::memcmp(h.magic, kMagic, 4) == 0 &&
                 h.layout == kLayout && h.key == key && h.sourceBytes == vertex.size() + fragment.size() &&
                 h.size > 0 && h.size <= kLargestProgram;
    if (whole) {
        program.resize(h.size);
        in.read(program.data(), h.size);
        whole = in.gcount() == static_cast<std::streamsize>(h.size) && Fnv(program.data(), program.size()) == h.checksum;
    }
    in.close();
    GLuint id = 0;
    if (whole) {
        id = glCreateProgram();
        glProgramBinary(id, h.format, program.data(), static_cast<GLsizei>(program.size()));
        GLint ok = 0;
        // The driver reports a refused binary as a failed link, not through a return value.
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(id);
            id = 0;
        }
    }
    if (!id) {
        // Refused (another driver build, a damaged file): compiled again and written anew.
        std::error_code ec;
        fs::remove(file, ec);
        return 0;
    }
    // Marked as used, so that pruning keeps it.
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    ++Cache().loaded;
    return id;
}

void ShaderBinaryCache::PrepareToStore(std::uint32_t program) {
    if (Ready()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ShaderBinaryCache::Store(std::uint32_t program, const std::string& vertex, const std::string& fragment) {
    if (!Ready()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // Zero means the driver has nothing to give; above the limit, Load would reject the file
    // anyway.
    if (length <= 0 || static_cast<std::uint32_t>(length) > kLargestProgram) return;
    std::vector<char> bytes(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data());
    if (written <= 0) return;
    // The driver may write less than it announced, and the size and checksum must cover only the
    // real bytes.
    bytes.resize(static_cast<std::size_t>(written));

    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.layout = kLayout;
    h.key = Key(vertex, fragment);
    h.sourceBytes = vertex.size() + fragment.size();
    h.format = format;
    h.size = static_cast<std::uint32_t>(bytes.size());
    h.checksum = Fnv(bytes.data(), bytes.size());

    // Written aside and renamed into place, so another game starting at the same moment
    // reads the old file, the new one or none, never half of one.
    std::error_code ec;
    // An error is not looked at here: opening the part file then fails and is handled below.
    fs::create_directories(directory(), ec);
    const fs::path file = FileFor(h.key);
    fs::path part = file;
    // The process id keeps two running games from writing to the same part file.
    part += ".part" + std::to_string(static_cast<long long>(getpid()));
    {
        // The inner block closes the stream, so its buffered bytes reach the file before the
        // rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            Log::Debug("A compiled shader cannot be kept in {0}", directory().string());
            return;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        return;
    }
    ++Cache().stored;
    // The new file has the latest time, so it sorts towards the end, away from those pruned.
    Prune(directory());
}

int ShaderBinaryCache::loaded() { return Cache().loaded; }
int ShaderBinaryCache::stored() { return Cache().stored; }

}  // namespace sf
