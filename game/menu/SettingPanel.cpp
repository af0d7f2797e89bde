/*
 * Brings the stored sound and control settings to the screen at start, then passes each change
 * both to GameSettings and to what the player sees or hears. The sound switch reports through its
 * event, while the control mode arrives through SelectSetting.
 */
#include "game/menu/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiToggle.h"
#include "game/settings/GameSettings.h"

namespace game {

void SettingPanel::OnStarted() {
    sf::PreferenceStore& store = sf::PreferenceStore::Current();
    sf::UiToggle* toggle = soundOnOff.get();
    if (store.HasKey("sound")) {
        const int val = store.GetInt(GameSettings::soundKey, 0);
        sf::Log::Debug("Val - {0}", val);
        if (toggle) toggle->SetIsOn(val == 1);
    }
    // Subscribed after the stored value is shown, so showing it cannot call the handler and write
    // the setting back.
    if (toggle) toggle->onValueChanged.Subscribe(this, &SettingPanel::BackgroundSoundOnOff);
    ShowControlMode(GameSettings::controlMode());
}

void SettingPanel::SelectSetting(int val) {
    GameSettings::controlMode(val);
    ShowControlMode(val);
}

void SettingPanel::BackgroundSoundOnOff(bool isOn) {
    if (sf::SceneObject* music = SoundObj.get()) music->SetActive(isOn);
    GameSettings::backgroundSound(isOn);
}

void SettingPanel::ShowControlMode(int val) {
    // Any value but 0 marks the touch pad, so 2 looks the same as 1.
    const bool touchPad = val != 0;
    if (controllBtn.size() > 0) {
        if (sf::UiImage* joystick = controllBtn[0].get()) joystick->SetSprite(touchPad ? defaultSprite : selectedSprite);
    }
    if (controllBtn.size() > 1) {
        if (sf::UiImage* pad = controllBtn[1].get()) pad->SetSprite(touchPad ? selectedSprite : defaultSprite);
    }
}

}  // namespace game
