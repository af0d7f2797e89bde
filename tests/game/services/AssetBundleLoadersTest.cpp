/*
 * Drives the asset-bundle loaders against a local HTTP server inside a headless test world. A case
 * sets the address, loads a registered scene, steps frames until the transfer has ended, then
 * checks the scene, the log and the number of requests the server saw. The loaders keep their
 * results in static state that outlives a scene load, which is what lets a second battle reuse the
 * first download. The fixture therefore clears that state both before and after a case, together
 * with the settings. Downloads run in real time while the world advances by frames, so waits are
 * bounded by wall time and not by a frame count.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "content/bundles/BundleLoaders.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Continuations.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/AssetBundleGameLoad.h"
#include "game/services/BundleDownload.h"
#include "game/services/BundleProgressBar.h"
#include "game/services/BundleWebLoader.h"
#include "game/services/LoadAssetBundle.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestBundleServer.h"
#include "support/TestBundles.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The layer a placed terrain is expected to be on.
constexpr int kTerrainLayer = 8;

// Each case is a run of its own: nothing kept, every setting back to its default.
class AssetBundleLoaders : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the scenes can be registered on the
    // world here. Registering only stores the builders; a scene's objects appear when a case loads
    // it.
    AssetBundleLoaders() {
        sf::ServiceSettings::Reset();
        LoadAssetBundle::Forget();
        AssetBundleGameLoad::Forget();
        // A menu that starts the terrain download, and a battle that also places the terrain.
        tw->RegisterScene("menu", [](sf::World& w) {
            // Added only when no instance exists yet, so going from the menu to the battle, or
            // restarting the battle, does not make a second one.
            if (!PlayerPrefsManager::instance) w.CreateObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
            content::bundles::AddTerrainDownload(w, false);
        });
        tw->RegisterScene("battle", [](sf::World& w) {
            if (!PlayerPrefsManager::instance) w.CreateObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
            w.CreateObject("Aircraft");
            content::bundles::AddTerrainDownload(w, true);
        });
        tw->RegisterScene(content::bundles::kSceneName, content::bundles::BuildBundlesScene);
    }
    ~AssetBundleLoaders() override {
        // Nothing of this run may reach the next: the transfers end, their results are dropped.
        sf::Http::CancelAll();
        // Comes after the transfers are cancelled: a transfer still running could otherwise queue
        // a new result behind the emptied queue.
        sf::Continuations::Discard();
        LoadAssetBundle::Forget();
        AssetBundleGameLoad::Forget();
        sf::ServiceSettings::Reset();
    }

    // Steps frames until `done` holds, for at most a few seconds of wall time.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the clock and before a frame is stepped, so one that
        // already holds costs no frame, and one that comes true on the last frame in time still
        // counts as met.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            tw.Frames(1);
        }
        return true;
    }
    // Frames until no download runs, then a few more for whatever waits on it.
    bool Settle() {
        // Without this frame both flags below would still be false because nothing had started,
        // and the wait would end at once.
        tw.Frames(1);  // the loaders start before the first frame's updates
        const bool ended = FramesUntil([] { return !LoadAssetBundle::downloading() && !AssetBundleGameLoad::downloading(); });
        // Stepped even when the wait timed out; the caller learns of the timeout only from the
        // returned value.
        tw.Frames(3);
        return ended;
    }
    std::vector<sf::SceneObject*> Terrains() { return tw->FindObjectsWithTag("Terrain"); }

    // Declared before the world, so it is built first and destroyed last: the world lives entirely
    // within the scoped preferences.
    sf::test::ScopedPreferenceStore store;
    sf::test::TestWorld tw;
};

// Follows one download through three scene loads: it starts in the menu, lands during the first
// battle and serves the second battle from the kept bundle. The single request counted at the end
// is what proves the reuse.
TEST_F(AssetBundleLoaders, DownloadsOncePerRunAndPlacesTheTerrainInEveryBattle) {
    sf::test::BundleServer server(sf::test::TerrainBundle());
    sf::ServiceSettings::Override("bundle.url", server.url());
    // The menu starts the download; the player is in the battle before it has landed.
    tw->LoadSceneNow("menu");
    tw.Frames(1);
    tw->LoadScene("battle");
    tw.Frames(1);
    ASSERT_EQ(tw->activeSceneName(), "battle");
    ASSERT_TRUE(FramesUntil([this] { return !Terrains().empty(); })) << "no terrain in the first battle";

    // The first pass checks the terrain placed as the download landed, the second the one placed
    // after the restart. Exactly one is required in each, so a terrain carried over from the
    // earlier battle or placed twice fails.
    for (int battle = 1; battle <= 2; ++battle) {
        const std::vector<sf::SceneObject*> terrains = Terrains();
        ASSERT_EQ(terrains.size(), 1u) << "battle " << battle;
        sf::SceneObject* terrain = terrains[0];
        EXPECT_EQ(terrain->name(), "talassetbundle");
        EXPECT_FALSE(terrain->isTemplate());
        EXPECT_EQ(terrain->layer(), kTerrainLayer);
        ASSERT_TRUE(terrain->GetComponent<sf::MeshRenderer>());
        EXPECT_EQ(terrain->GetComponent<sf::MeshRenderer>()->mesh->data().vertexCount(), 4u);
        ASSERT_TRUE(terrain->GetComponent<sf::MeshCollider>());
        // Solid: a ray down onto the square (100 m across, scaled twice, 2 m up) meets it.
        tw.Frames(1);
        // The ray starts 50 above the terrain's position and is 100 long, so it would end 50 below
        // it. The hit must lie at the object's own height to within a millimetre, which also ties
        // the collider to the transform.
        const auto hit = sf::Physics::Raycast(terrain->transform().position() + sf::Vec3(5, 50, 5), sf::math::Down, 100);
        ASSERT_TRUE(hit) << "battle " << battle;
        EXPECT_EQ(hit->object, terrain);
        EXPECT_NEAR(hit->point.y, terrain->transform().position().y, 1e-3f);
        EXPECT_EQ(PlayerPrefsManager::instance->mountineObj->name(), "talassetbundle");
        EXPECT_TRUE(tw.log().Has(sf::LogLevel::Info, "Downloaded terrain 'talassetbundle' placed"));
        // Only the first pass restarts. The result of Settle is not needed here, as the terrain
        // count at the top of the second pass fails if nothing was placed.
        if (battle == 1) {
            tw->LoadScene("battle");  // a restart: the next battle of the same run
            tw.Frames(2);
            Settle();
        }
    }
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(tw.log().Count(sf::LogLevel::Info, "in using www"), 1);
    EXPECT_EQ(tw.log().CountAtLeast(sf::LogLevel::Warning), 0);
}

// One row of the table below: what the server answers with, and the text the resulting error must
// contain. The body is a function, so it is built only when its row runs.
struct RejectedCase {
    const char* what;
    std::function<std::string()> body;
    int status;
    const char* maxBytes;  // "" leaves the default
    const char* says;      // part of the error line
};

TEST_F(AssetBundleLoaders, ABundleThatCannotBeUsedIsLoggedAndTheBattleFliesWithoutTerrain) {
    const std::vector<RejectedCase> cases = {
        {"broken", [] { return std::string(500, '\x7f'); }, 200, "", "is not a binary glTF (.glb) file"},
        {"truncated", [] { std::string f = sf::test::TerrainBundle(); f.resize(f.size() / 2); return f; }, 200, "", "is truncated"},
        {"oversized", [] { return sf::test::TerrainBundle(); }, 200, "512", "asset bundle 'talassetbundle' could not be downloaded"},
        {"external URI", [] {
             // glTF allows a buffer to name a separate file by URI. A downloaded bundle must not
             // reach for local files that way, and the error has to quote the URI it refused.
             return sf::AssetBundleWriter::Pack(R"({"asset":{"version":"2.0"},"buffers":[{"uri":"/etc/passwd","byteLength":4}]})");
         }, 200, "", "refers to a file outside itself ('/etc/passwd')"},
        {"no terrain in it", [] {
             // A well-formed bundle whose only node has another name: it parses, and is rejected
             // at the lookup by name.
             sf::AssetBundleWriter w;
             w.SetMesh(w.AddNode("Tree"), sf::test::BundleQuad(1, {}));
             return w.Write();
         }, 200, "", "asset bundle 'talassetbundle' has no object named 'talassetbundle'"},
        {"not found", [] { return std::string("gone"); }, 404, "", "could not be downloaded: HTTP/1.1 404"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so each starts by undoing the last: the remembered download,
        // the overridden settings (the 512-byte limit would otherwise also hit the later rows) and
        // the log, whose errors are counted per row.
        LoadAssetBundle::Forget();
        sf::ServiceSettings::Reset();
        tw.log().Clear();
        sf::test::BundleServer server(c.body(), c.status);
        sf::ServiceSettings::Override("bundle.url", server.url());
        if (*c.maxBytes) sf::ServiceSettings::Override("bundle.maxBytes", c.maxBytes);
        tw->LoadSceneNow("battle");
        ASSERT_TRUE(Settle());
        tw.Seconds(0.5f);
        EXPECT_TRUE(Terrains().empty());
        EXPECT_FALSE(PlayerPrefsManager::instance->mountineObj);
        EXPECT_TRUE(tw->Find("Aircraft"));
        // Exactly one error is asserted first, so the loop below can only pick up that line.
        ASSERT_EQ(tw.log().CountAtLeast(sf::LogLevel::Error), 1);
        std::string line;
        for (const sf::LogLine& l : tw.log().Lines()) {
            if (l.level == sf::LogLevel::Error) line = l.text;
        }
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        // A failed download is not tried again within the same battle.
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST_F(AssetBundleLoaders, WithoutNetworkTheBattleStartsWithoutTerrainAndFliesOn) {
    // A port nobody listens on: the server is gone before the download starts.
    std::string url;
    {
        sf::test::BundleServer gone("");
        // The address is copied out while the server still exists; leaving the block destroys the
        // server and frees its port.
        url = gone.url();
    }
    sf::ServiceSettings::Override("bundle.url", url);
    tw->LoadSceneNow("battle");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Terrains().empty());
    EXPECT_EQ(tw.log().CountAtLeast(sf::LogLevel::Error), 1);
    EXPECT_FALSE(PlayerPrefsManager::instance->mountineObj);
    // Another second of play after the failure, to show that the battle keeps running.
    tw.Seconds(1);
    EXPECT_TRUE(tw->Find("Aircraft"));
}

// No address is overridden here, so the setting stays at its default. Both scenes contain a
// downloader, yet the notice may appear only once for the whole run.
TEST_F(AssetBundleLoaders, AnUnsetAddressSaysSoOnceAndDownloadsNothing) {
    tw->LoadSceneNow("menu");
    tw.Frames(2);
    tw->LoadSceneNow("battle");
    tw.Frames(2);
    EXPECT_EQ(tw.log().Count(sf::LogLevel::Info, "Asset-bundle download is off: the setting 'bundle.url' is not set"), 1);
    EXPECT_FALSE(LoadAssetBundle::downloading());
    EXPECT_EQ(tw.log().Count(sf::LogLevel::Info, "in using www"), 0);
    EXPECT_TRUE(Terrains().empty());
    EXPECT_TRUE(tw->Find("Aircraft"));
}

TEST_F(AssetBundleLoaders, TheProgressBarShowsWhileTheBundleArrives) {
    sf::test::BundleServer server(sf::test::TerrainBundle(), 200, 0.3);
    sf::ServiceSettings::Override("bundle.url", server.url());
    tw->LoadSceneNow("battle");
    tw.Frames(2);
    auto* bar = tw->FindObjectOfType<BundleProgressBar>();
    ASSERT_TRUE(bar);
    // Asserted before the bar is looked at: if the transfer had already ended, the case stops here
    // and does not blame the bar.
    ASSERT_TRUE(LoadAssetBundle::downloading());
    EXPECT_TRUE(bar->bar->activeSelf());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(bar->bar->activeSelf());
    EXPECT_EQ(Terrains().size(), 1u);
}

// Each scene in the bundle is logged in turn and the last one remains selected, so of Canyon,
// Coast and Glacier the label and the PLAY button end up with Glacier.
TEST_F(AssetBundleLoaders, TheSceneLoaderShowsTheLastOfThreeScenesAndPlaysIt) {
    sf::test::BundleServer server(sf::test::TerrainBundle());
    sf::ServiceSettings::Override("bundle.url", server.url());
    tw->LoadSceneNow(content::bundles::kSceneName);
    ASSERT_TRUE(Settle());
    auto* loader = tw->FindObjectOfType<AssetBundleGameLoad>();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->SceneNameToLoadAB, "Glacier");
    EXPECT_EQ(loader->labelText->text(), "Glacier");
    std::vector<std::string> lines;
    // Keeps just the listing lines, in log order. Comparing the whole list catches a missing,
    // extra or reordered scene.
    for (const sf::LogLine& l : tw.log().Lines()) {
        if (l.text.find("::") != std::string::npos) lines.push_back(l.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"scenes.Length::3", "sceneNameinpath(foreach)::Canyon",
                                               "sceneNameinpath(foreach)::Coast", "sceneNameinpath(foreach)::Glacier"}));

    sf::SceneObject* play = tw->Find("Play");
    ASSERT_TRUE(play);
    play->GetComponent<sf::UiButton>()->onClick.Invoke();
    EXPECT_TRUE(tw.log().Has(sf::LogLevel::Info, "Click On Button To Play The Scene"));
    tw.Frames(2);
    // A scene out of a bundle goes by its name with "bundle/" in front, which keeps it apart from
    // the scenes registered by the fixture.
    EXPECT_EQ(tw->activeSceneName(), "bundle/Glacier");
    EXPECT_TRUE(tw->Find("Landscape"));
    EXPECT_TRUE(tw->Find("talassetbundle"));
    EXPECT_TRUE(tw->Find("Rock"));
    EXPECT_FALSE(tw->Find("Play"));

    // Back on the loader's screen the kept bundle is listed again without a download.
    tw->LoadScene(content::bundles::kSceneName);
    tw.Frames(3);
    // Looked up afresh, because the earlier loader belonged to the screen that was replaced when
    // the bundle's scene was played.
    EXPECT_EQ(tw->FindObjectOfType<AssetBundleGameLoad>()->SceneNameToLoadAB, "Glacier");
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(AssetBundleLoaders, ASceneLoaderThatGotNothingShowsNoNameAndPlaysNothing) {
    sf::test::BundleServer server("not a bundle");
    sf::ServiceSettings::Override("bundle.url", server.url());
    tw->LoadSceneNow(content::bundles::kSceneName);
    ASSERT_TRUE(Settle());
    auto* loader = tw->FindObjectOfType<AssetBundleGameLoad>();
    EXPECT_EQ(loader->labelText->text(), "");
    EXPECT_EQ(tw.log().CountAtLeast(sf::LogLevel::Error), 1);
    // Called directly, without the button. With no scene name it has to return before it logs the
    // click or changes the scene.
    loader->LoadAssetBundleScene();
    tw.Frames(2);
    EXPECT_EQ(tw->activeSceneName(), content::bundles::kSceneName);
    EXPECT_FALSE(tw.log().Has(sf::LogLevel::Info, "Click On Button To Play The Scene"));
}

// Unlike the terrain download, this loader keeps nothing between runs: two loaders make two
// requests and leave two objects side by side in the same scene.
TEST_F(AssetBundleLoaders, TheDirectLoaderPutsTheObjectInTheSceneEachTimeItRuns) {
    sf::test::BundleServer server(sf::test::TerrainBundle());
    for (int i = 0; i < 2; ++i) {
        auto* loader = tw->CreateObject("BundleWebLoader")->AddComponent<BundleWebLoader>();
        // Set after the component is added, so the loader must not read it before a frame is
        // stepped. It holds just the base address; the logged one has "/talassetbundle" appended.
        loader->bundleUrl = server.url();
        ASSERT_TRUE(FramesUntil([this, i] { return tw.log().Count(sf::LogLevel::Info, "talassetbundle") == i + 1; }));
    }
    EXPECT_EQ(tw.log().Count(sf::LogLevel::Info, server.url() + "/talassetbundle"), 2);
    EXPECT_EQ(tw->FindObjectsOfType<sf::MeshRenderer>().size(), 2u);
    EXPECT_EQ(server.requests(), 2);
}

// Both kinds of slash separate folders, and only the last dot of the file name starts an
// extension: "Coast.v2.unity" gives "Coast.v2", while ".hidden" stays whole. For a bundle the
// query is dropped and a closing slash ignored, so ".../x/" gives "x"; an address without a path
// falls back to "talassetbundle".
TEST(AssetBundleNames, SceneNamesAreFileNamesWithoutExtensionAndBundlesAreNamedByTheirAddress) {
    EXPECT_EQ(AssetBundleGameLoad::SceneNameOf("Assets/Scenes/Glacier.unity"), "Glacier");
    EXPECT_EQ(AssetBundleGameLoad::SceneNameOf("Glacier"), "Glacier");
    EXPECT_EQ(AssetBundleGameLoad::SceneNameOf("a\\b.c\\Coast.v2.unity"), "Coast.v2");
    EXPECT_EQ(AssetBundleGameLoad::SceneNameOf(".hidden"), ".hidden");
    EXPECT_EQ(BundleDownload::NameOf("https://cdn.example/bundles/talassetbundle?v=3"), "talassetbundle");
    EXPECT_EQ(BundleDownload::NameOf("https://cdn.example"), "talassetbundle");
    EXPECT_EQ(BundleDownload::NameOf("https://cdn.example/x/"), "x");
}

}  // namespace
}  // namespace game
