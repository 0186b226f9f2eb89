#pragma once
// Checked handle to a running tween (a tweener or a sequence). Copyable and cheap; every call resolves the
// handle first, so a handle to a finished or killed tween is harmless: setters do nothing and queries report
// an inactive tween. Setters return the handle so a tween is set up in one chained expression.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/tween/TweenPool.h"

template <class Self>
class TweenOps {
public:
    using Callback = TweenCallback;

    Self& SetDelay(float aSeconds)
    {
        if (auto* r = Record()) r->delay = aSeconds > 0.0f ? aSeconds : 0.0f;
        return Me();
    }
    // aLoops -1 loops for ever; 0 counts as 1.
    Self& SetLoops(int aLoops, LoopType aLoopType = LoopType::Restart)
    {
        if (auto* r = Record()) {
            r->loops = aLoops < 0 ? -1 : (aLoops == 0 ? 1 : aLoops);
            r->loopType = aLoopType;
        }
        return Me();
    }
    Self& SetEase(Ease aEase)
    {
        if (auto* r = Record()) {
            r->ease = aEase == Ease::Unset ? TweenPool::Get().defaultEase : aEase;
            r->useCurve = false;
        }
        return Me();
    }
    // A custom curve over 0..1 in place of a named ease.
    Self& SetEase(const AnimationCurve& aCurve)
    {
        if (auto* r = Record()) {
            r->curve.keys.assign(aCurve.keys.begin(), aCurve.keys.end());
            r->useCurve = true;
        }
        return Me();
    }
    // True: real time, unaffected by the time scale (keeps running at scale 0). False: game time.
    Self& SetUpdate(bool aIgnoreTimeScale)
    {
        if (auto* r = Record()) r->ignoreTimeScale = aIgnoreTimeScale;
        return Me();
    }
    Self& SetId(std::string_view aId)
    {
        if (auto* r = Record()) r->id.assign(aId.data(), aId.size());
        return Me();
    }
    // The object the tween belongs to: it dies with it, and Tweens::Kill(target) finds it.
    Self& SetTarget(const EngineObject* aTarget)
    {
        if (auto* r = Record()) TweenPool::Get().SetTarget(*r, aTarget);
        return Me();
    }
    // False keeps a finished tween alive (it can be restarted) until it is killed.
    Self& SetAutoKill(bool aAutoKill)
    {
        if (auto* r = Record()) r->autoKill = aAutoKill;
        return Me();
    }
    // When the target is destroyed the tween completes (OnComplete runs, the target is left alone) instead of
    // dying silently.
    Self& SetCompleteIfTargetDestroyed(bool aComplete = true)
    {
        if (auto* r = Record()) r->completeIfTargetDestroyed = aComplete;
        return Me();
    }
    // The end value is an offset from the value the tween starts from.
    Self& SetRelative(bool aRelative = true)
    {
        if (auto* r = Record()) r->relative = aRelative;
        return Me();
    }

    Self& OnStart(Callback aCallback) { return Set(&TweenRecord::onStart, std::move(aCallback)); }
    // After every step that applied a value.
    Self& OnUpdate(Callback aCallback) { return Set(&TweenRecord::onUpdate, std::move(aCallback)); }
    // At the end of every loop.
    Self& OnStepComplete(Callback aCallback) { return Set(&TweenRecord::onStepComplete, std::move(aCallback)); }
    Self& OnComplete(Callback aCallback) { return Set(&TweenRecord::onComplete, std::move(aCallback)); }
    // When killed for any reason but the target's destruction (completion with auto-kill included).
    Self& OnKill(Callback aCallback) { return Set(&TweenRecord::onKill, std::move(aCallback)); }

    // With aComplete the tween first jumps to its end and runs OnComplete.
    void Kill(bool aComplete = false) const
    {
        TweenRecord* r = Record();
        if (!r) return;
        if (aComplete) r->Complete();
        if (!r->killed) TweenPool::Get().Kill(*r, true);
    }
    // To the end value (an endless tween: the end of its current loop), OnComplete, then killed unless it
    // does not auto-kill.
    void Complete() const
    {
        TweenRecord* r = Record();
        if (!r || r->nested) return;
        r->Complete();
        if (!r->killed && r->autoKill) TweenPool::Get().Kill(*r, true);
    }
    void Pause() const
    {
        if (auto* r = Record()) r->paused = true;
    }
    void Play() const
    {
        if (auto* r = Record()) r->paused = false;
    }
    void TogglePause() const
    {
        if (auto* r = Record()) r->paused = !r->paused;
    }
    // Back to the start values and playing from the start, delay included.
    void Restart() const
    {
        if (auto* r = Record()) {
            r->Rewind();
            r->paused = false;
        }
    }
    // Moves to aSeconds from the start (delay included) and applies the value there.
    void Goto(float aSeconds) const
    {
        if (auto* r = Record(); r && !r->nested) r->Goto(aSeconds < 0.0f ? 0.0 : aSeconds);
    }

    bool IsActive() const { return Record() != nullptr; }
    bool IsPlaying() const
    {
        const TweenRecord* r = Record();
        return r && !r->paused && !r->complete;
    }
    bool IsComplete() const
    {
        const TweenRecord* r = Record();
        return r && r->complete;
    }
    float ElapsedPercentage(bool aIncludeLoops = true) const
    {
        const TweenRecord* r = Record();
        return r ? r->ElapsedPercentage(aIncludeLoops) : 0.0f;
    }
    // Seconds of one loop, or of all loops (an endless tween counts one).
    float Duration(bool aIncludeLoops = true) const
    {
        const TweenRecord* r = Record();
        if (!r) return 0.0f;
        const float one = r->isSequence ? r->sequenceDuration : r->duration;
        return aIncludeLoops ? one * static_cast<float>(r->EffectiveLoops()) : one;
    }
    float Delay() const
    {
        const TweenRecord* r = Record();
        return r ? r->delay : 0.0f;
    }
    int Loops() const
    {
        const TweenRecord* r = Record();
        return r ? r->loops : 0;
    }
    int CompletedLoops() const
    {
        const TweenRecord* r = Record();
        return r ? r->completedLoops : 0;
    }

    explicit operator bool() const { return IsActive(); }
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

    // Engine use: the live record, or null.
    TweenRecord* Record() const { return TweenPool::Get().Resolve(_slot, _generation); }

protected:
    TweenOps() = default;
    explicit TweenOps(const TweenRecord& aRecord) : _slot(aRecord.slot), _generation(aRecord.generation) {}
    TweenOps(std::uint32_t aSlot, std::uint32_t aGeneration) : _slot(aSlot), _generation(aGeneration) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Set(TweenRecord::Callback TweenRecord::*aMember, Callback aCallback)
    {
        if (auto* r = Record()) r->*aMember = std::move(aCallback);
        return Me();
    }
};

class Tween : public TweenOps<Tween> {
public:
    Tween() = default;
    explicit Tween(const TweenRecord& aRecord) : TweenOps(aRecord) {}
    template <class Other>
    Tween(const TweenOps<Other>& aOther) : TweenOps(aOther.Slot(), aOther.Generation())
    {
    }

    friend bool operator==(const Tween& a, const Tween& b)
    {
        return a._slot == b._slot && a._generation == b._generation;
    }
};
