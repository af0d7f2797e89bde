// The version check of the main menu: when the menu starts it posts the application's code,
// security key and type to its maker's version service, and if the answer names a version
// other than the installed one (any difference, higher or lower) it shows the update panel and
// pauses the game until the player closes it. The panel's UPDATE opens the store page.
//
// Settings (engine/services/ServiceSettings): "version.url" (unset: no check, one log line),
// "version.appCode", "version.securityKey" (never logged), "version.type",
// "version.timeoutSeconds" and "store.appLink" (unset: UPDATE opens nothing).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace sf {
struct HttpResponse;
}

namespace game {

class AppUpdateApi : public Singleton<AppUpdateApi> {
public:
    std::string URL;
    std::string appCode = "Tal001";
    std::string securityKey;
    int type = 1;
    std::string appLink;
    double timeoutSeconds = 10;
    sf::Ref<sf::SceneObject> UpdateAppPanelObj;

    std::string jsonString;          // the last answer's body
    nlohmann::json jsonData;         // the last answer, parsed (null when it was no JSON)
    std::string getVersionFromResponse;

    sf::Routine CheckAppVersion();
    // What the check does with the service's answer (the routine's last step).
    void HandleResponse(const sf::HttpResponse& response);
    void OpenLink();
    void ClosePopUp();

protected:
    void OnSingletonCreated() override;
    void OnStarted() override;
};

}  // namespace game
