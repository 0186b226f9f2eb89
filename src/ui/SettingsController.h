#pragma once
// The settings screen: the game stands still while it is open; the switches write the saved settings record
// at once; the language button steps through the languages the game speaks and saves the choice; closing
// always restores a time scale of 1.
#include <string>

#include "platform/Event.h"
#include "ui/SettingsView.h"
#include "ui/ViewController.h"

class SettingsController final : public ViewController<SettingsView> {
public:
    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;

    // "Ver 1.2 (build 34)" in English.
    static std::string VersionLine(const std::string& aVersion, const std::string& aBuild);

    float timeScale = 1.0f;

private:
    void OnClose();
    void OnPolicy();
    void OnSoundToggle(bool aValue);
    void OnMusicToggle(bool aValue);
    void OnHapticToggle(bool aValue);
    void OnLanguage();
    void ShowLanguage(SettingsView& aView);
    void Subscribe(SettingsView& aView);
    void Unsubscribe(SettingsView& aView);

    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventClose;
    Subscription _subEventHapticToggle;
    Subscription _subEventLanguage;
    Subscription _subEventMusicToggle;
    Subscription _subEventPolicy;
    Subscription _subEventSoundToggle;
};
