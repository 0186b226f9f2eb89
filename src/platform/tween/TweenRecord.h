#pragma once
// One pooled tween, a tweener or a sequence: its settings, callbacks, timing state and how its value reaches
// its target. Owned by the pool and recycled; game code reaches it only through Tween handles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/InplaceFunction.h"
#include "platform/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/TweenValue.h"

class Transform;

// Where a tweener's value lives.
enum class TweenPlug : std::uint8_t {
    None,  // a timer: no value (delayed calls, placeholders)
    Custom,
    LocalPosition,
    Position,
    LocalScale,
    LocalEuler,
    Euler,
    AnchorPos,         // a rect transform's anchored position (3D)
    GraphicColor,      // a graphic's colour
    GraphicAlpha,      // a graphic's colour alpha alone
    CanvasGroupAlpha,
    ImageFill,
};

// How progress turns into a value.
enum class TweenMotion : std::uint8_t {
    Lerp,   // start to end
    Blend,  // adds its change to whatever else moves the target
    Shake,
    Punch,
    Jump,
    Path,   // through waypoints at an even speed
};

// Held inside the tween record rather than on the heap: a coin's flight sets a callback or two per coin,
// many times a second in a battle.
using TweenCallback = InplaceFunction<void(), 128>;

class TweenRecord {
public:
    using Callback = TweenCallback;

    struct SequenceItem {
        std::uint32_t slot = 0;  // child tween, 0 for a callback
        std::uint32_t generation = 0;
        float start = 0.0f;
        float end = 0.0f;
        Callback callback;
    };

    // ---- identity (owned by the pool)
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    bool nested = false;  // driven by a sequence, not by the frame
    std::uint32_t parentSlot = 0;
    int createdFrame = 0;
    std::uint64_t createdOrder = 0;
    // The pool's list of the tweens of one target (by the target's handle index, 0: not listed).
    std::uint32_t listedUnder = 0;
    std::uint32_t prevOfTarget = 0;
    std::uint32_t nextOfTarget = 0;

    // ---- settings
    Ref<EngineObject> target;
    bool hasTarget = false;
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool completeIfTargetDestroyed = false;
    bool relative = false;
    bool snapping = false;

    // ---- timing state
    double position = 0.0;  // seconds since the (re)start, delay included
    int completedLoops = 0;
    bool started = false;
    bool complete = false;
    bool paused = false;

    // ---- tweener
    TweenPlug plug = TweenPlug::None;
    TweenMotion motion = TweenMotion::Lerp;
    RotateMode rotateMode = RotateMode::Fast;
    std::uint8_t axisMask = 0xF;  // channels written; the others keep what the target has
    bool fromSet = false;         // start fixed by From: not captured at start-up
    TweenValue start;
    TweenValue end;  // as given (relative: the offset)
    TweenValue change;
    TweenValue applied;  // blend: the part of the change already added to the target
    TweenValue strength;
    float vibrato = 10.0f;
    float randomness = 90.0f;
    float elasticity = 1.0f;
    float jumpPower = 0.0f;
    int jumps = 1;
    bool fadeOut = true;
    std::uint32_t seed = 0;
    // The shake's current pair of swing points, kept while it crosses one segment over several frames (their
    // trigonometry and noise are the cost of a shake); good for the inputs they were worked out from.
    struct ShakeSegment {
        int k = -1;
        int n = 0;
        std::uint32_t seed = 0;
        float randomness = 0;
        bool fadeOut = false;
        TweenValue strength;
        TweenValue a, b;
    };
    mutable ShakeSegment shakeSegment;
    // ---- a step at most tests whether these are set: kept after what it reads, so it touches fewer cache lines
    std::string id;
    AnimationCurve curve;
    Callback onStart;
    Callback onUpdate;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;
    std::vector<Vector3> waypoints;  // path: the start is added in front when the tween starts
    std::vector<float> pathLengths;  // path: distance from the start to each waypoint
    std::function<TweenValue()> getter;
    std::function<void(const TweenValue&)> setter;

    // ---- sequence
    std::vector<SequenceItem> items;
    float sequenceDuration = 0.0f;
    float lastAppendStart = 0.0f;
    int sequenceLoop = 0;         // loop the children's timeline stands in
    double sequenceTimeline = -1;  // where on it; below 0 before the first pass

    // Back to a blank tween of the engine's defaults (keeps buffers).
    void Clear();

    // Seconds from the start to the end of the last loop, delay included (an endless tween counts one loop).
    double TotalDuration() const;
    int EffectiveLoops() const { return loops < 0 ? 1 : loops; }
    float ElapsedPercentage(bool aIncludeLoops) const;

    // Moves to aPosition (delay included) and applies the value there. Forward moves run callbacks.
    void Goto(double aPosition);
    // Jumps to the end (an endless tween to the end of its current loop) and calls OnComplete.
    void Complete();
    // Back to the start values, as before the first frame.
    void Rewind();

    // Puts the start value on the target without starting the tween (From).
    void ApplyStart() { ApplyAt(0, 0.0f); }

    // Engine use.
    bool TargetLost() const { return hasTarget && !target; }
    void CallBack(Callback& aSlot, const char* aWhere);
    TweenValue Read();

private:
    void Startup();
    void GotoTweener(double aPosition);
    void GotoSequence(double aPosition);
    void ApplyAt(int aLoopIndex, float aLoopProgress);
    void Write(const TweenValue& aValue);
    void AddDelta(const TweenValue& aFrom, const TweenValue& aTo);
    float EaseOf(float aT) const;
    TweenValue ShakeOffset(float aProgress) const;
    TweenValue PathPoint(float aProgress) const;
    double PunchCurve(float aProgress) const;
    void MoveChildren(double aFrom, double aTo, bool aCallbacks);
    void AfterStep(int aCompletedLoops, bool aFinished);
    void RewindChildren();
    Transform* TargetTransform() const;
    TweenValue ReadUi() const;
    void WriteUi(const TweenValue& aValue);
};
