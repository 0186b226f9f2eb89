#pragma once
// Plays the scene's music, a random track of its list, never the last one twice in a row.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

class SoundManager;

class SceneMusic final : public Component {
public:
    std::vector<std::string> musicNames;
    float mixDuration = 1.0f;
    bool loopMusic = true;
    bool shuffleTracks = false;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ShuffleTracks();
    const std::string& lastClipName() const { return _lastClipName; }

private:
    void OnMusicPlayCompleted();
    void PlayNextTrack(bool aMix);

    std::string _lastClipName;
    Inject<SoundManager> _soundManager;
    // Each drops its connection with this component.
    Subscription _subOnMusicPlayCompleted;
};
