#include "game/services/BundleWebLoader.h"

#include <memory>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/ServiceSettings.h"
#include "game/services/BundleDownload.h"

namespace game {

void BundleWebLoader::OnStarted() { StartRoutine(GetAssetBundle()); }

sf::Routine BundleWebLoader::GetAssetBundle() {
    const std::string address = bundleUrl.empty() ? sf::ServiceSettings::Get("bundle.url") : bundleUrl;
    if (address.empty()) {
        sf::ServiceSettings::OffWhenUnset("bundle.url", "Asset-bundle download");
        co_return;
    }
    sf::Log::Info("{0}/{1}", address, assetName);
    struct Outcome {
        bool done = false;
        std::shared_ptr<const sf::AssetBundle> bundle;
        std::string error;
    };
    // Shared with the transfer, which may end after this loader is gone.
    auto outcome = std::make_shared<Outcome>();
    BundleDownload::Start(address, [outcome](std::shared_ptr<const sf::AssetBundle> bundle, const std::string& error) {
        outcome->bundle = std::move(bundle);
        outcome->error = error;
        outcome->done = true;
    });
    // A plain pointer in the awaited predicate: g++ 12 destroys a co_await's temporaries
    // twice, which a captured shared_ptr does not survive. `outcome` keeps it alive.
    const Outcome* result = outcome.get();
    co_await sf::WaitUntil([result] { return result->done; });
    if (!outcome->bundle) {
        sf::Log::Error(outcome->error);
        co_return;
    }
    const int node = outcome->bundle->FindNode(assetName);
    if (node < 0) {
        sf::Log::Error("asset bundle '{0}' has no object named '{1}'", outcome->bundle->name(), assetName);
        co_return;
    }
    outcome->bundle->Instantiate(world(), node);
    sf::Log::Info(outcome->bundle->name());
}

}  // namespace game
