#include "game/services/AppUpdateApi.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/ServiceSettings.h"
#include "game/services/VersionServiceMessages.h"

namespace game {
namespace {

// The answer is a few dozen bytes; anything near this is not the version service.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// A setting read as a number within [low, high]; `fallback` for no number at all.
double NumberSetting(const char* key, double fallback, double low, double high) {
    const double value = sf::ServiceSettings::GetNumber(key, fallback);
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

void AppUpdateApi::OnSingletonCreated() {
    URL = sf::ServiceSettings::Get("version.url");
    appCode = sf::ServiceSettings::Get("version.appCode");
    securityKey = sf::ServiceSettings::Get("version.securityKey");
    type = static_cast<int>(NumberSetting("version.type", 1, -1e9, 1e9));
    timeoutSeconds = NumberSetting("version.timeoutSeconds", 10, 0.1, 300);
    appLink = sf::ServiceSettings::Get("store.appLink");
}

void AppUpdateApi::OnStarted() { StartRoutine(CheckAppVersion()); }

sf::Routine AppUpdateApi::CheckAppVersion() {
    if (URL.empty()) {
        sf::ServiceSettings::OffWhenUnset("version.url", "The version check");
        co_return;
    }
    sf::HttpRequest request;
    request.method = "POST";
    request.url = URL;
    request.body = VersionServiceMessages::RequestBody(appCode, securityKey, type);
    request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    request.timeoutSeconds = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.1, 300.0) : 10;
    request.connectTimeoutSeconds = std::min(request.timeoutSeconds, 5.0);
    request.maxResponseBytes = kMaxAnswerBytes;
    // Waited for frame by frame, so the menu keeps running; if the menu goes first, the
    // routine ends with it and the answer is dropped.
    std::shared_ptr<sf::HttpTask> task = sf::Http::Send(std::move(request));
    co_await sf::WaitUntil([t = task.get()] { return t->done(); });  // see AdsController::ConnectionTest
    HandleResponse(task->response());
}

void AppUpdateApi::HandleResponse(const sf::HttpResponse& response) {
    if (!response.ok()) {
        sf::Log::Warning(response.ErrorText());
        return;
    }
    jsonString = response.body;
    jsonData = nlohmann::json::parse(jsonString, nullptr, false);
    if (jsonData.is_discarded()) jsonData = nullptr;
    sf::Log::Info(jsonString);
    const VersionServiceMessages::Answer answer = VersionServiceMessages::ReadAnswer(jsonString);
    if (answer.code != "200") return;
    // An answer without a version says nothing about the installed one: comparing an empty
    // text would put the update panel over every start.
    if (!answer.version) {
        sf::Log::Warning("The version service answered without a version");
        return;
    }
    getVersionFromResponse = *answer.version;
    sf::Log::Info("App version - " + getVersionFromResponse);
    if (getVersionFromResponse == sf::kAppVersion) {
        sf::Log::Info("You are already used updated version");
        return;
    }
    if (sf::SceneObject* panel = UpdateAppPanelObj.get()) {
        panel->SetActive(true);
        world().SetTimeScale(0);
    }
    sf::Log::Info("Need to update your app");
}

void AppUpdateApi::OpenLink() {
    if (appLink.empty()) {
        sf::ServiceSettings::OffWhenUnset("store.appLink", "The store page");
        return;
    }
    sf::UrlOpener::Open(appLink);
}

void AppUpdateApi::ClosePopUp() { world().SetTimeScale(1); }

}  // namespace game
