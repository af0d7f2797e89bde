// Linked shader programs kept on disk between runs, as the driver hands them out. A program
// loaded back skips the GLSL compiler altogether: quicker to start and, on a software
// rasteriser, several megabytes less memory (the compiler's own tables are never built).
// Each file is named after the driver and the sources it was made from; one that does not
// match, is cut short or is refused by the driver is compiled again and written anew. The
// directory keeps a few hundred programs at most, the least recently used going first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace sf {

class ShaderBinaryCache {
public:
    // $XDG_CACHE_HOME/skyfire/shaders, else ~/.cache/skyfire/shaders.
    static std::filesystem::path DefaultDirectory();
    // Where programs are kept (the default one until set); empty keeps none.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& directory();

    // The program linked before from exactly these sources by this driver, or 0. Needs a
    // current GL context.
    static std::uint32_t Load(const std::string& vertex, const std::string& fragment);
    // Before linking: asks the driver to keep the program retrievable.
    static void PrepareToStore(std::uint32_t program);
    // After a successful link.
    static void Store(std::uint32_t program, const std::string& vertex, const std::string& fragment);

    // Programs loaded and stored since the process started (for tests and measurements).
    static int loaded();
    static int stored();
    // Every change to a shader's source leaves its old program behind: the game's own few
    // dozen fit many times over.
    static constexpr std::size_t kProgramsKept = 256;
};

}  // namespace sf
