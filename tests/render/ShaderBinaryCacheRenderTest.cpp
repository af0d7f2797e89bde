// Compiled programs kept on disk: a program loaded back in a later context draws what the
// compiled one drew (its samplers on their own units again), a damaged file is compiled
// again and replaced, a full directory lets the least recently used go, and no directory
// keeps nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/render/ShaderBinaryCache.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

// Two samplers, so a program that came back with both reading one texture unit shows.
const char* const kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProj;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_ViewProj * (a_Model * vec4(a_Position, 1.0));
}
)";
const char* const kFragment = R"(
in vec2 v_UV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _Detail;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * texture(_Detail, v_UV) * _Color; }
)";
const Color kExpected{1.0f, 0.5f, 0.25f, 1};

// Points the cache at `directory` for the test's length.
class CacheAt {
public:
    explicit CacheAt(fs::path directory) : m_Previous(ShaderBinaryCache::directory()) {
        ShaderBinaryCache::SetDirectory(std::move(directory));
    }
    ~CacheAt() { ShaderBinaryCache::SetDirectory(m_Previous); }

private:
    fs::path m_Previous;
};

// A fresh context drawing a quad with the two-sampler shader; the colour at its centre.
Color DrawOnce(Api api, const ShaderPtr& shader) {
    RenderWorld rw(api, 64, 64);
    auto material = std::make_shared<Material>(shader);
    material->SetColor({1, 1, 1, 1});
    material->SetMainTexture(std::make_shared<Texture>(Image(1, 1, Color{1, 0.5f, 1, 1}), TextureFilter::Nearest));
    material->SetTexture("_Detail", std::make_shared<Texture>(Image(1, 1, Color{1, 1, 0.25f, 1}), TextureFilter::Nearest));
    AddMesh(*rw.world, Quad(4), material, {0, 0, 5});
    Camera* camera = rw.AddCamera({0, 0, 0});
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    return At(rw.Frame(), 32, 32);
}

std::vector<fs::path> Files(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(directory, ec)) files.push_back(entry.path());
    return files;
}

TEST(ShaderBinaryCache, AProgramKeptOnDiskDrawsInALaterContextAsTheCompiledOneDid) {
    for (Api api : {Api::GL, Api::GLES}) {
        SCOPED_TRACE(ApiName(api));
        const TempDir dir;
        const CacheAt cache(dir.Path());
        auto shader = std::make_shared<Shader>("Test/Kept", std::vector<Shader::Pass>{{kVertex, kFragment}});
        const int stored = ShaderBinaryCache::stored(), loaded = ShaderBinaryCache::loaded();
        EXPECT_TRUE(Near(DrawOnce(api, shader), kExpected)) << "compiled";
        EXPECT_EQ(ShaderBinaryCache::stored(), stored + 1);
        EXPECT_EQ(Files(dir.Path()).size(), 1u);

        EXPECT_TRUE(Near(DrawOnce(api, shader), kExpected)) << "loaded back";
        EXPECT_EQ(ShaderBinaryCache::loaded(), loaded + 1);
        EXPECT_EQ(ShaderBinaryCache::stored(), stored + 1) << "nothing written again";
    }
}

TEST(ShaderBinaryCache, ADamagedFileIsCompiledAgainAndReplaced) {
    const TempDir dir;
    const CacheAt cache(dir.Path());
    auto shader = std::make_shared<Shader>("Test/Damaged", std::vector<Shader::Pass>{{kVertex, kFragment}});
    DrawOnce(Api::GL, shader);
    const auto files = Files(dir.Path());
    ASSERT_EQ(files.size(), 1u);
    const auto size = fs::file_size(files[0]);

    struct Damage {
        const char* name;
        void (*apply)(const fs::path& file, std::uintmax_t size);
    };
    const Damage damages[] = {
        {"cut short", [](const fs::path& f, std::uintmax_t s) { fs::resize_file(f, s / 2); }},
        {"a byte changed", [](const fs::path& f, std::uintmax_t s) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(static_cast<std::streamoff>(s - 7));
             io.put('\x5a');
         }},
        {"not a program at all", [](const fs::path& f, std::uintmax_t) { std::ofstream(f, std::ios::trunc) << "hello"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        d.apply(files[0], size);
        const int stored = ShaderBinaryCache::stored(), loaded = ShaderBinaryCache::loaded();
        EXPECT_TRUE(Near(DrawOnce(Api::GL, shader), kExpected));
        EXPECT_EQ(ShaderBinaryCache::loaded(), loaded);
        EXPECT_EQ(ShaderBinaryCache::stored(), stored + 1);
        EXPECT_EQ(fs::file_size(files[0]), size) << "written anew";
    }
}

TEST(ShaderBinaryCache, AFullDirectoryLetsTheLeastRecentlyUsedGo) {
    const TempDir dir;
    const CacheAt cache(dir.Path());
    auto shader = std::make_shared<Shader>("Test/Used", std::vector<Shader::Pass>{{kVertex, kFragment}});
    DrawOnce(Api::GL, shader);
    const fs::path used = Files(dir.Path()).at(0);
    // Programs of other sources, all written after it; it is used again after them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (std::size_t i = 0; i < ShaderBinaryCache::kProgramsKept; ++i) {
        const fs::path stale = dir / ("stale" + std::to_string(i) + ".bin");
        std::ofstream(stale) << "old";
        fs::last_write_time(stale, old - std::chrono::minutes(i));
    }
    fs::last_write_time(used, old - std::chrono::hours(10));  // older than every stale one
    DrawOnce(Api::GL, shader);  // loaded back: marked as used

    auto fresh = std::make_shared<Shader>("Test/Fresh", std::vector<Shader::Pass>{{kVertex, std::string(kFragment) + "\n"}});
    DrawOnce(Api::GL, fresh);  // stored: the directory is over its bound
    const auto files = Files(dir.Path());
    EXPECT_LE(files.size(), ShaderBinaryCache::kProgramsKept);
    EXPECT_GE(files.size(), ShaderBinaryCache::kProgramsKept / 2);
    EXPECT_TRUE(fs::exists(used)) << "used last, kept";
    EXPECT_FALSE(fs::exists(dir / ("stale" + std::to_string(ShaderBinaryCache::kProgramsKept - 1) + ".bin")))
        << "the oldest went";
}

TEST(ShaderBinaryCache, NoDirectoryKeepsNothing) {
    const CacheAt cache(fs::path{});
    auto shader = std::make_shared<Shader>("Test/Unkept", std::vector<Shader::Pass>{{kVertex, kFragment}});
    const int stored = ShaderBinaryCache::stored(), loaded = ShaderBinaryCache::loaded();
    EXPECT_TRUE(Near(DrawOnce(Api::GL, shader), kExpected));
    EXPECT_TRUE(Near(DrawOnce(Api::GL, shader), kExpected));
    EXPECT_EQ(ShaderBinaryCache::stored(), stored);
    EXPECT_EQ(ShaderBinaryCache::loaded(), loaded);
}

}  // namespace
}  // namespace sf::test
