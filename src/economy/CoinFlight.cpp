/*
 * Chains the tweens of one coin: burst and scale together, then a shake, then move and shrink
 * together, then the reset and the arrival callback. Each stage starts from the completion of the
 * burst or the move, and reads the owner and the coin through references that may have gone empty
 * meanwhile. The tuning is copied into the callback, so the caller's struct need not outlive the
 * call.
 */
#include "economy/CoinFlight.h"

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void CoinFlightTuning::DeclareFields(Fields& f)
{
    f.Authored("coinsScaleStart", coinsScaleStart).Authored("coinsScaleEnd", coinsScaleEnd);
    f.Authored("explodeTweenDuration", explodeTweenDuration).Authored("explodeTweenEase", explodeTweenEase);
    f.Authored("moveTweenDelay", moveTweenDelay).Authored("moveTweenDuration", moveTweenDuration);
    f.Authored("moveTweenEase", moveTweenEase).Authored("betweenCoinsInterval", betweenCoinsInterval);
}

void CoinFlight::Fly(const Component& aOwner, Image& aCoin, Vector2 aBurst, float aStartDelay, int aIndex,
                     const CoinFlightTuning& aTuning, Ref<Transform> aTarget, std::function<void()> aArrived)
{
    // Index 0 adds nothing; with the default interval of 0.06, index 3 adds 0.18 seconds.
    const float extraHold = static_cast<float>(aIndex) * aTuning.betweenCoinsInterval;
    RectTransform* rect = aCoin.gameObject().rectTransform();
    if (!rect) return;
    aCoin.gameObject().SetActive(true);
    DOScale(aCoin.transform(), aTuning.coinsScaleStart, aTuning.explodeTweenDuration)
        .SetDelay(aStartDelay)
        .SetEase(aTuning.explodeTweenEase);
    Ref<Component> owner(const_cast<Component&>(aOwner));
    Ref<Image> coinRef(aCoin);
    DOAnchorPos(*rect, aBurst, aTuning.explodeTweenDuration)
        .SetDelay(aStartDelay)
        .SetEase(aTuning.explodeTweenEase)
        .OnComplete([owner, coinRef, extraHold, aTuning, aTarget, arrived = std::move(aArrived)] {
            Image* c = coinRef.Get();
            if (!owner || !c) return;
            RectTransform* r = c->gameObject().rectTransform();
            // One value times both the shake and the delay of the flight, so the coin leaves as
            // the shake ends. With the defaults, index 3 holds for 0.5 + 0.18 = 0.68 seconds.
            const float hold = aTuning.moveTweenDelay + extraHold;
            DOShakeAnchorPos(*r, hold, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, false, false);
            Transform* target = aTarget.Get();
            // Read once, as the burst ends: a target that moves later is not followed. Without a
            // target the coin stays in place and the callback still comes.
            const Vector3 to = target ? target->position() : c->transform().position();
            DOScale(c->transform(), aTuning.coinsScaleEnd, aTuning.moveTweenDuration).SetDelay(hold).SetEase(aTuning.moveTweenEase);
            DOMove(c->transform(), to, aTuning.moveTweenDuration)
                .SetDelay(hold)
                .SetEase(aTuning.moveTweenEase)
                .OnComplete([owner, coinRef, arrived] {
                    if (Image* home = coinRef.Get()) {
                        home->gameObject().SetActive(false);
                        // Undoes the shrinking, so the next burst starts from full size.
                        home->transform().SetLocalScale(Vector3::one);
                        home->transform().SetLocalPosition(Vector3::zero);
                    }
                    if (owner && arrived) arrived();
                });
        });
}
