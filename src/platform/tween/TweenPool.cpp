/*
 * Hands out tween records, steps the active ones once a frame and takes dead ones back for reuse.
 * A new record joins the active list, RunFrame moves its clock through Goto, and Kill only marks
 * it and queues its slot. Recycle empties that queue later, when neither the frame pass nor a
 * callback is running, so a record stays readable while its own code is on the stack. Handles are
 * checked by slot and generation, and tweens sharing a target are chained through slot numbers in
 * which 0 ends the chain.
 */
#include "platform/tween/TweenPool.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

TweenPool& TweenPool::Get() { return Context::Get<TweenPool>(); }

TweenRecord& TweenPool::Create(bool aSequence)
{
    // Frees slots killed since the last frame so they can be reused here. Inside a callback or the
    // frame pass it does nothing, and the pool grows instead.
    Recycle();
    EnsureAttached();
    if (_slots.empty()) _slots.emplace_back();
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        // Records are held by pointer, so growing _slots from a callback leaves references to
        // running records valid.
        _slots.push_back(std::make_unique<TweenRecord>());
        _slots.back()->slot = slot;
    }
    TweenRecord& r = *_slots[slot];
    r.inUse = true;
    r.killed = false;
    r.isSequence = aSequence;
    // A sequence's ease bends its whole timeline, children included, so it begins linear and the
    // default ease goes to tweeners only.
    r.ease = aSequence ? Ease::Linear : defaultEase;
    r.createdFrame = Time::frameCount();
    r.createdOrder = ++_made;
    _active.push_back(slot);
    return r;
}

TweenRecord* TweenPool::At(std::uint32_t aSlot) const
{
    return aSlot > 0 && aSlot < _slots.size() ? _slots[aSlot].get() : nullptr;
}

TweenRecord* TweenPool::Resolve(std::uint32_t aSlot, std::uint32_t aGeneration) const
{
    // Kill raises the generation and Clear leaves it alone: a handle to slot 5, generation 2 fails
    // once that tween is killed, and still fails when slot 5 is reused at generation 3.
    TweenRecord* r = At(aSlot);
    return r && r->inUse && !r->killed && r->generation == aGeneration ? r : nullptr;
}

void TweenPool::Kill(TweenRecord& aRecord, bool aCallOnKill)
{
    if (!aRecord.inUse || aRecord.killed) return;
    // Marked before the children and OnKill run, so a nested Kill of the same record returns at
    // once and the slot is queued only once.
    aRecord.killed = true;
    ++aRecord.generation;
    _doomed.push_back(aRecord.slot);
    if (aRecord.isSequence)
        for (const auto& item : aRecord.items)
            if (item.slot)
                if (TweenRecord* child = Resolve(item.slot, item.generation)) Kill(*child, false);
    if (aCallOnKill && aRecord.onKill) aRecord.CallBack(aRecord.onKill, "tween OnKill");
}

void TweenPool::SetTarget(TweenRecord& aRecord, const EngineObject* aTarget)
{
    aRecord.target.Reset(const_cast<EngineObject*>(aTarget));
    aRecord.hasTarget = aTarget != nullptr;
    const std::uint32_t key = aRecord.target.Index();
    // The same handle index keeps its place in the chain, even if the index now names a newer
    // object; ListTweensOf compares generations.
    if (key == aRecord.listedUnder) return;
    Unlist(aRecord);
    if (key == 0) return;
    if (key >= _byTarget.size()) _byTarget.resize(key + 1, 0);
    aRecord.listedUnder = key;
    aRecord.prevOfTarget = 0;
    aRecord.nextOfTarget = _byTarget[key];
    if (aRecord.nextOfTarget) _slots[aRecord.nextOfTarget]->prevOfTarget = aRecord.slot;
    _byTarget[key] = aRecord.slot;
}

void TweenPool::Unlist(TweenRecord& aRecord)
{
    if (aRecord.listedUnder == 0) return;
    // No previous link means the record heads its chain: with 9, 4, 2 listed, removing 9 makes 4
    // the head.
    if (aRecord.prevOfTarget)
        _slots[aRecord.prevOfTarget]->nextOfTarget = aRecord.nextOfTarget;
    else
        _byTarget[aRecord.listedUnder] = aRecord.nextOfTarget;
    if (aRecord.nextOfTarget) _slots[aRecord.nextOfTarget]->prevOfTarget = aRecord.prevOfTarget;
    aRecord.listedUnder = aRecord.prevOfTarget = aRecord.nextOfTarget = 0;
}

void TweenPool::ListTweensOf(const EngineObject& aTarget, std::vector<Found>& aOut) const
{
    const std::uint32_t key = aTarget.HandleIndex();
    if (key == 0 || key >= _byTarget.size()) return;
    // A destroyed target's handle index may already name another object: the generation tells them apart.
    const std::uint32_t generation = aTarget.HandleGeneration();
    for (std::uint32_t s = _byTarget[key]; s; s = _slots[s]->nextOfTarget) {
        const TweenRecord& r = *_slots[s];
        if (r.inUse && !r.killed && !r.nested && r.hasTarget && r.target.Generation() == generation)
            aOut.push_back({r.createdOrder, r.slot, r.generation});
    }
    // Chains run newest first, so the creation order has to be restored by sorting.
    std::sort(aOut.begin(), aOut.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
}

int TweenPool::LiveCount() const
{
    int n = 0;
    for (std::size_t i = 0; i < _active.size(); ++i)
        if (LiveAt(i)) ++n;
    return n;
}

void TweenPool::RunFrame()
{
    const int frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    _running = true;
    // Tweens made during this pass are made this frame and wait for the next, so the bound never matters.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = *_slots[_active[i]];
        // Nested tweens are moved by their sequence; stepping them here too would advance them
        // twice.
        if (!r.inUse || r.killed || r.nested || r.createdFrame == frame) continue;
        if (r.TargetLost()) {
            // A tween dies with its target; one that must finish anyway finishes without touching it.
            if (r.completeIfTargetDestroyed) {
                r.complete = true;
                if (r.onComplete) r.CallBack(r.onComplete, "tween OnComplete");
                Kill(r, true);
            } else {
                Kill(r, false);
            }
            continue;
        }
        if (r.paused || r.complete) continue;
        const float dt = r.ignoreTimeScale ? real : scaled;
        if (dt <= 0.0f) continue;
        // Still waiting out its first delay: a step would only move the clock (a coin's flight spends a third
        // of its steps so).
        if (!r.started && !r.complete && r.completedLoops == 0 && r.position + dt < r.delay) {
            // With a delay of 0.5, position 0.48 and a step of 0.016 only reach 0.496, so the
            // tween waits. The next step reaches 0.512 and goes through Goto, which starts it
            // 0.012 into its motion.
            r.position += dt;
            continue;
        }
        r.Goto(r.position + dt);
        if (!r.killed && r.complete && r.autoKill) Kill(r, true);
    }
    _running = false;
    Recycle();
}

void TweenPool::Recycle()
{
    if (_running || _callDepth > 0 || _doomed.empty()) return;
    // Dead slots leave the active list before they are freed; otherwise a reused slot would be
    // listed, and stepped, twice.
    std::erase_if(_active, [this](std::uint32_t s) {
        const TweenRecord& r = *_slots[s];
        return r.killed || r.nested || !r.inUse;
    });
    for (std::uint32_t s : _doomed) {
        TweenRecord& r = *_slots[s];
        Unlist(r);
        r.Clear();
        r.inUse = false;
        r.killed = false;
        _free.push_back(s);
    }
    _doomed.clear();
}

void TweenPool::EnsureAttached()
{
    if (!_hookToken.expired()) return;
    if (Scene* s = Scene::Active()) Attach(*s);
}

void TweenPool::Attach(Scene& aScene)
{
    // A live token means the hook and so its scene still exist.
    if (!_hookToken.expired()) {
        if (_scene == &aScene) return;
        _scene->RemoveFrameHook(_hookId);
    }
    // The hook's lambda holds the lasting reference and the pool only a weak one, so the token
    // expires when the hook is destroyed.
    auto token = std::make_shared<char>('t');
    _hookToken = token;
    _scene = &aScene;
    _hookId = aScene.AddFrameHook(FramePhase::AfterUpdate, [token] { OnHook(token.get()); });
}

void TweenPool::OnHook(const void* aToken)
{
    // A hook left behind by a reset context, or replaced by a newer attach, does nothing.
    if (!Context::Has<TweenPool>()) return;
    TweenPool& pool = Get();
    if (pool._hookToken.lock().get() != aToken) return;
    pool.RunFrame();
}

std::uint32_t TweenPool::NextSeed() { return static_cast<std::uint32_t>(Random::Range(0, 0x7FFFFFFF)); }

void TweenPool::SetUpShake(TweenRecord& aRecord, TweenValue aStrength, float aVibrato, float aRandomness, bool aSnapping,
                           bool aFadeOut)
{
    aRecord.motion = TweenMotion::Shake;
    aRecord.strength = aStrength;
    aRecord.vibrato = aVibrato;
    aRecord.randomness = Mathf::Clamp(aRandomness, 0.0f, 180.0f);
    aRecord.snapping = aSnapping;
    aRecord.fadeOut = aFadeOut;
    // Progress picks the shake point, so linear keeps the points evenly spaced in time.
    aRecord.ease = Ease::Linear;
    aRecord.seed = NextSeed();
}
