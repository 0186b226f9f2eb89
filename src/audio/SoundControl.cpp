/*
 * Ties a toggle and a slider to the sound manager's settings, once for sounds and once for music.
 * Awake injects the manager first, as Bind needs its current values to show. From then on each
 * change of a widget goes straight to the manager's setter. Nothing comes back the other way, so a
 * setting changed elsewhere does not move the widgets.
 */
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
        aControl.onToggle = t->onValueChanged.Connect(&aControl, aToggle);
        // The handler is connected already, so a notifying setter would send the value just read
        // back to the manager.
        t->SetIsOnWithoutNotify(aOn);
    }
    if (Slider* s = aControl.slider.Get()) {
        aControl.onVolume = s->onValueChanged.Connect(&aControl, aVolumeChange);
        s->SetValueWithoutNotify(aVolume);
    }
}
} // namespace

void SoundControl::Awake()
{
    KeshInject::InjectMono(*this);
    SoundManager* m = soundManager.Get();
    // Without a manager the widgets show "on" and full volume, and the handlers do nothing.
    Bind(*this, &SoundControl::ToggleSound, &SoundControl::ChangeSoundVolume, m ? m->SoundEnabled() : true,
         m ? m->SoundVolume() : 1.0f);
}
void SoundControl::ToggleSound(bool aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetSoundEnabled(aValue);
}
void SoundControl::ChangeSoundVolume(float aValue)
{
    // The manager limits the value to its own range, so the stored volume can differ from the
    // slider's.
    if (SoundManager* m = soundManager.Get()) m->SetSoundVolume(aValue);
}

void MusicControl::Awake()
{
    KeshInject::InjectMono(*this);
    SoundManager* m = soundManager.Get();
    Bind(*this, &MusicControl::ToggleMusic, &MusicControl::ChangeMusicVolume, m ? m->MusicEnabled() : true,
         m ? m->MusicVolume() : 1.0f);
}
void MusicControl::ToggleMusic(bool aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetMusicEnabled(aValue);
}
void MusicControl::ChangeMusicVolume(float aValue)
{
    if (SoundManager* m = soundManager.Get()) m->SetMusicVolume(aValue);
}
