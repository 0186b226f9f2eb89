#include "audio/SoundControl.h"

#include "audio/SoundManager.h"
#include "core/KeshInject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// Listens to the switch and slider of the object, then shows the current setting without raising a change.
template <class C>
void Bind(C& aControl, void (C::*aToggle)(bool), void (C::*aVolumeChange)(float), bool aOn, float aVolume)
{
    aControl.toggle = aControl.template GetComponent<Toggle>();
    aControl.slider = aControl.template GetComponent<Slider>();
    if (Toggle* t = aControl.toggle.Get()) {
        t->onValueChanged.Add(&aControl, aToggle);
        t->SetIsOnWithoutNotify(aOn);
    }
    if (Slider* s = aControl.slider.Get()) {
        s->onValueChanged.Add(&aControl, aVolumeChange);
        s->SetValueWithoutNotify(aVolume);
    }
}
template <class C>
void Unbind(C& aControl, void (C::*aToggle)(bool), void (C::*aVolume)(float))
{
    if (Toggle* t = aControl.toggle.Get()) t->onValueChanged.Remove(&aControl, aToggle);
    if (Slider* s = aControl.slider.Get()) s->onValueChanged.Remove(&aControl, aVolume);
}
} // namespace

void SoundControl::Awake()
{
    KeshInject::InjectMono(*this);
    SoundManager* m = soundManager.Get();
    Bind(*this, &SoundControl::ToggleSound, &SoundControl::ChangeSoundVolume, m ? m->SoundEnabled() : true,
         m ? m->SoundVolume() : 1.0f);
}
void SoundControl::OnDestroy() { Unbind(*this, &SoundControl::ToggleSound, &SoundControl::ChangeSoundVolume); }
void SoundControl::ToggleSound(bool aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetSoundEnabled(aValue);
}
void SoundControl::ChangeSoundVolume(float aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetSoundVolume(aValue);
}

void MusicControl::Awake()
{
    KeshInject::InjectMono(*this);
    SoundManager* m = soundManager.Get();
    Bind(*this, &MusicControl::ToggleMusic, &MusicControl::ChangeMusicVolume, m ? m->MusicEnabled() : true,
         m ? m->MusicVolume() : 1.0f);
}
void MusicControl::OnDestroy() { Unbind(*this, &MusicControl::ToggleMusic, &MusicControl::ChangeMusicVolume); }
void MusicControl::ToggleMusic(bool aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetMusicEnabled(aValue);
}
void MusicControl::ChangeMusicVolume(float aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetMusicVolume(aValue);
}
