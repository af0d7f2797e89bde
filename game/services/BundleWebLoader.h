// The direct loader: downloads the asset bundle when it starts and puts a copy of its object
// named `assetName` into the scene. Keeps nothing: each loader downloads again.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class BundleWebLoader : public sf::Component {
public:
    std::string bundleUrl;                    // empty: the setting "bundle.url"
    std::string assetName = "talassetbundle";

    sf::Routine GetAssetBundle();

protected:
    void OnStarted() override;
};

}  // namespace game
