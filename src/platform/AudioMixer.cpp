/*
 * Translates parameter names into output groups and passes levels to the current backend. It
 * stores no levels itself, so they are shared by all mixers that expose the same group.
 */
#include "platform/AudioMixer.h"

AudioMixer AudioMixer::Default()
{
    return AudioMixer({{"SoundVolume", AudioMixerGroup::Sounds}, {"MusicVolume", AudioMixerGroup::Music}});
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view aName) const
{
    for (const auto& e : _exposed)
        if (e.name == aName) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view aName, float aDecibels) const
{
    const Exposed* e = Find(aName);
    if (!e) return false;
    // The backend clamps the level, so setting 30 reads back as 20.
    Audio::Backend().SetGroupDecibels(e->group, aDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view aName, float& aDecibels) const
{
    const Exposed* e = Find(aName);
    // An unknown name leaves aDecibels untouched.
    if (!e) return false;
    aDecibels = Audio::Backend().GroupDecibels(e->group);
    return true;
}
