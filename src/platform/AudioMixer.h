#pragma once
// The game's mixer: named decibel parameters exposed on the output groups of the current audio backend.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Audio.h"

class AudioMixer {
public:
    struct Exposed {
        std::string name;
        AudioMixerGroup group;
    };

    explicit AudioMixer(std::vector<Exposed> aExposed) : _exposed(std::move(aExposed)) {}
    // "SoundVolume" on the sounds group and "MusicVolume" on the music group.
    static AudioMixer Default();

    // False when no parameter has that name.
    bool SetFloat(std::string_view aName, float aDecibels) const;
    bool GetFloat(std::string_view aName, float& aDecibels) const;

private:
    const Exposed* Find(std::string_view aName) const;
    std::vector<Exposed> _exposed;
};
