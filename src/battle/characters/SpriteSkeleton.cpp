/*
 * Plays motion clips that are pure functions of time and facing, so a pose depends on nothing but
 * the clip's current time. Each update advances the tracks, raising the events they pass, then
 * merges the poses of all tracks into one and writes it over the rest pose recorded in Awake.
 * Because each write starts from that rest pose, nothing accumulates between frames. Every track
 * has one current entry and a queue of followers, and entries point into a static clip table that
 * outlives them.
 */
#include "battle/characters/SpriteSkeleton.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Log.h"
#include "platform/MathFields.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/Text.h"

namespace {
constexpr float PI = 3.14159265f;

float Lerp(float aA, float aB, float aT) { return aA + (aB - aA) * aT; }
// Progress through one stretch of a clip, held within 0 and 1: a time of 0.36 in a stretch from
// 0.30 lasting 0.12 gives 0.5. The length must not be zero.
float Phase(float aT, float aStart, float aLength) { return std::clamp((aT - aStart) / aLength, 0.0f, 1.0f); }

using Pose = SpriteSkeleton::Pose;

// Slow breathing: the chest rises and the body narrows a touch.
Pose IdlePose(float aT, float /*aFacing*/)
{
    const float half = 0.8f;
    // Runs from 0 to 2 over 1.6 s and is mirrored past 1, so the breath ends where it began and
    // loops without a jump.
    const float p = std::fmod(aT, 2 * half) / half;
    const float u = Easing::Evaluate(Ease::InOutSine, p < 1 ? p : 2 - p);
    Pose pose;
    pose.scaleY = 1 + 0.035f * u;
    pose.scaleX = 1 - 0.02f * u;
    return pose;
}

// Two steps per cycle: a bob with a squash at each footfall and a rocking tilt.
Pose Walk(float aT, float /*aFacing*/)
{
    const float p = aT / 0.6f;
    // The absolute sine peaks twice per cycle. At 0.15 s the bob is 1 and the tilt 5 degrees; at
    // 0.3 s the bob is 0 and the squash is at its strongest, 1.04 by 0.96.
    const float bob = std::fabs(std::sin(2 * PI * p));
    Pose pose;
    pose.dy = 0.07f * bob;
    pose.angle = 5 * std::sin(2 * PI * p);
    pose.scaleX = 1 + 0.04f * (1 - bob);
    pose.scaleY = 1 - 0.04f * (1 - bob);
    return pose;
}

// Wind back, lunge, recover; the blow lands at the end of the lunge.
constexpr float ATTACK_WINDUP = 0.30f, ATTACK_STRIKE = 0.12f, ATTACK_RECOVER = 0.38f;
Pose Attack(float aT, float aFacing)
{
    Pose pose;
    if (aT < ATTACK_WINDUP) {
        const float u = Easing::Evaluate(Ease::OutQuad, Phase(aT, 0, ATTACK_WINDUP));
        // The wind-up ends at -0.10, 8 degrees and 1.04, the values the strike starts from. Change
        // them together or the pose jumps between the stages.
        pose.dx = -0.10f * aFacing * u;
        pose.angle = 8 * aFacing * u;
        pose.scaleY = 1 + 0.04f * u;
    } else if (aT < ATTACK_WINDUP + ATTACK_STRIKE) {
        // The lunge gathers speed: halfway through, the eased value is only 0.25 and the body is
        // still at -0.02 widths.
        const float u = Easing::Evaluate(Ease::InQuad, Phase(aT, ATTACK_WINDUP, ATTACK_STRIKE));
        pose.dx = Lerp(-0.10f, 0.22f, u) * aFacing;
        pose.angle = Lerp(8, -10, u) * aFacing;
        pose.scaleX = Lerp(1, 1.06f, u);
        pose.scaleY = Lerp(1.04f, 0.94f, u);
    } else {
        // Returns every value to neutral, so the finished clip, which holds its last pose, looks
        // like the rest pose.
        const float u = Easing::Evaluate(Ease::OutSine, Phase(aT, ATTACK_WINDUP + ATTACK_STRIKE, ATTACK_RECOVER));
        pose.dx = Lerp(0.22f, 0, u) * aFacing;
        pose.angle = Lerp(-10, 0, u) * aFacing;
        pose.scaleX = Lerp(1.06f, 1, u);
        pose.scaleY = Lerp(0.94f, 1, u);
    }
    return pose;
}

// A flinch up, a fall onto the back with a small bounce, then the body fades.
constexpr float DEATH_DURATION = 1.0f;
Pose Death(float aT, float aFacing)
{
    Pose pose;
    const float flinch = Easing::Evaluate(Ease::OutQuad, Phase(aT, 0, 0.15f));
    // The fall runs from 0.15 s to 0.65 s, and its progress also takes back the flinch's lift, so
    // the body comes down as it tips over.
    const float fall = Easing::Evaluate(Ease::OutBounce, Phase(aT, 0.15f, 0.5f));
    pose.dy = 0.06f * flinch * (1 - fall);
    // Backward is against the facing: a hero facing right falls to the left.
    pose.angle = 90 * aFacing * fall;
    // Fading starts at 0.45 s, before the fall is over, and reaches zero exactly at the clip's
    // end, where it is held.
    pose.alpha = 1 - Easing::Evaluate(Ease::InQuad, Phase(aT, 0.45f, DEATH_DURATION - 0.45f));
    return pose;
}

// The kick of a shot.
Pose Shoot(float aT, float aFacing)
{
    // The kick is full at the first instant and dies away: at 0.09 s a quarter of it is left.
    const float u = 1 - Easing::Evaluate(Ease::OutQuad, Phase(aT, 0, 0.18f));
    Pose pose;
    pose.dx = -0.04f * aFacing * u;
    pose.angle = 3 * aFacing * u;
    return pose;
}

// Holding the weapon up needs no motion of a flat body.
Pose Still(float, float) { return {}; }

// The durations must agree with the times written inside the pose functions, or a loop jumps or a
// motion is cut short. The attack's event falls at 0.42 s, when the lunge ends, and the death's at
// its last moment.
const std::vector<SpriteSkeleton::Clip>& Clips()
{
    static const std::vector<SpriteSkeleton::Clip> clips = {
        {"Idle", 1.6f, {}, &IdlePose},
        {"Walk", 0.6f, {}, &Walk},
        {"Attack", ATTACK_WINDUP + ATTACK_STRIKE + ATTACK_RECOVER, {{ATTACK_WINDUP + ATTACK_STRIKE, "Attack"}}, &Attack},
        {"Death", DEATH_DURATION, {{DEATH_DURATION, "Death"}}, &Death},
        {"Shoot", 0.18f, {}, &Shoot},
        {"Aim", 0.2f, {}, &Still},
    };
    return clips;
}

bool SameName(std::string_view aA, std::string_view aB)
{
    if (aA.size() != aB.size()) return false;
    // The casts matter: tolower is undefined for negative char values.
    for (std::size_t i = 0; i < aA.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(aA[i])) != std::tolower(static_cast<unsigned char>(aB[i]))) return false;
    return true;
}
} // namespace

const SpriteSkeleton::Clip* SpriteSkeleton::FindClip(std::string_view aName)
{
    for (const Clip& c : Clips())
        if (SameName(c.name, aName)) return &c;
    return nullptr;
}

void SpriteSkeleton::DeclareFields(Fields& aFields)
{
    aFields.Authored("timeScale", timeScale)
        .Authored("facing", facing)
        .Authored("startingAnimation", startingAnimation)
        .Authored("hitSprite", hitSprite);
}

void SpriteSkeleton::Awake()
{
    // Recorded once, so later outside changes to this transform are overwritten by the next pose.
    // Move the character through a parent instead.
    _restPosition = transform().localPosition();
    _restRotation = transform().localRotation();
    _restScale = transform().localScale();
    if (SpriteRenderer* body = GetComponentInChildren<SpriteRenderer>(true)) {
        _body = body;
        _restSprite = body->sprite;
        _restColor = body->color;
        const Vector2 size = body->drawnSize();
        const Vector3 scale = body->transform().localScale();
        // Clip offsets are fractions of the body, and these sizes turn them into distances;
        // without a renderer they stay 1.
        _bodyWidth = std::fabs(size.x * scale.x);
        _bodyHeight = std::fabs(size.y * scale.y);
    }
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, true);
}

void SpriteSkeleton::SetAnimation(int aTrack, const std::string& aName, bool aLoop)
{
    if (!ValidTrack(aTrack)) return;
    // Looked up before the track is touched, so an unknown name leaves the current clip and its
    // queue as they were.
    const Clip* clip = FindClip(aName);
    if (!clip) {
        Log::Warning(Format("SpriteSkeleton: no animation \"{0}\"", aName), this);
        return;
    }
    Track& track = _tracks[aTrack];
    track.queue.clear();
    // Starts from time zero even when the same clip is already playing.
    track.current = Entry{clip, aName, aLoop, 0, 0};
}

void SpriteSkeleton::AddAnimation(int aTrack, const std::string& aName, bool aLoop, float aDelay)
{
    if (!ValidTrack(aTrack)) return;
    const Clip* clip = FindClip(aName);
    if (!clip) {
        Log::Warning(Format("SpriteSkeleton: no animation \"{0}\"", aName), this);
        return;
    }
    Track& track = _tracks[aTrack];
    // The delay counts from the moment the entry becomes current, not from this call. Until it has
    // passed, the entry shows its clip's first pose.
    const Entry entry{clip, aName, aLoop, 0, aDelay};
    if (track.current)
        track.queue.push_back(entry);
    else
        track.current = entry;
}

void SpriteSkeleton::ClearTrack(int aTrack)
{
    if (!ValidTrack(aTrack)) return;
    // An empty track adds nothing to the pose, so with all tracks clear the model returns to rest.
    _tracks[aTrack].current.reset();
    _tracks[aTrack].queue.clear();
}

std::string SpriteSkeleton::CurrentAnimation(int aTrack) const
{
    if (!ValidTrack(aTrack) || !_tracks[aTrack].current) return {};
    return _tracks[aTrack].current->name;
}

bool SpriteSkeleton::IsLooping(int aTrack) const
{
    return ValidTrack(aTrack) && _tracks[aTrack].current && _tracks[aTrack].current->loop;
}

bool SpriteSkeleton::IsComplete(int aTrack) const
{
    // An empty track counts as complete, while a looping clip never does.
    if (!ValidTrack(aTrack) || !_tracks[aTrack].current) return true;
    const Entry& e = *_tracks[aTrack].current;
    return !e.loop && e.time >= e.clip->duration;
}

void SpriteSkeleton::Flash() { _flashLeft = FLASH_DURATION; }

void SpriteSkeleton::Update()
{
    const float delta = Time::deltaTime() * timeScale;
    // Events are raised here, before the pose is applied, so a clip changed by a handler already
    // shows in this frame.
    for (Track& track : _tracks) Advance(track, delta);
    // The flash ignores the rig's time scale and runs out even when the clips are frozen at zero.
    _flashLeft = std::max(0.0f, _flashLeft - Time::deltaTime());
    ApplyPose();
}

void SpriteSkeleton::Advance(Track& aTrack, float aDelta)
{
    float left = aDelta;
    // A clip that ends part-way through the frame hands the rest of the frame to the next one.
    while (aTrack.current && left > 0) {
        Entry& e = *aTrack.current;
        if (e.delay > 0) {
            // A delay of 0.1 in a frame of 0.25 uses up 0.1 and leaves 0.15 for the clip.
            const float wait = std::min(e.delay, left);
            e.delay -= wait;
            left -= wait;
            continue;
        }
        const Clip* clip = e.clip;
        const float duration = clip->duration;
        const float from = e.time;
        if (e.loop || from + left < duration || aTrack.queue.empty()) {
            // A loop's time keeps growing past its duration, which lets the event search see each
            // cycle crossed; the pose wraps it later. A single run stops at its duration.
            const float to = e.loop ? from + left : std::min(from + left, duration);
            e.time = to;
            // Handlers may clear or replace this track; the clip itself outlives them.
            RaiseEvents(*clip, from, to, e.loop);
            return;
        }
        // With 0.01 s of the clip to go and 0.05 s left in the frame, the next entry receives 0.04
        // s.
        left -= duration - from;
        // The successor is put in place before the events are raised, so a handler that sets
        // another animation replaces it and is not overwritten. The entry reference now shows the
        // successor, which is why the clip and start time were copied out earlier.
        aTrack.current = aTrack.queue.front();
        aTrack.queue.erase(aTrack.queue.begin());
        RaiseEvents(*clip, from, duration, false);
    }
}

void SpriteSkeleton::RaiseEvents(const Clip& aClip, float aFrom, float aTo, bool aLoop)
{
    // A finished clip held at its end has equal bounds, which keeps its final event from being
    // raised again every frame.
    if (aClip.events.empty() || aTo <= aFrom) return;
    const float d = aClip.duration;
    if (!aLoop) {
        // The start is excluded and the end included, so an event on the boundary of two frames is
        // raised once, and one at the very end of the clip is still reached.
        for (const ClipEvent& ev : aClip.events)
            if (ev.time > aFrom && ev.time <= aTo) EventAnimationEvent.Invoke(ev.name);
        return;
    }
    // Every cycle the frame spans raises its events once.
    for (float cycle = std::floor(aFrom / d) * d; cycle <= aTo; cycle += d)
        for (const ClipEvent& ev : aClip.events) {
            // For a 0.8 s loop with an event at 0.42, a frame from 0.75 to 1.25 skips the first
            // cycle's 0.42 and raises the second cycle's at 1.22.
            const float at = cycle + ev.time;
            if (at > aFrom && at <= aTo) EventAnimationEvent.Invoke(ev.name);
        }
}

void SpriteSkeleton::ApplyPose()
{
    Pose sum;
    for (const Track& track : _tracks) {
        if (!track.current) continue;
        const Entry& e = *track.current;
        // A single run is capped rather than wrapped: the remainder at full duration is zero,
        // which would throw a fallen body back to its first pose.
        const float t = e.loop ? std::fmod(e.time, e.clip->duration) : std::min(e.time, e.clip->duration);
        const Pose p = e.clip->evaluate(t, facing);
        // Offsets add and factors multiply, so a clip at neutral values leaves the other tracks'
        // motion unchanged.
        sum.dx += p.dx;
        sum.dy += p.dy;
        sum.angle += p.angle;
        sum.scaleX *= p.scaleX;
        sum.scaleY *= p.scaleY;
        sum.alpha *= p.alpha;
    }
    if (_flashLeft > 0) {
        // Falls from 1 to 0 over the flash: with 0.075 s left, the body is 1.03 times as wide and
        // 0.975 times as high.
        const float u = _flashLeft / FLASH_DURATION;
        sum.scaleX *= 1 + 0.06f * u;
        sum.scaleY *= 1 - 0.05f * u;
    }
    Transform& t = transform();
    // A lunge of 0.22 moves a body 260 wide by 57.2 units.
    t.SetLocalPosition(_restPosition + Vector3(sum.dx * _bodyWidth, sum.dy * _bodyHeight, 0));
    t.SetLocalRotation(_restRotation * Quaternion::Euler(Vector3(0, 0, sum.angle)));
    t.SetLocalScale(Vector3(_restScale.x * sum.scaleX, _restScale.y * sum.scaleY, _restScale.z));
    if (SpriteRenderer* body = _body.Get()) {
        // Written on every call, so a sprite set on the renderer from elsewhere lasts only until
        // the next pose.
        body->sprite = _flashLeft > 0 && hitSprite ? hitSprite : _restSprite;
        body->color = Color(_restColor.r, _restColor.g, _restColor.b, _restColor.a * sum.alpha);
    }
}
