#pragma once
// Our stand-in for a skeletal rig: plays named motion clips on up to four tracks by moving, tilting,
// squashing and fading the character's flat sprite about its feet, and raises each clip's events as it passes
// them. Sits on the character's model, whose transform is the feet; the sprite is a child above it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class Sprite;
class SpriteRenderer;

class SpriteSkeleton final : public Component {
public:
    static constexpr int TRACK_COUNT = 4;
    static constexpr float FLASH_DURATION = 0.15f;

    // The offsets a clip adds to the rest pose at one moment: in body widths and heights, degrees, factors.
    struct Pose {
        float dx = 0, dy = 0, angle = 0, scaleX = 1, scaleY = 1, alpha = 1;
    };
    struct ClipEvent {
        float time;
        const char* name;
    };
    struct Clip {
        const char* name;
        float duration;
        std::vector<ClipEvent> events;
        // aT in seconds within one cycle; aFacing is +1 facing right, -1 facing left.
        Pose (*evaluate)(float aT, float aFacing);
    };

    // Clip names compare without regard to case; null when there is no such clip.
    static const Clip* FindClip(std::string_view aName);

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void Update() override;

    // Replaces what plays on the track.
    void SetAnimation(int aTrack, const std::string& aName, bool aLoop);
    // Plays after what is on the track (at once on an empty track), aDelay seconds later.
    void AddAnimation(int aTrack, const std::string& aName, bool aLoop, float aDelay);
    void ClearTrack(int aTrack);
    // The clip playing on the track, empty when none; a finished clip that does not loop holds its last pose.
    std::string CurrentAnimation(int aTrack) const;
    bool IsLooping(int aTrack) const;
    bool IsComplete(int aTrack) const;
    // The struck look: the hit sprite and a quick squash.
    void Flash();
    // Applies the tracks to the model and sprite now (the frame does it after advancing).
    void ApplyPose();

    float timeScale = 1.0f;
    float facing = 1.0f;
    // Loops on the body track from creation, as a rig stands in its rest animation until told otherwise.
    std::string startingAnimation = "Idle";
    const Sprite* hitSprite = nullptr;

    OwnedEvent<SpriteSkeleton, const std::string&> EventAnimationEvent;

private:
    struct Entry {
        const Clip* clip = nullptr;
        std::string name;  // as asked for
        bool loop = false;
        float time = 0;
        float delay = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::vector<Entry> queue;
    };
    bool ValidTrack(int aTrack) const { return aTrack >= 0 && aTrack < TRACK_COUNT; }
    void Advance(Track& aTrack, float aDelta);
    void RaiseEvents(const Clip& aClip, float aFrom, float aTo, bool aLoop);

    Ref<SpriteRenderer> _body;
    Vector3 _restPosition;
    Quaternion _restRotation = Quaternion::identity;
    Vector3 _restScale = Vector3::one;
    const Sprite* _restSprite = nullptr;
    Color _restColor = Color::white;
    float _bodyWidth = 1, _bodyHeight = 1;
    Track _tracks[TRACK_COUNT];
    float _flashLeft = 0;
};
