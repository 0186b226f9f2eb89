/*
 * Moves one tween to a point on its clock and applies what belongs there. Goto finds the loop and
 * the progress within it; a tweener then eases that progress into a value and writes it to its
 * target, while a sequence moves its children from the old timeline position to the new one. Start
 * values are read once, on the first step past the delay. Both kinds end in AfterStep, which runs
 * the callbacks and counts loops. Getters, setters and callbacks may kill the tween, so killed is
 * tested after such calls before going on.
 */
#include "platform/tween/TweenRecord.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/tween/TweenPool.h"

namespace {
// A float in -1..1 from a seed and an index; stateless, so a shake needs no stored points.
float Noise(std::uint32_t aSeed, std::uint32_t aIndex, std::uint32_t aSalt)
{
    // Seed, index and salt are mixed into one number, so the same three give the same result in
    // every frame; different salts give one shake point independent values for its angle and its
    // third axis.
    std::uint64_t z = (static_cast<std::uint64_t>(aSeed) << 32) ^ (aIndex * 0x9E3779B97F4A7C15ull) ^ (aSalt * 0xBF58476D1CE4E5B9ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; they are scaled to 0..1 and then stretched to -1..1.
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

// Number of segments in a shake or punch: vibrato 10 over 0.5 seconds gives 5. At least 2, because
// both ends are zero and a single segment would show no motion.
int PointCount(float aVibrato, float aDuration)
{
    const int n = static_cast<int>(std::lround(static_cast<double>(aVibrato) * aDuration));
    return n < 2 ? 2 : n;
}

// Shortest way round for a change of angle: 340 becomes -20 and -190 becomes 170, while exactly
// 180 stays. Whole turns such as 360 or 720 pass through, since wrapping would reduce them to no
// motion.
double TweenWrapTurn(double aDelta)
{
    const double turns = aDelta / 360.0;
    if (aDelta != 0.0 && std::fabs(turns - std::round(turns)) < 1e-6) return aDelta;  // an authored whole spin
    double d = std::fmod(aDelta, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}
} // namespace

// Returns every setting to its default before the slot is reused. Slot, generation and target
// links are left to the pool; resetting the generation here could make an old handle match a later
// tween.
void TweenRecord::Clear()
{
    shakeSegment = {};
    isSequence = false;
    nested = false;
    parentSlot = 0;
    target.Reset();
    hasTarget = false;
    id.clear();
    delay = 0.0f;
    duration = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    useCurve = false;
    curve.keys.clear();
    ignoreTimeScale = false;
    autoKill = true;
    completeIfTargetDestroyed = false;
    relative = false;
    snapping = false;
    // Dropping the callbacks also releases whatever they captured.
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    position = 0.0;
    completedLoops = 0;
    started = false;
    complete = false;
    paused = false;
    plug = TweenPlug::None;
    motion = TweenMotion::Lerp;
    rotateMode = RotateMode::Fast;
    axisMask = 0xF;
    fromSet = false;
    start = end = change = applied = strength = TweenValue{};
    vibrato = 10.0f;
    randomness = 90.0f;
    elasticity = 1.0f;
    jumpPower = 0.0f;
    jumps = 1;
    fadeOut = true;
    seed = 0;
    getter = nullptr;
    setter = nullptr;
    waypoints.clear();
    pathLengths.clear();
    items.clear();
    sequenceDuration = 0.0f;
    lastAppendStart = 0.0f;
    sequenceLoop = 0;
    // Below zero means nothing of the loop has been played, which lets a sequence callback placed
    // at 0 count as passed on the first move.
    sequenceTimeline = -1;
}

// A delay of 0.5 with three loops of 2 seconds gives 6.5; the delay counts once, not per loop.
double TweenRecord::TotalDuration() const
{
    const double d = isSequence ? sequenceDuration : duration;
    return delay + d * EffectiveLoops();
}

float TweenRecord::ElapsedPercentage(bool aIncludeLoops) const
{
    const double d = isSequence ? sequenceDuration : duration;
    // Without a length there is nothing to divide by, so the result is all or nothing.
    if (d <= 0.0) return complete || started ? 1.0f : 0.0f;
    const double t = position > delay ? position - delay : 0.0;
    if (aIncludeLoops && loops >= 0) {
        // Three seconds into three loops of 2 seconds is 3 / 6, or 0.5. Endless tweens skip this
        // branch and report progress within their current loop.
        const double p = t / (d * loops);
        return static_cast<float>(p > 1.0 ? 1.0 : p);
    }
    // At the exact end the remainder below would be 0, so a finished tween answers 1 here.
    if (complete && loops >= 0) return 1.0f;
    return static_cast<float>(std::fmod(t, d) / d);
}

void TweenRecord::CallBack(Callback& aSlot, const char* aWhere)
{
    if (!aSlot) return;
    // Held aside while it runs, so a callback that replaces itself does not destroy the code being run.
    Callback running = std::move(aSlot);
    // A moved-from callback is not certain to be empty, and the test after the call relies on an
    // empty slot to tell whether a new callback was set.
    aSlot = nullptr;
    TweenPool& pool = TweenPool::Get();
    pool.EnterCallback();
    CallGameCode(aWhere, target.Get(), running);
    pool.LeaveCallback();
    // A callback set during the call wins over the old one, and a killed tween gets none back.
    // Otherwise the old one returns, ready for the next loop or a restart.
    if (!aSlot && !killed) aSlot = std::move(running);
}

Transform* TweenRecord::TargetTransform() const
{
    EngineObject* o = target.Get();
    // The cast is unchecked, so callers must first turn away the plugs whose target is not a
    // Transform.
    return o ? static_cast<Transform*>(o) : nullptr;
}

float TweenRecord::EaseOf(float aT) const
{
    // A custom curve is sampled only within 0..1; a named ease receives the progress as it is.
    if (useCurve) return curve.Evaluate(aT < 0.0f ? 0.0f : (aT > 1.0f ? 1.0f : aT));
    return Easing::Evaluate(ease, aT);
}

// Current value of whatever the plug names. A lost target or an absent getter yields a default
// value rather than an error.
TweenValue TweenRecord::Read()
{
    switch (plug) {
    case TweenPlug::None: return {};
    case TweenPlug::AnchorPos:
    case TweenPlug::GraphicColor:
    case TweenPlug::GraphicAlpha:
    case TweenPlug::CanvasGroupAlpha:
    case TweenPlug::ImageFill: return ReadUi();
    case TweenPlug::Custom: {
        TweenValue v;
        if (!getter) return v;
        TweenPool& pool = TweenPool::Get();
        pool.EnterCallback();
        CallGameCode("tween getter", target.Get(), [&] { v = getter(); });
        pool.LeaveCallback();
        return v;
    }
    default: break;
    }
    Transform* t = TargetTransform();
    if (!t) return {};
    switch (plug) {
    case TweenPlug::LocalPosition: return TweenValue::Of(t->localPosition());
    case TweenPlug::Position: return TweenValue::Of(t->position());
    case TweenPlug::LocalScale: return TweenValue::Of(t->localScale());
    case TweenPlug::LocalEuler: return TweenValue::Of(t->localEulerAngles());
    case TweenPlug::Euler: return TweenValue::Of(t->eulerAngles());
    default: return {};
    }
}

TweenValue TweenRecord::ReadUi() const
{
    EngineObject* o = target.Get();
    if (!o) return {};
    switch (plug) {
    case TweenPlug::AnchorPos: return TweenValue::Of(static_cast<RectTransform*>(o)->anchoredPosition3D());
    case TweenPlug::GraphicColor: {
        const Color c = static_cast<Graphic*>(o)->color;
        return {c.r, c.g, c.b, c.a};
    }
    case TweenPlug::GraphicAlpha: return {static_cast<Graphic*>(o)->color.a};
    case TweenPlug::CanvasGroupAlpha: return {static_cast<CanvasGroup*>(o)->alpha};
    case TweenPlug::ImageFill: return {static_cast<Image*>(o)->fillAmount};
    default: return {};
    }
}

void TweenRecord::WriteUi(const TweenValue& aValue)
{
    EngineObject* o = target.Get();
    if (!o) return;
    const auto f = [&](int aI) { return static_cast<float>(aValue.v[aI]); };
    switch (plug) {
    case TweenPlug::AnchorPos: {
        auto* rt = static_cast<RectTransform*>(o);
        // Both plane axes written (a move or a shake): the anchored position they replace need not be read.
        if ((axisMask & 3) == 3) {
            // When z is masked out its present value is passed back, as the setter takes all three
            // axes.
            rt->SetAnchoredPosition3D({f(0), f(1), (axisMask & 4) ? f(2) : rt->localPosition().z});
            break;
        }
        // Axes outside the mask keep their current values, so separate x and y tweens can share
        // one target.
        Vector3 p = rt->anchoredPosition3D();
        if (axisMask & 1) p.x = f(0);
        if (axisMask & 2) p.y = f(1);
        if (axisMask & 4) p.z = f(2);
        rt->SetAnchoredPosition3D(p);
        break;
    }
    case TweenPlug::GraphicColor: static_cast<Graphic*>(o)->color = Color(f(0), f(1), f(2), f(3)); break;
    // Only alpha is touched, leaving red, green and blue to other code or another tween.
    case TweenPlug::GraphicAlpha: static_cast<Graphic*>(o)->color.a = f(0); break;
    case TweenPlug::CanvasGroupAlpha: static_cast<CanvasGroup*>(o)->alpha = f(0); break;
    case TweenPlug::ImageFill: static_cast<Image*>(o)->fillAmount = f(0); break;
    default: break;
    }
}

void TweenRecord::Write(const TweenValue& aValue)
{
    TweenValue v = aValue;
    // Rounds a copy, after easing; start and change stay exact, so rounding errors do not build
    // up.
    if (snapping)
        for (double& c : v.v) c = std::round(c);
    if (plug == TweenPlug::Custom) {
        if (!setter) return;
        bool failed = false;
        TweenPool& pool = TweenPool::Get();
        pool.EnterCallback();
        try {
            setter(v);
        } catch (const std::exception& e) {
            LogGameCodeException("tween setter", target.Get(), e.what());
            failed = true;
        } catch (...) {
            LogGameCodeException("tween setter", target.Get(), "unknown exception");
            failed = true;
        }
        // The bracket is closed on the failing path too; a depth left above zero would stop all
        // recycling.
        pool.LeaveCallback();
        // A setter that throws would throw every frame: the tween ends here.
        if (failed) pool.Kill(*this, true);
        return;
    }
    // Relies on the enum order: AnchorPos and everything after it, apart from Custom handled
    // above, belongs to WriteUi. A new plug has to be placed on the matching side.
    if (plug >= TweenPlug::AnchorPos) {
        WriteUi(v);
        return;
    }
    Transform* t = TargetTransform();
    if (!t) return;
    auto merge = [&](Vector3 aCurrent) {
        if ((axisMask & 7) == 7) return v.ToVector3();
        if (axisMask & 1) aCurrent.x = static_cast<float>(v.v[0]);
        if (axisMask & 2) aCurrent.y = static_cast<float>(v.v[1]);
        if (axisMask & 4) aCurrent.z = static_cast<float>(v.v[2]);
        return aCurrent;
    };
    switch (plug) {
    case TweenPlug::LocalPosition: t->SetLocalPosition(merge(t->localPosition())); break;
    // The mask is tested before the call so that the world position is not read when all three
    // axes are replaced.
    case TweenPlug::Position: t->SetPosition((axisMask & 7) == 7 ? v.ToVector3() : merge(t->position())); break;
    case TweenPlug::LocalScale: t->SetLocalScale(merge(t->localScale())); break;
    // Euler angles are written whole; the axis mask plays no part for rotations.
    case TweenPlug::LocalEuler: t->SetLocalEulerAngles(v.ToVector3()); break;
    case TweenPlug::Euler: t->SetEulerAngles(v.ToVector3()); break;
    default: break;
    }
}

// Adds only the difference between two offsets, so several blends, or a blend and other code, can
// move the same property together. Going from offset 2 to offset 5 adds 3 to whatever is there
// now.
void TweenRecord::AddDelta(const TweenValue& aFrom, const TweenValue& aTo)
{
    if (plug == TweenPlug::Custom || plug >= TweenPlug::AnchorPos) {
        Write(Read() + (aTo - aFrom));
        return;
    }
    Transform* t = TargetTransform();
    if (!t) return;
    const Vector3 d = (aTo - aFrom).ToVector3();
    // Rotations step from the old offset to the new one, so a blend that comes back to zero leaves the
    // rotation exactly as it found it, whatever the frames sampled on the way.
    auto turn = [&] { return Quaternion::Inverse(Quaternion::Euler(aFrom.ToVector3())) * Quaternion::Euler(aTo.ToVector3()); };
    switch (plug) {
    case TweenPlug::LocalPosition: t->SetLocalPosition(t->localPosition() + d); break;
    case TweenPlug::Position: t->SetPosition(t->position() + d); break;
    case TweenPlug::LocalScale: t->SetLocalScale(t->localScale() + d); break;
    // Each step multiplies onto the last result, so normalizing keeps the quaternion's length from
    // drifting away from 1.
    case TweenPlug::LocalEuler: t->SetLocalRotation(Quaternion::Normalize(t->localRotation() * turn())); break;
    case TweenPlug::Euler: t->SetRotation(Quaternion::Normalize(t->rotation() * turn())); break;
    default: break;
    }
}

// Runs once, when the delay is over, so the start is the target's value at that moment and not
// when the tween was set up.
void TweenRecord::Startup()
{
    started = true;
    switch (motion) {
    case TweenMotion::Lerp:
    case TweenMotion::Jump:
        // With fromSet, start and change are already in place and must not be overwritten by a
        // reading.
        if (!fromSet) {
            start = Read();
            TweenValue e = relative ? start + end : end;
            // Fast rotation takes the short way: from 350 to 10 the difference of -340 wraps to
            // 20, so the tween runs from 350 to 370. Relative turns keep their full size.
            if (!relative && rotateMode == RotateMode::Fast && (plug == TweenPlug::LocalEuler || plug == TweenPlug::Euler))
                for (int i = 0; i < 3; ++i) e.v[i] = start.v[i] + TweenWrapTurn(e.v[i] - start.v[i]);
            change = e - start;
        }
        break;
    case TweenMotion::Blend:
        applied = TweenValue{};
        // A blend's end is itself the offset to add, so no start value is read.
        change = end;
        break;
    case TweenMotion::Shake:
    case TweenMotion::Punch: start = Read(); break;
    case TweenMotion::Path: {
        start = Read();
        if (relative)
            for (Vector3& w : waypoints) w += start.ToVector3();
        // The start becomes the first waypoint. It goes in after the relative shift, which would
        // otherwise add the start to itself.
        waypoints.insert(waypoints.begin(), start.ToVector3());
        // Running distance at each waypoint: legs of 3 and 4 give 0, 3, 7. PathPoint divides
        // progress by length with these.
        pathLengths.assign(waypoints.size(), 0.0f);
        for (std::size_t i = 1; i < waypoints.size(); ++i)
            pathLengths[i] = pathLengths[i - 1] + (waypoints[i] - waypoints[i - 1]).magnitude();
        // The whole path's displacement, used to shift each further incremental loop.
        change = TweenValue::Of(waypoints.back()) - start;
        break;
    }
    }
    // A custom getter may have killed the tween during the reading, in which case OnStart is not
    // run.
    if (!killed && onStart) CallBack(onStart, "tween OnStart");
}

// Straight lines between pseudo-random points. With 5 segments, progress 0.5 gives s = 2.5,
// halfway from point 2 to point 3.
TweenValue TweenRecord::ShakeOffset(float aProgress) const
{
    const int n = PointCount(vibrato, duration);
    const double s = static_cast<double>(aProgress) * n;
    int k = static_cast<int>(std::floor(s));
    if (k >= n) return {};
    if (k < 0) k = 0;
    const double frac = s - k;
    auto point = [&](int aK) -> TweenValue {
        // Both ends are zero, so the shake leaves from the start value and returns to it.
        if (aK <= 0 || aK >= n) return {};
        // With 5 segments the fade is 0.8 at point 1 and falls to 0.2 at point 4.
        const double fade = fadeOut ? 1.0 - static_cast<double>(aK) / n : 1.0;
        const auto idx = static_cast<std::uint32_t>(aK);
        // Each point swings roughly opposite the last one; randomness widens the swing's angle.
        const double angle = (Noise(seed, 0, 7) * 180.0 + aK * 180.0 + Noise(seed, idx, 1) * randomness) * (3.14159265358979323846 / 180.0);
        const double side = (aK % 2 ? 1.0 : -1.0) * (0.5 + 0.5 * std::fabs(Noise(seed, idx, 2)));
        return TweenValue(std::cos(angle) * strength.v[0], std::sin(angle) * strength.v[1], side * strength.v[2]) * fade;
    };
    // The two end points are kept while progress stays inside one segment. The comparison covers
    // every input of point, so anything new that point depends on must be added to it, or stale
    // points would be used.
    ShakeSegment& c = shakeSegment;
    if (c.k != k || c.n != n || c.seed != seed || c.randomness != randomness || c.fadeOut != fadeOut || !(c.strength == strength))
        c = ShakeSegment{k, n, seed, randomness, fadeOut, strength, point(k), point(k + 1)};
    return c.a + (c.b - c.a) * frac;
}

// Progress is measured along the path's length, giving even speed over uneven legs. With distances
// 0, 3, 7, progress 0.5 is 3.5 along: leg 2, at t = 0.5 / 4 = 0.125.
TweenValue TweenRecord::PathPoint(float aProgress) const
{
    if (waypoints.empty()) return start;
    const float total = pathLengths.back();
    // All points coincide, so there is no length to divide by.
    if (total <= 0.0f) return TweenValue::Of(waypoints.back());
    const float d = Mathf::Clamp(aProgress, 0.0f, 1.0f) * total;
    std::size_t i = 1;
    while (i + 1 < waypoints.size() && pathLengths[i] < d) ++i;
    const float span = pathLengths[i] - pathLengths[i - 1];
    // A leg of zero length, from a repeated waypoint, counts as already passed.
    const float t = span > 0.0f ? (d - pathLengths[i - 1]) / span : 1.0f;
    return TweenValue::Of(Vector3::LerpUnclamped(waypoints[i - 1], waypoints[i], t));
}

// A swing that alternates and dies away. Five segments with elasticity 1 pass through 0, 1, -0.75,
// 0.5, -0.25, 0; elasticity 0 leaves only the first swing.
double TweenRecord::PunchCurve(float aProgress) const
{
    const int n = PointCount(vibrato, duration);
    const double s = static_cast<double>(aProgress) * n;
    int k = static_cast<int>(std::floor(s));
    if (k >= n) return 0.0;
    if (k < 0) k = 0;
    auto point = [&](int aK) -> double {
        if (aK <= 0 || aK >= n) return 0.0;
        if (aK == 1) return 1.0;
        const double sign = aK % 2 ? 1.0 : -1.0;
        return sign * elasticity * (1.0 - static_cast<double>(aK - 1) / (n - 1));
    };
    const double a = point(k);
    return a + (point(k + 1) - a) * (s - k);
}

void TweenRecord::ApplyAt(int aLoopIndex, float aLoopProgress)
{
    if (plug == TweenPlug::None) return;
    float e;
    double cycles = 0.0;
    if (loopType == LoopType::Yoyo && (aLoopIndex % 2) == 1) {
        // The progress is mirrored before easing, so the way back retraces the same curve in
        // reverse.
        e = EaseOf(1.0f - aLoopProgress);
    } else {
        e = EaseOf(aLoopProgress);
        // Each earlier loop adds a full change: with start 0, change 10 and a linear ease, halfway
        // through loop index 2 gives 25.
        if (loopType == LoopType::Incremental) cycles = aLoopIndex;
    }
    switch (motion) {
    case TweenMotion::Lerp: Write(start + change * (cycles + e)); break;
    case TweenMotion::Blend: {
        const TweenValue offset = change * (cycles + e);
        const TweenValue before = applied;
        // Stored before the write, so a step made from inside a custom setter measures from this
        // offset and does not add it again.
        applied = offset;
        AddDelta(before, offset);
        break;
    }
    case TweenMotion::Shake: Write(start + ShakeOffset(e)); break;
    case TweenMotion::Punch: Write(start + strength * PunchCurve(e)); break;
    case TweenMotion::Path: Write(PathPoint(e) + change * cycles); break;
    case TweenMotion::Jump: {
        TweenValue v = start + change * (cycles + e);
        // Height follows the raw progress while the travel is eased. 4q(1 - q) peaks at 1 in the
        // middle of a hop: with 2 jumps, progress 0.25 gives q = 0.5 and the full jumpPower.
        double q = static_cast<double>(aLoopProgress) * jumps;
        q -= std::floor(q);
        if (aLoopProgress >= 1.0f) q = 0.0;
        v.v[1] += jumpPower * 4.0 * q * (1.0 - q);
        Write(v);
        break;
    }
    }
}

void TweenRecord::Goto(double aPosition)
{
    if (isSequence) {
        GotoSequence(aPosition);
    } else {
        GotoTweener(aPosition);
    }
}

namespace {
// Where a time falls among the loops. At the very end, index stays on the last loop with progress
// 1, while completed counts that loop as well.
struct LoopPoint {
    int completed = 0;  // loops finished at this point
    int index = 0;      // the loop this point lies in
    float progress = 0;
    bool finished = false;
};

LoopPoint LocateLoop(double aTime, double aDuration, int aLoops)
{
    LoopPoint p;
    // No length means finished at once, even when endless: loops of -1 become one completed loop.
    if (aDuration <= 0.0) {
        p.finished = true;
        p.completed = aLoops < 1 ? 1 : aLoops;
        p.index = p.completed - 1;
        p.progress = 1.0f;
        return p;
    }
    // Three loops of 2 seconds at time 6 give index 2 with progress 1, not a fourth loop at 0, so
    // the final value is the end value. Time 5 falls through and gives index 2, progress 0.5.
    if (aLoops >= 0 && aTime >= aDuration * aLoops) {
        p.finished = true;
        p.completed = aLoops;
        p.index = aLoops - 1;
        p.progress = 1.0f;
        return p;
    }
    const double whole = std::floor(aTime / aDuration);
    // Capped because converting a double too large for an int is undefined.
    p.completed = whole > 2e9 ? 2000000000 : static_cast<int>(whole);
    p.index = p.completed;
    p.progress = static_cast<float>((aTime - whole * aDuration) / aDuration);
    return p;
}
} // namespace

void TweenRecord::GotoTweener(double aPosition)
{
    const double total = TotalDuration();
    // Already finished and still past the end: only the clock moves, so neither the value nor the
    // callbacks are repeated.
    if (complete && aPosition >= total && position >= total) {
        position = aPosition;
        return;
    }
    position = aPosition;
    if (aPosition < delay) {
        // Moving back into the delay restores the start value, but only if the tween has ever
        // written one.
        if (started) ApplyAt(0, 0.0f);
        completedLoops = 0;
        complete = false;
        return;
    }
    if (!started) {
        Startup();
        if (killed) return;
    }
    const LoopPoint at = LocateLoop(aPosition - delay, duration, loops);
    ApplyAt(at.index, at.progress);
    // A failing setter kills the tween, and no further callbacks may follow.
    if (killed) return;
    AfterStep(at.completed, at.finished);
}

// Carries the children from one timeline position to another. Forward moves go in list order and
// backward ones in reverse, so where children share a property the earliest has the last word on a
// rewind. Callbacks run only on forward moves, and only when aCallbacks is set.
void TweenRecord::MoveChildren(double aFrom, double aTo, bool aCallbacks)
{
    TweenPool& pool = TweenPool::Get();
    if (aTo >= aFrom) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (!item.slot) {
                // The range excludes its start and includes its end, so a callback lying on the
                // boundary between two steps runs once.
                if (aCallbacks && item.start > aFrom && item.start <= aTo) {
                    CallBack(items[i].callback, "sequence callback");
                    if (killed) return;
                }
                continue;
            }
            if (item.end < aFrom || item.start > aTo) continue;
            TweenRecord* child = pool.Resolve(item.slot, item.generation);
            if (!child || child->TargetLost()) continue;
            // Time is passed relative to the child and may exceed its length: a child from 1 to 3,
            // on a move from 0.5 to 4, receives 3 and finishes.
            child->Goto(aTo - item.start);
            if (killed) return;
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (!item.slot || item.start > aFrom || item.end < aTo) continue;
            TweenRecord* child = pool.Resolve(item.slot, item.generation);
            if (!child || child->TargetLost()) continue;
            // A target position before the child's start gives a negative time, which the child
            // treats as lying within its delay and returns to its start value.
            child->Goto(aTo - item.start);
            if (killed) return;
        }
    }
}

void TweenRecord::RewindChildren()
{
    // Moving to -1 rather than 0 gives even a child placed at 0 without delay a negative time, so
    // its completion is cleared and it can play again.
    if (sequenceTimeline >= 0.0) MoveChildren(sequenceTimeline, -1.0, false);
    sequenceLoop = 0;
    sequenceTimeline = -1.0;
}

void TweenRecord::GotoSequence(double aPosition)
{
    const double total = TotalDuration();
    if (complete && aPosition >= total && position >= total) {
        position = aPosition;
        return;
    }
    position = aPosition;
    if (aPosition < delay) {
        if (started) RewindChildren();
        completedLoops = 0;
        complete = false;
        return;
    }
    if (!started) {
        started = true;
        if (onStart) {
            CallBack(onStart, "tween OnStart");
            if (killed) return;
        }
    }
    const double d = sequenceDuration;
    const LoopPoint at = LocateLoop(aPosition - delay, d, loops);
    const bool yoyo = loopType == LoopType::Yoyo;
    auto timelineAt = [&](int aLoop, float aProgress) {
        const bool backward = yoyo && (aLoop % 2) == 1;
        // The ease is applied to the timeline as a whole, so children speed up and slow down
        // together on top of their own eases.
        return d * EaseOf(backward ? 1.0f - aProgress : aProgress);
    };
    // An earlier loop is reached by rewinding to loop 0 and playing forward again from there.
    if (at.index < sequenceLoop) RewindChildren();
    // Far behind (a long hitch over many short loops): skip whole passes, keeping the yoyo's direction.
    if (at.index - sequenceLoop > 2) {
        // The skip is even so that odd yoyo loops stay odd. From loop 0 to loop 9 it is 8, leaving
        // loop 8 to be played out before landing in 9. Child callbacks of skipped passes do not
        // run, though AfterStep still reports every loop.
        const int skip = ((at.index - sequenceLoop - 1) / 2) * 2;
        sequenceLoop += skip;
    }
    while (sequenceLoop < at.index) {
        const double loopEnd = yoyo && (sequenceLoop % 2) == 1 ? 0.0 : d;
        // Finishes the current loop before entering the next, so children and callbacks near its
        // end are not missed by a long step.
        MoveChildren(sequenceTimeline, loopEnd, true);
        if (killed) return;
        ++sequenceLoop;
        if (yoyo) {
            // The next yoyo loop begins where this one ended, so nothing is rewound.
            sequenceTimeline = loopEnd;
        } else {
            // Other loop types put the children back without callbacks, ready to play from the
            // beginning.
            MoveChildren(loopEnd, -1.0, false);
            if (killed) return;
            sequenceTimeline = -1.0;
        }
    }
    const double x = timelineAt(at.index, at.progress);
    MoveChildren(sequenceTimeline, x, true);
    if (killed) return;
    sequenceTimeline = x;
    AfterStep(at.completed, at.finished);
}

void TweenRecord::Complete()
{
    if (complete || killed) return;
    if (loops >= 0) {
        // With a finite number of loops, Goto to the very end applies the last value and runs the
        // remaining callbacks by itself.
        Goto(TotalDuration());
        return;
    }
    // Endless: the end of the loop it is in.
    if (isSequence) {
        if (!started) {
            started = true;
            if (onStart) CallBack(onStart, "tween OnStart");
            if (killed) return;
        }
        // An odd yoyo loop runs backward, so its end is the timeline's beginning.
        const double loopEnd = loopType == LoopType::Yoyo && (sequenceLoop % 2) == 1 ? 0.0 : sequenceDuration;
        MoveChildren(sequenceTimeline, loopEnd, true);
        if (killed) return;
        sequenceTimeline = loopEnd;
    } else {
        if (!started) {
            Startup();
            if (killed) return;
        }
        ApplyAt(completedLoops, 1.0f);
        if (killed) return;
        if (onUpdate) {
            CallBack(onUpdate, "tween OnUpdate");
            if (killed) return;
        }
    }
    // With a delay of 1, loops of 2 seconds and 3 of them done, the clock goes to 1 + 4 * 2 = 9.
    // It must agree with the loop count raised next, since later steps derive the count from the
    // clock.
    position = delay + static_cast<double>(completedLoops + 1) * (isSequence ? sequenceDuration : duration);
    ++completedLoops;
    if (onStepComplete) {
        CallBack(onStepComplete, "tween OnStepComplete");
        if (killed) return;
    }
    complete = true;
    if (onComplete) CallBack(onComplete, "tween OnComplete");
}

// Puts the start values back and zeroes the clock. started stays set, so a replay keeps the start
// values first read and does not run OnStart again; a paused tween stays paused.
void TweenRecord::Rewind()
{
    if (isSequence) {
        if (started) RewindChildren();
    } else if (started) {
        ApplyAt(0, 0.0f);
    }
    position = 0.0;
    completedLoops = 0;
    complete = false;
}

// What every step of a tweener or a sequence ends with: its update, the loops it finished, its completion.
void TweenRecord::AfterStep(int aCompletedLoops, bool aFinished)
{
    if (onUpdate) {
        CallBack(onUpdate, "tween OnUpdate");
        if (killed) return;
    }
    // After a move backward the count simply drops, and loops played again are reported again.
    if (aCompletedLoops < completedLoops) completedLoops = aCompletedLoops;
    while (completedLoops < aCompletedLoops) {
        // Raised before the callback so that it sees its own loop counted. A step that spans
        // several loops runs OnStepComplete once for each.
        ++completedLoops;
        if (onStepComplete) {
            CallBack(onStepComplete, "tween OnStepComplete");
            if (killed) return;
        }
    }
    if (aFinished && !complete) {
        // Set before OnComplete, so the callback finds the tween complete and a restart made
        // inside it is not overwritten afterwards.
        complete = true;
        if (onComplete) CallBack(onComplete, "tween OnComplete");
    } else if (!aFinished) {
        // Stepping back from the end makes the tween unfinished, so reaching the end again runs
        // OnComplete again.
        complete = false;
    }
}
