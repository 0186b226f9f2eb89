#pragma once
// The wait after each use of a consumable: a persisted wall-clock timer ("timer_" + id), the theme's timer
// overlay over the button counting it down and a greyed icon, and no taps on the button until it is over.
// A wait still running from an earlier run of the app is shown and kept the same way.
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class ConsumableMaster;
class Image;
class ItemOverlay;
class RectTransform;

class ConsumableCooldown final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool coolingDown() const { return _coolingDown; }
    float cooldown() const { return _cooldown; }
    // Seconds left as the timer last reported them (0 when ready).
    float remaining() const { return _remaining; }
    ItemOverlay* overlay() const;

    Ref<Image> iconImage;
    Color cooldownColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Where the overlay goes (its rectangle, and its place among the button's parts); the button itself when unset.
    Ref<RectTransform> overlayParent;

private:
    Routine StartUpCheck();
    void OnConsumableUsed();
    void OnTimerUpdate(const std::string& aName, float aRemaining);
    void OnTimerComplete(const std::string& aName);
    void ShowTimerVisuals();
    void Completed();
    void SetTapsAccepted(bool aAccepted);

    Ref<ConsumableMaster> _master;
    Ref<Image> _buttonImage;
    Ref<ItemOverlay> _overlay;
    std::string _timerName;
    float _cooldown = 0.0f;
    float _remaining = 0.0f;
    bool _coolingDown = false;
    // Each drops its connection with this component.
    Subscription _subEventConsumableUsed;
    Subscription _subOnComplete;
    Subscription _subOnUpdate;
};
