#include "game/progress/PlayerPrefsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/storage/PreferenceStore.h"

namespace game {
namespace {

sf::PreferenceStore& Store() { return sf::PreferenceStore::Current(); }

}  // namespace

sf::Ref<PlayerPrefsManager> PlayerPrefsManager::instance;

void PlayerPrefsManager::OnCreated() {
    if (instance && !IsTheInstance()) {
        // The menu scene is loaded again later in the run; its copy of this object must go.
        // At the end of the frame, before it starts, so it never reports a second "MenuScene".
        world().Destroy(&object());
        return;
    }
    instance = this;
    world().MarkSurvivesLoads(&object());
}

void PlayerPrefsManager::OnStarted() {
    if (!IsTheInstance()) return;
    LogAnalyticsEvent("MenuScene");
}

void PlayerPrefsManager::OnUpdate() {
    if (!IsTheInstance()) return;
    m_SkyRotation = sf::Time::GameTime() * skyboxRotatSpeed;
}

void PlayerPrefsManager::SetMissionOn(std::string_view mission_no) { Store().SetInt(mission_no, 1); }
int PlayerPrefsManager::GetMissionOn(std::string_view mission_no) const { return Store().GetInt(mission_no, 0); }
void PlayerPrefsManager::SetDesertMissionOn(std::string_view missionDesert_no) { Store().SetInt(missionDesert_no, 1); }
int PlayerPrefsManager::GetDesertMissionOn(std::string_view missionDesert_no) const {
    return Store().GetInt(missionDesert_no, 0);
}

void PlayerPrefsManager::SetControl(int val) { Store().SetInt(setting_name, val); }
int PlayerPrefsManager::GetControl() const { return Store().GetInt(setting_name, 0); }
void PlayerPrefsManager::SetSoundVal(int val) { Store().SetInt(sound, val); }
int PlayerPrefsManager::GetSoundVal() const { return Store().GetInt(sound, 0); }

void PlayerPrefsManager::LogAnalyticsEvent(std::string_view btnName) {
    sf::Log::Debug(btnName);
    std::shared_ptr<sf::Analytics> analytics = sf::Analytics::Current();
    // The check may finish later on another thread: the continuation holds only the name and a
    // weak hold on the service (a strong one, kept by a service that stores its continuations,
    // would keep both alive for ever), never this component.
    analytics->CheckAndFixDependencies(
        [service = std::weak_ptr<sf::Analytics>(analytics), name = std::string(btnName)](sf::AnalyticsStatus) {
            if (std::shared_ptr<sf::Analytics> live = service.lock()) live->LogEvent(name);
        });
}

}  // namespace game
