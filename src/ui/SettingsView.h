#pragma once
// The settings screen: sound, music and vibration switches, the language, the privacy policy, the version line and a close
// button. Its widgets raise the view's events only while it is shown.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class Button;
class Text;
class Toggle;

class SettingsView final : public UIView {
public:
    void DeclareFields(Fields& aFields) override;

    void AddListeners();
    void RemoveListeners();

    OwnedEvent<SettingsView> EventClose;
    OwnedEvent<SettingsView> EventPolicy;
    OwnedEvent<SettingsView, bool> EventSoundToggle;
    OwnedEvent<SettingsView, bool> EventMusicToggle;
    OwnedEvent<SettingsView, bool> EventHapticToggle;
    OwnedEvent<SettingsView> EventLanguage;

    Ref<Button> closeButton;
    Ref<Button> policyButton;
    Ref<Toggle> soundToggle;
    Ref<Toggle> musicToggle;
    Ref<Toggle> hapticToggle;
    Ref<Text> versionText;
    Ref<Button> languageButton;
    Ref<Text> languageText;

private:
    void OnClose() { EventClose.Invoke(); }
    void OnPolicy() { EventPolicy.Invoke(); }
    void OnSound(bool aValue) { EventSoundToggle.Invoke(aValue); }
    void OnMusic(bool aValue) { EventMusicToggle.Invoke(aValue); }
    void OnHaptic(bool aValue) { EventHapticToggle.Invoke(aValue); }
    void OnLanguage() { EventLanguage.Invoke(); }

    bool _listening = false;
    // Each drops its connection with this component.
    Subscription _subOnClickOnClose;
    Subscription _subOnClickOnLanguage;
    Subscription _subOnClickOnPolicy;
    Subscription _subOnValueChangedOnHaptic;
    Subscription _subOnValueChangedOnMusic;
    Subscription _subOnValueChangedOnSound;
};
