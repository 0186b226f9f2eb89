/*
 * Turns the static calls into walks over the pool's records: a matcher picks them, an action
 * changes them, and the number picked is the result; plain queries pass an action that does
 * nothing. Calls about one target go through ForTarget, those by id alone or over everything
 * through ForMatching. An action can run callbacks that kill or create tweens, so both walks fetch
 * each record afresh just before using it.
 */
#include "platform/tween/Tweens.h"

#include "platform/Scene.h"

namespace {
// Compares handle index and generation, so a record whose target had the same index but another
// generation does not match.
bool IsTargetOf(const TweenRecord& aRecord, const EngineObject* aTarget)
{
    return aTarget && aRecord.hasTarget && aRecord.target.Index() == aTarget->HandleIndex() &&
           aRecord.target.Generation() == aTarget->HandleGeneration();
}

// Complete can run callbacks that kill this very tween, so killed is tested again afterwards to
// avoid a second Kill.
void KillRecord(TweenRecord& aRecord, bool aComplete)
{
    if (aComplete) aRecord.Complete();
    if (!aRecord.killed) TweenPool::Get().Kill(aRecord, true);
}
} // namespace

template <class Match, class Act>
int Tweens::ForMatching(Match&& aMatch, Act&& aAct)
{
    TweenPool& pool = TweenPool::Get();
    // Completion callbacks may start new tweens; those are not part of this call.
    const std::size_t count = pool.ActiveCount();
    int n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Null marks a position with no live tween; it is skipped and not counted.
        TweenRecord* r = pool.LiveAt(i);
        if (!r || !aMatch(*r)) continue;
        ++n;
        aAct(*r);
    }
    return n;
}

template <class Match, class Act>
int Tweens::ForTarget(const EngineObject* aTarget, Match&& aMatch, Act&& aAct)
{
    if (!aTarget) return 0;
    TweenPool& pool = TweenPool::Get();
    // Taken before acting, as ForMatching bounds its walk: tweens made by callbacks are not part of this call.
    ScratchBuffer<TweenPool::Found> found(pool.foundScratch);
    pool.ListTweensOf(*aTarget, *found);
    int n = 0;
    for (const TweenPool::Found& f : *found) {
        // Records are recycled, so the slot alone does not identify a tween: its generation must
        // still be the listed one. The nested test drops a tween that a callback has meanwhile put
        // into a sequence.
        TweenRecord* r = pool.At(f.slot);
        // A callback of an earlier one may have killed or changed it.
        if (!r || r->generation != f.generation || !r->inUse || r->killed || r->nested || !IsTargetOf(*r, aTarget) ||
            !aMatch(*r))
            continue;
        ++n;
        aAct(*r);
    }
    return n;
}

void Tweens::Attach(Scene& aScene) { TweenPool::Get().Attach(aScene); }

Sequence Tweens::CreateSequence() { return Sequence(TweenPool::Get().Create(true)); }

TweenRecord& Tweens::NewTweener(TweenPlug aPlug, const EngineObject* aTarget, const TweenValue& aEnd, float aDuration)
{
    TweenRecord& r = TweenPool::Get().Create(false);
    r.plug = aPlug;
    r.end = aEnd;
    // Written so that a NaN duration, which fails the comparison, becomes 0 just as a negative one
    // does.
    r.duration = aDuration > 0.0f ? aDuration : 0.0f;
    // Set through the pool because ForTarget finds tweens by the pool's list for the target.
    // Without a target, as for Custom tweens, only the calls by id or over everything can reach
    // the tween.
    if (aTarget) TweenPool::Get().SetTarget(r, aTarget);
    return r;
}

int Tweens::Kill(const EngineObject* aTarget, bool aComplete)
{
    return ForTarget(aTarget, [](const TweenRecord&) { return true; },
                       [&](TweenRecord& r) { KillRecord(r, aComplete); });
}

int Tweens::Kill(const EngineObject* aTarget, std::string_view aId, bool aComplete)
{
    return ForTarget(aTarget, [&](const TweenRecord& r) { return r.id == aId; },
                       [&](TweenRecord& r) { KillRecord(r, aComplete); });
}

int Tweens::KillById(std::string_view aId, bool aComplete)
{
    return ForMatching([&](const TweenRecord& r) { return r.id == aId; },
                       [&](TweenRecord& r) { KillRecord(r, aComplete); });
}

int Tweens::KillAll(bool aComplete)
{
    return ForMatching([](const TweenRecord&) { return true; }, [&](TweenRecord& r) { KillRecord(r, aComplete); });
}

int Tweens::Complete(const EngineObject* aTarget)
{
    // Tweens already complete are neither counted nor completed a second time.
    return ForTarget(aTarget, [&](const TweenRecord& r) { return !r.complete; },
                       [](TweenRecord& r) {
                           r.Complete();
                           // With autoKill off the finished tween stays in the pool and still
                           // counts in TweensOf, but no longer in IsTweening.
                           if (!r.killed && r.autoKill) TweenPool::Get().Kill(r, true);
                       });
}

int Tweens::Pause(const EngineObject* aTarget)
{
    // Skips those already paused, so the result is the number that changed state.
    return ForTarget(aTarget, [&](const TweenRecord& r) { return !r.paused; },
                       [](TweenRecord& r) { r.paused = true; });
}

int Tweens::Play(const EngineObject* aTarget)
{
    // Only lifts the pause: position is untouched, and a completed tween does not start over.
    return ForTarget(aTarget, [&](const TweenRecord& r) { return r.paused; },
                       [](TweenRecord& r) { r.paused = false; });
}

bool Tweens::IsTweening(const EngineObject* aTarget, bool aAlsoPaused)
{
    return ForTarget(aTarget,
               [&](const TweenRecord& r) {
                   return !r.complete && (aAlsoPaused || !r.paused);
               },
               [](TweenRecord&) {}) > 0;
}

bool Tweens::IsTweening(const EngineObject* aTarget, std::string_view aId, bool aAlsoPaused)
{
    return ForTarget(aTarget,
               [&](const TweenRecord& r) {
                   return r.id == aId && !r.complete && (aAlsoPaused || !r.paused);
               },
               [](TweenRecord&) {}) > 0;
}

int Tweens::TotalActiveTweens() { return TweenPool::Get().LiveCount(); }

int Tweens::TotalPlayingTweens()
{
    // Walks the active list on each call, as no running count of playing tweens is used here.
    return ForMatching([](const TweenRecord& r) { return !r.paused && !r.complete; }, [](TweenRecord&) {});
}

int Tweens::TweensOf(const EngineObject* aTarget)
{
    return ForTarget(aTarget, [](const TweenRecord&) { return true; }, [](TweenRecord&) {});
}

int Tweens::PooledTweens() { return TweenPool::Get().PooledCount(); }

// Unset cannot stand as the default, so it selects OutQuad, the ease a blank record has.
void Tweens::SetDefaultEase(Ease aEase) { TweenPool::Get().defaultEase = aEase == Ease::Unset ? Ease::OutQuad : aEase; }

Ease Tweens::DefaultEase() { return TweenPool::Get().defaultEase; }

