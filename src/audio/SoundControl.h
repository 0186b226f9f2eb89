#pragma once
// Binds an on/off switch and/or a slider on this object to the sound (SoundControl) or music (MusicControl)
// setting of the sound manager.
#include "platform/Component.h"

class SoundManager;
class Toggle;
class Slider;

class SoundControl final : public Component {
public:
    void DeclareFields(Fields& aFields) override { aFields.Injected(soundManager); }
    void Awake() override;
    void OnDestroy() override;
    void ToggleSound(bool aValue);
    void ChangeSoundVolume(float aValue);

    Ref<Toggle> toggle;
    Ref<Slider> slider;
    Inject<SoundManager> soundManager;
};

class MusicControl final : public Component {
public:
    void DeclareFields(Fields& aFields) override { aFields.Injected(soundManager); }
    void Awake() override;
    void OnDestroy() override;
    void ToggleMusic(bool aValue);
    void ChangeMusicVolume(float aValue);

    Ref<Toggle> toggle;
    Ref<Slider> slider;
    Inject<SoundManager> soundManager;
};
