#pragma once
// A loaded sound: its name (the file's stem), its length, and the sample data of the backend that loaded
// it. Shared: a voice keeps the clip it plays alive even after its loader let go of it.
#include <memory>
#include <string>

struct AudioClipFormat {
    int frequency = 0;  // frames per second
    int channels = 0;
    long long frames = 0;
};

class AudioClip {
public:
    using Format = AudioClipFormat;

    // aBackendData belongs to the backend named by aBackendTag; other backends treat the clip as silent.
    AudioClip(std::string aName, float aLength, Format aFormat = {}, std::shared_ptr<void> aBackendData = {},
              const void* aBackendTag = nullptr)
        : _name(std::move(aName)), _length(aLength < 0 ? 0 : aLength), _format(aFormat),
          _backendData(std::move(aBackendData)), _backendTag(aBackendTag)
    {
    }

    // A clip without samples (tests, and the null backend's clips of a chosen length).
    static std::shared_ptr<AudioClip> Silent(std::string aName, float aLength)
    {
        return std::make_shared<AudioClip>(std::move(aName), aLength);
    }

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    const Format& format() const { return _format; }

    void* BackendData(const void* aBackendTag) const { return aBackendTag == _backendTag ? _backendData.get() : nullptr; }

private:
    std::string _name;
    float _length;
    Format _format;
    std::shared_ptr<void> _backendData;
    const void* _backendTag;
};
