/*
 * Fills a pool of coin images once, then plays a payout with them. Awake copies the icon, Init
 * stores the target and the landing callback, and Claim starts the countdown of the amount and one
 * flight per copy. Init has to come before Claim, because each flight is handed the target held at
 * that moment.
 */
#include "economy/RewardCoin.h"

#include <charconv>

#include "economy/CoinFlight.h"
#include "platform/Instantiate.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/DOVirtual.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void RewardCoin::DeclareFields(Fields& f)
{
    f.Authored("coinsCount", coinsCount).Authored("coinIcon", coinIcon).Authored("amountText", amountText);
    f.Authored("textTweenEase", textTweenEase).Authored("explodeRadius", explodeRadius);
    flight.DeclareFields(f);
}

void RewardCoin::Awake()
{
    Image* icon = coinIcon.Get();
    if (!icon) return;
    SceneObject* parent = icon->gameObject().parent();
    for (int i = 0; i < coinsCount; ++i) {
        SceneObject& copy = Instantiate(icon->gameObject(), parent);
        copy.SetActive(false);
        _coins.emplace_back(copy.GetComponent<Image>());
    }
}

void RewardCoin::Init(Transform* aCoinsTarget, std::function<void()> aCoinReachedCallback)
{
    _coinTarget = Ref<Transform>(aCoinsTarget);
    _coinTargetReached = std::move(aCoinReachedCallback);
}

void RewardCoin::Claim(float aStartDelay)
{
    if (Text* label = amountText.Get()) {
        // The balance is read back from the label itself. Only leading digits count, and text that
        // starts with none leaves it at 0, which show turns into an empty label.
        int balance = 0;
        const std::string& t = label->text;
        std::from_chars(t.data(), t.data() + t.size(), balance);
        Ref<Text> text(label);
        auto show = [text](int aValue) {
            if (Text* l = text.Get()) l->SetText(aValue > 0 ? std::to_string(aValue) : std::string());
        };
        show(balance);
        DOVirtual::Int(balance, 0, 2.0f, show).SetDelay(aStartDelay).SetEase(textTweenEase).SetTarget(label);
    }
    for (int i = 0; i < static_cast<int>(_coins.size()); ++i) Fly(i, aStartDelay);
}

void RewardCoin::Fly(int aIndex, float aStartDelay)
{
    Image* coin = _coins[static_cast<std::size_t>(aIndex)].Get();
    if (!coin) return;
    Ref<RewardCoin> self(this);
    // Multiplying by the radius scatters coins over the whole disc, up to 180 units out by
    // default. The callback looks the component up again on landing, since it may be gone by then.
    CoinFlight::Fly(*this, *coin, Random::insideUnitCircle() * explodeRadius, aStartDelay, aIndex, flight, _coinTarget, [self] {
                        if (RewardCoin* owner = self.Get(); owner && owner->_coinTargetReached) owner->_coinTargetReached();
                    });
}
