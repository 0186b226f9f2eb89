#pragma once
// The tween engine's front: makes tweens, kills and queries them by target or id, and runs them. Tweens run
// once per frame in the scene's after-update phase: the first tween made attaches the engine to the active
// scene (Attach picks another). A tween takes its first step on the frame after the one it was made in.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"

class Scene;

class Tweens {
public:
    static void Attach(Scene& aScene);

    // Tweens any value through a getter and a setter; the getter is read once, when the tween starts.
    template <class T>
    static Tweener To(std::function<T()> aGetter, std::function<void(T)> aSetter, const T& aEnd, float aDuration)
    {
        TweenRecord& r = NewTweener(TweenPlug::Custom, nullptr, TweenTraits<T>::To(aEnd), aDuration);
        r.getter = [g = std::move(aGetter)] { return g ? TweenTraits<T>::To(g()) : TweenValue{}; };
        r.setter = [s = std::move(aSetter)](const TweenValue& aV) {
            if (s) s(TweenTraits<T>::From(aV));
        };
        return Tweener(r);
    }
    // A value that goes from aFrom to aTo, handed to aOnValue on every step; nothing is read.
    template <class T>
    static Tweener FromTo(const T& aFrom, const T& aTo, float aDuration, std::function<void(T)> aOnValue)
    {
        TweenRecord& r = NewTweener(TweenPlug::Custom, nullptr, TweenTraits<T>::To(aTo), aDuration);
        r.start = TweenTraits<T>::To(aFrom);
        r.change = r.end - r.start;
        r.fromSet = true;
        r.setter = [s = std::move(aOnValue)](const TweenValue& aV) {
            if (s) s(TweenTraits<T>::From(aV));
        };
        return Tweener(r);
    }
    static Sequence CreateSequence();

    // Engine use: a tweener of a built-in kind, its record ready to be set up.
    static TweenRecord& NewTweener(TweenPlug aPlug, const EngineObject* aTarget, const TweenValue& aEnd, float aDuration);

    // Each returns how many tweens it touched. Tweens inside sequences belong to their sequence and are not
    // found by target or id.
    static int Kill(const EngineObject* aTarget, bool aComplete = false);
    static int Kill(const EngineObject* aTarget, std::string_view aId, bool aComplete = false);
    static int KillById(std::string_view aId, bool aComplete = false);
    static int KillAll(bool aComplete = false);
    static int Complete(const EngineObject* aTarget);
    static int Pause(const EngineObject* aTarget);
    static int Play(const EngineObject* aTarget);

    // With aAlsoPaused false only tweens that are playing count.
    static bool IsTweening(const EngineObject* aTarget, bool aAlsoPaused = false);
    static bool IsTweening(const EngineObject* aTarget, std::string_view aId, bool aAlsoPaused = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    static int TweensOf(const EngineObject* aTarget);
    // Records the pool holds, live or idle (it never shrinks).
    static int PooledTweens();

    static void SetDefaultEase(Ease aEase);
    static Ease DefaultEase();

private:
    template <class Match, class Act>
    static int ForMatching(Match&& aMatch, Act&& aAct);
    // The same over the tweens of one target only.
    template <class Match, class Act>
    static int ForTarget(const EngineObject* aTarget, Match&& aMatch, Act&& aAct);
};
