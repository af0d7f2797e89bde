// Runs a fuzz target without libFuzzer: the corpus files (or the files of a corpus folder)
// first, then seeded mutations of them (bit flips, byte changes, cut, splice, repeat, insert
// of interesting bytes) for a given time. The same seed gives the same inputs, so a crash
// found here repeats. A crash or a sanitizer report ends the run with a failure; the input
// that did it is written to "fuzz-crash-<seed>.bin" first.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The target linked into this program provides this function. Its return value is ignored here;
// only a fatal signal or an abort counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input now being run. It is global because a signal handler receives nothing but the signal
// number, so it must be set before the target is called.
Bytes g_Current;
std::uint64_t g_Seed = 1;

// An empty input still leaves an empty file, so that case can be replayed as well. If the file
// can't be opened, nothing is printed.
void SaveCurrent() {
    const std::string name = "fuzz-crash-" + std::to_string(g_Seed) + ".bin";
    if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
        if (!g_Current.empty()) std::fwrite(g_Current.data(), 1, g_Current.size(), f);
        std::fclose(f);
        std::fprintf(stderr, "fuzz: the failing input is in %s\n", name.c_str());
    }
}

// Puts the default action back before raising the signal again, so the process still dies of it
// and the caller sees a failure. Without the reset the signal would come straight back here.
void OnFatalSignal(int sig) {
    SaveCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// A file that can't be opened yields an empty input rather than an error.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the files directly inside a folder, not those in its subfolders. A path that is neither a
// folder nor a regular file adds nothing.
void AddCorpus(const std::filesystem::path& path, std::vector<Bytes>& corpus) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());  // the order, and so the run, repeats
        for (const auto& f : files) corpus.push_back(ReadFile(f));
    } else if (std::filesystem::is_regular_file(path, ec)) {
        corpus.push_back(ReadFile(path));
    }
}

// Makes one to four edits in place, each building on the one before. Every choice comes from rng,
// so the order and number of draws are part of what a seed reproduces: adding a draw changes all
// later inputs. An edit that needs bytes does nothing on empty data.
void Mutate(Bytes& data, const std::vector<Bytes>& corpus, std::mt19937_64& rng) {
    static const std::uint8_t kInteresting[] = {0x00, 0x01, 0x7f, 0x80, 0xff, '"', '\\', '{', '}', '[', ']', ':', ',', '0', '9'};
    // Returns an index from 0 to n - 1. The test for zero avoids a modulo by zero.
    auto pick = [&rng](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 8) {
        case 0:  // flip a bit
            if (!data.empty()) data[pick(data.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1:  // a random byte
            if (!data.empty()) data[pick(data.size())] = static_cast<std::uint8_t>(rng());
            break;
        case 2:  // an interesting byte inserted
            // The extra position is the end of the data, so this edit can also append, or start
            // from an empty input.
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1)),
                        kInteresting[pick(sizeof kInteresting)]);
            break;
        case 3:  // cut the tail
            // The new length is at most one less than the old, so at least one byte goes and the
            // result may be empty.
            if (!data.empty()) data.resize(pick(data.size()));
            break;
        case 4: {  // erase a run
            if (data.empty()) break;
            const std::size_t at = pick(data.size());
            // The run is 1 to 16 bytes, cut off at the end of the data: at offset 8 of 10 bytes,
            // at most 2 are erased.
            const std::size_t n = std::min(data.size() - at, 1 + pick(16));
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 5: {  // repeat a run
            if (data.empty() || data.size() > (1u << 20)) break;
            const std::size_t at = pick(data.size());
            const std::size_t n = std::min(data.size() - at, 1 + pick(64));
            // The run is copied out first, because a vector may not insert a range of its own
            // elements into itself.
            Bytes run(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            break;
        }
        case 6: {  // splice in part of another corpus entry
            if (corpus.empty()) break;
            // The donor may be the entry this input was copied from. That works because data is a
            // separate copy, not the corpus element itself.
            const Bytes& other = corpus[pick(corpus.size())];
            if (other.empty()) break;
            const std::size_t from = pick(other.size());
            const std::size_t n = std::min(other.size() - from, 1 + pick(256));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1)),
                        other.begin() + static_cast<std::ptrdiff_t>(from),
                        other.begin() + static_cast<std::ptrdiff_t>(from + n));
            break;
        }
        default: {  // a little-endian 32-bit value overwritten with an edge value
            if (data.size() < 4) break;
            static const std::uint32_t kEdges[] = {0, 1, 0x7fffffffu, 0x80000000u, 0xffffffffu, 0x10000u};
            const std::uint32_t v = kEdges[pick(std::size(kEdges))];
            // The last possible start is size - 4, so all four bytes fit; with exactly 4 bytes the
            // only start is 0. memcpy is used because the offset need not be aligned.
            std::memcpy(data.data() + pick(data.size() - 3), &v, 4);
            break;
        }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, falls through and is taken as a corpus path. A
        // value for the seconds that isn't a number reads as 0, which leaves only the plain corpus
        // run.
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            g_Seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            AddCorpus(arg, corpus);
        }
    }
    // Installed before the first input runs. SIGABRT covers targets that call abort, and SIGILL
    // covers a trap instruction on platforms that report it that way.
    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
    std::signal(SIGILL, OnFatalSignal);
    // One empty entry stands in for a missing corpus. It keeps the modulo by the corpus size below
    // valid and gives the mutations something to grow from.
    if (corpus.empty()) corpus.emplace_back();

    for (const Bytes& entry : corpus) {
        g_Current = entry;
        LLVMFuzzerTestOneInput(g_Current.data(), g_Current.size());
    }
    std::mt19937_64 rng(g_Seed);
    // The seed fixes the sequence of inputs, but the clock decides how far along it a run gets, so
    // a later crash may need as many runs to show again.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::uint64_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        // The clock is read once per 64 inputs, so a run can go past its end by the rest of a
        // batch.
        for (int batch = 0; batch < 64; ++batch, ++runs) {
            // Starts from a fresh copy each time, so edits don't pile up between runs and the
            // corpus stays as loaded.
            g_Current = corpus[rng() % corpus.size()];
            Mutate(g_Current, corpus, rng);
            LLVMFuzzerTestOneInput(g_Current.data(), g_Current.size());
        }
    }
    std::printf("fuzz: %llu inputs from %zu corpus entries in %.0f s, seed %llu, no crash\n",
                static_cast<unsigned long long>(runs), corpus.size(), seconds, static_cast<unsigned long long>(g_Seed));
    return 0;
}
