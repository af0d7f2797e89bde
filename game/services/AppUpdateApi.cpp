#include "game/services/AppUpdateApi.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/ServiceSettings.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The answer is a few dozen bytes; anything near this is not the version service.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// A JSON scalar read as text, the way the service's answer is compared: a number written as
// its digits (200 and 200.0 both read "200"), a text as itself. None for anything else.
std::optional<std::string> AsText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<std::int64_t>(d));
            }
            return value.dump();
        }
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        default: return std::nullopt;
    }
}

// The text as the contents of a JSON string: quotes, backslashes and control characters
// escaped, bytes that are not UTF-8 replaced, everything else as it is.
std::string JsonStringContents(std::string_view text) {
    const std::string quoted = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

AppUpdateApi::VersionResponse AppUpdateApi::ParseVersionResponse(std::string_view body) {
    VersionResponse out;
    try {
        const Json doc = Json::parse(body.begin(), body.end(), nullptr, false);
        if (doc.is_discarded()) return out;
        out.parsed = true;
        if (!doc.is_object()) return out;
        if (auto code = doc.find("code"); code != doc.end()) out.code = AsText(*code).value_or("");
        if (auto data = doc.find("data"); data != doc.end() && data->is_object()) {
            if (auto version = data->find("version"); version != data->end()) out.version = AsText(*version);
        }
    } catch (const std::exception&) {
        // Only allocation can throw here; an answer that cannot be read is no answer.
        return VersionResponse{};
    }
    return out;
}

std::string AppUpdateApi::BuildRequestBody(std::string_view code, std::string_view key, int typeNumber) {
    return "{\"app_code\": \"" + JsonStringContents(code) + "\",\"security_key\": \"" + JsonStringContents(key) +
           "\",\"type\": \"" + std::to_string(typeNumber) + "\"}";
}

void AppUpdateApi::OnSingletonCreated() {
    URL = sf::ServiceSettings::Get("version.url");
    appCode = sf::ServiceSettings::Get("version.appCode");
    securityKey = sf::ServiceSettings::Get("version.securityKey");
    type = static_cast<int>(sf::ServiceSettings::GetNumber("version.type", 1));
    timeoutSeconds = sf::ServiceSettings::GetNumber("version.timeoutSeconds", 10);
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
    request.body = BuildRequestBody(appCode, securityKey, type);
    request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    request.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 10;
    request.connectTimeoutSeconds = std::min(request.timeoutSeconds, 5.0);
    request.maxResponseBytes = kMaxAnswerBytes;
    // Waited for frame by frame, so the menu keeps running; if the menu goes first, the
    // routine ends with it and the answer is dropped.
    std::shared_ptr<sf::HttpTask> task = sf::Http::Send(std::move(request));
    co_await sf::WaitUntil([task] { return task->done(); });
    HandleResponse(task->response());
}

void AppUpdateApi::HandleResponse(const sf::HttpResponse& response) {
    if (!response.ok()) {
        sf::Log::Warning(response.ErrorText());
        return;
    }
    jsonString = response.body;
    jsonData = Json::parse(jsonString, nullptr, false);
    if (jsonData.is_discarded()) jsonData = nullptr;
    sf::Log::Info(jsonString);
    const VersionResponse answer = ParseVersionResponse(jsonString);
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
