#pragma once
// Binds an on/off switch and/or a slider on this object to the sound (SoundControl) or music (MusicControl)
// setting of the sound manager.
#include "platform/Component.h"
#include "platform/Event.h"

class SoundManager;
class Toggle;
class Slider;

class SoundControl final : public Component {
public:
    void DeclareFields(Fields& aFields) override { aFields.Injected(soundManager); }
    void Awake() override;
    void ToggleSound(bool aValue);
    void ChangeSoundVolume(float aValue);

    Ref<Toggle> toggle;
    Ref<Slider> slider;
    Inject<SoundManager> soundManager;
    Subscription onToggle;  // dropped with the control
    Subscription onVolume;
};

class MusicControl final : public Component {
public:
    void DeclareFields(Fields& aFields) override { aFields.Injected(soundManager); }
    void Awake() override;
    void ToggleMusic(bool aValue);
    void ChangeMusicVolume(float aValue);

    Ref<Toggle> toggle;
    Ref<Slider> slider;
    Inject<SoundManager> soundManager;
    Subscription onToggle;  // dropped with the control
    Subscription onVolume;
};
