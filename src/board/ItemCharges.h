#pragma once
// A container's charges: refilled to the chain's minimum on every initialisation, one spent per spawn, and
// the minimum given back each time the looped wall-clock timer "timer_" + id completes, up to the maximum.
// While it waits with no charge left it shows the theme's timer overlay with the recharge progress.
// Removes itself from items of chains that are not containers.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Item;
class ItemOverlay;

class ItemCharges final : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    int minCharges() const { return _minCharges; }
    int maxCharges() const { return _maxCharges; }
    float cooldown() const { return _cooldown; }
    // Remaining seconds / cooldown while the container waits for charges (1 just after a charge is spent).
    float progress() const { return _progress; }
    std::string timerName() const;
    ItemOverlay* timerOverlay() const;

private:
    void OnInitialize();
    void OnContainerUsed();
    void OnTimerComplete(const std::string& aName);
    void OnTimerUpdate(const std::string& aName, float aRemaining);
    void TryStartTimer();
    void ShowTimerOverlay();

    Ref<Item> _item;
    Ref<ItemOverlay> _timerOverlay;
    int _minCharges = 0;
    int _maxCharges = 0;
    float _cooldown = 0.0f;
    float _progress = 0.0f;
    bool _initialized = false;
    // Each drops its connection with this component.
    Subscription _subEventContainerUsed;
    Subscription _subEventInitialize;
    Subscription _subOnComplete;
    Subscription _subOnUpdate;
};
