/*
 * Runs the recharge cycle of one container. Initialisation takes the limits and cooldown from the
 * chain, each use spends a charge and starts the timer if none runs, and timer events give charges
 * back and move the overlay. The charge count itself lives in the Item; this component keeps the
 * limits and the last known progress. Item events and the shared timer events are connected only
 * while the component is enabled.
 */
#include "board/ItemCharges.h"

#include <algorithm>

#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/VisualTheme.h"
#include "board/theme/ItemOverlay.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "persistence/SaveableTimer.h"
#include "platform/Instantiate.h"
#include "util/MoneyMath.h"

void ItemCharges::Awake() { _item = GetComponent<Item>(); }

ItemOverlay* ItemCharges::timerOverlay() const { return _timerOverlay.Get(); }

void ItemCharges::OnEnable()
{
    if (Item* item = _item.Get()) {
        _subEventInitialize = item->EventInitialize.Connect(this, &ItemCharges::OnInitialize);
        _subEventContainerUsed = item->EventContainerUsed.Connect(this, &ItemCharges::OnContainerUsed);
    }
    _subOnComplete = SaveableTimer::OnComplete().Connect(this, &ItemCharges::OnTimerComplete);
    _subOnUpdate = SaveableTimer::OnUpdate().Connect(this, &ItemCharges::OnTimerUpdate);
}

void ItemCharges::OnDisable()
{
    _subEventInitialize.Reset();
    _subEventContainerUsed.Reset();
    _subOnComplete.Reset();
    _subOnUpdate.Reset();
}

void ItemCharges::Start()
{
    // Covers an initialisation that came before Start, when OnInitialize leaves the timer alone.
    // Later initialisations start it themselves.
    if (_initialized) TryStartTimer();
}

std::string ItemCharges::timerName() const
{
    const Item* item = _item.Get();
    return "timer_" + (item ? item->id() : std::string());
}

void ItemCharges::OnInitialize()
{
    Item* item = _item.Get();
    if (!item || !item->chain) return;
    if (!item->chain->isContainer) {
        Destroy(*this);
        return;
    }
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    const int ratio = settings ? settings->maxChargeCountRatio : 3;
    // A chain without a charge rule answers -1, which becomes 0 here.
    _minCharges = std::max(0, item->chain->GetContainerMinCharges(item->level));
    // Multiplied in 64 bits and then clamped, so a large minimum cannot overflow int. A minimum of
    // 5 with the fallback ratio 3 gives a maximum of 15.
    const long long max = static_cast<long long>(_minCharges) * ratio;
    _maxCharges = std::max(0, MoneyMath::Clamp(max));
    _cooldown = static_cast<float>(item->chain->GetCooldown(item->level));
    // Must come before TryStartTimer, which compares the item's charges with the maximum.
    item->SetCharges(_minCharges);
    _initialized = true;
    if (HasStarted()) TryStartTimer();
    if (item->charges() == 0) {
        ShowTimerOverlay();
    } else if (ItemOverlay* overlay = _timerOverlay.Get(); overlay && overlay->IsVisible()) {
        overlay->Hide(false, nullptr);  // refilled: nothing to wait for
    }
}

void ItemCharges::TryStartTimer()
{
    Item* item = _item.Get();
    // The cooldown is -1 when the chain has no cooldown rule, so such a container never starts a
    // timer.
    if (!item || !item->isContainer() || _cooldown <= 0.0f) return;
    const std::string name = timerName();
    // A timer already running is left alone; otherwise each further charge spent would start the
    // wait again from the full cooldown.
    if (item->charges() < _maxCharges && !SaveableTimer::IsActiveTimer(name)) {
        _progress = 1.0f;
        SaveableTimer::StartTimer(name, _cooldown, true);
        if (ItemOverlay* overlay = _timerOverlay.Get(); overlay && overlay->IsVisible()) overlay->UpdateProgress(_progress);
    }
}

void ItemCharges::OnContainerUsed()
{
    Item* item = _item.Get();
    if (!item) return;
    item->SetCharges(std::max(0, item->charges() - 1));
    // The timer first, so the overlay opens on the progress of the wait that is starting.
    TryStartTimer();
    if (item->charges() == 0) ShowTimerOverlay();
}

void ItemCharges::ShowTimerOverlay()
{
    const Item* item = _item.Get();
    if (!item || !item->isContainer()) return;
    // The overlay is created on first need and reused afterwards. Without a theme or a timer
    // prototype the container works on without one.
    if (!_timerOverlay) {
        const VisualTheme* theme = VisualTheme::Active();
        const ItemOverlay* prototype = theme ? theme->GetOverlay(OverlayName::Timer) : nullptr;
        if (!prototype) return;
        _timerOverlay = &Instantiate(*prototype, &gameObject());
    }
    _timerOverlay->Show(false);
    _timerOverlay->UpdateProgress(_progress);
}

void ItemCharges::OnTimerComplete(const std::string& aName)
{
    Item* item = _item.Get();
    // Completions of other timers arrive here too, so the name picks out this item's own.
    if (!item || aName != timerName()) return;
    // With a minimum of 5 and a maximum of 15, 4 charges become 9 and the looped timer runs on; 12
    // would become 17, so the count is held at 15 and the timer stops.
    const long long next = static_cast<long long>(item->charges()) + _minCharges;
    if (next >= _maxCharges) {
        item->SetCharges(_maxCharges);
        SaveableTimer::StopTimer(aName);
        _progress = 0.0f;
    } else {
        item->SetCharges(static_cast<int>(next));
    }
    if (ItemOverlay* overlay = _timerOverlay.Get()) overlay->Hide(false, nullptr);
}

void ItemCharges::OnTimerUpdate(const std::string& aName, float aRemaining)
{
    // The cooldown check also keeps the division below from dividing by zero.
    if (aName != timerName() || _cooldown <= 0.0f) return;
    _progress = aRemaining / _cooldown;
    if (ItemOverlay* overlay = _timerOverlay.Get(); overlay && overlay->IsVisible()) overlay->UpdateProgress(_progress);
}
