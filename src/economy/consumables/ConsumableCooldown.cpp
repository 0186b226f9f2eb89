/*
 * Blocks a consumable's button while its saved timer runs and shows the time left. Using the
 * consumable starts the timer, update events move the overlay, and the completion event leads to
 * Completed, which undoes it all. On enable, a check at the end of the frame brings the button in
 * line with a timer that is already running. The timer service does the timing; this class only
 * mirrors it, matching events by timer name.
 */
#include "economy/consumables/ConsumableCooldown.h"

#include <algorithm>

#include "board/VisualTheme.h"
#include "board/theme/ItemOverlay.h"
#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableMaster.h"
#include "persistence/SaveableTimer.h"
#include "platform/Instantiate.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ConsumableCooldown::DeclareFields(Fields& aFields)
{
    aFields.Authored("iconImage", iconImage)
        .Authored("cooldownColor", cooldownColor)
        .Authored("overlayParent", overlayParent)
        .RunTime("_cooldown", _cooldown)
        .RunTime("_remaining", _remaining)
        .RunTime("_coolingDown", _coolingDown);
}

void ConsumableCooldown::Awake()
{
    _master = GetComponent<ConsumableMaster>();
    _buttonImage = GetComponent<Image>();
    if (const ConsumableMaster* master = _master.Get()) {
        _timerName = master->timerName();
        if (master->consumableData) _cooldown = master->consumableData->cooldown;
    }
}

ItemOverlay* ConsumableCooldown::overlay() const { return _overlay.Get(); }

void ConsumableCooldown::OnEnable()
{
    StartRoutine(StartUpCheck());
    if (ConsumableMaster* master = _master.Get())
        _subEventConsumableUsed = master->EventConsumableUsed.Connect(this, &ConsumableCooldown::OnConsumableUsed);
    // These events are raised for all timers, which is why both handlers compare the name first.
    _subOnComplete = SaveableTimer::OnComplete().Connect(this, &ConsumableCooldown::OnTimerComplete);
    _subOnUpdate = SaveableTimer::OnUpdate().Connect(this, &ConsumableCooldown::OnTimerUpdate);
}

void ConsumableCooldown::OnDisable()
{
    _subEventConsumableUsed.Reset();
    _subOnComplete.Reset();
    _subOnUpdate.Reset();
}

// By the end of the first frame the timer service has loaded the saved timers and reported the time left.
Routine ConsumableCooldown::StartUpCheck()
{
    co_yield WaitEndOfFrame{};
    if (!SaveableTimer::Initialized()) co_return;
    // With no timer running, Completed puts the button in its ready state. It also raises the
    // cooldown-completed event, so listeners hear it here even if nothing was cooling down.
    if (!SaveableTimer::IsActiveTimer(_timerName)) {
        Completed();
        co_return;
    }
    // Left running when the app closed: the button waits it out, visibly, as if just used.
    if (!_coolingDown) {
        // Reached only when the consumable was not used during the wait; in that case
        // OnConsumableUsed has already set all of this.
        _coolingDown = true;
        ShowTimerVisuals();
        SetTapsAccepted(false);
    }
}

void ConsumableCooldown::OnConsumableUsed()
{
    // Looped, and stopped at its first completion: a timer that ran out while the app was closed still
    // completes once on the next start.
    SaveableTimer::StartTimer(_timerName, _cooldown, true);
    _coolingDown = true;
    // Set by hand so that the overlay starts full, without waiting for the first timer update.
    _remaining = _cooldown;
    ShowTimerVisuals();
    SetTapsAccepted(false);
}

void ConsumableCooldown::ShowTimerVisuals()
{
    // The overlay is made on first need and kept for later cooldowns, which only show and hide it.
    // Without a theme or prototype the button still works, with just the icon tint.
    if (!_overlay) {
        const VisualTheme* theme = VisualTheme::Active();
        const ItemOverlay* prototype = theme ? theme->GetOverlay(OverlayName::Timer) : nullptr;
        if (prototype) {
            RectTransform* parent = overlayParent.Get();
            _overlay = &Instantiate(*prototype, parent ? &parent->gameObject() : &gameObject());
        }
    }
    if (ItemOverlay* overlay = _overlay.Get()) {
        overlay->Show(false);
        // Progress is the fraction left: 12 of 30 seconds gives 0.4. A cooldown of zero gives 0
        // instead of dividing by zero.
        overlay->UpdateProgress(_cooldown > 0.0f ? std::clamp(_remaining / _cooldown, 0.0f, 1.0f) : 0.0f);
    }
    if (Image* icon = iconImage.Get()) icon->color = cooldownColor;
}

void ConsumableCooldown::OnTimerUpdate(const std::string& aName, float aRemaining)
{
    if (aName != _timerName) return;
    _remaining = std::max(0.0f, aRemaining);
    ItemOverlay* overlay = _overlay.Get();
    if (overlay && overlay->IsVisible() && _cooldown > 0.0f) overlay->UpdateProgress(std::clamp(_remaining / _cooldown, 0.0f, 1.0f));
}

void ConsumableCooldown::OnTimerComplete(const std::string& aName)
{
    if (aName == _timerName) Completed();
}

void ConsumableCooldown::Completed()
{
    SetTapsAccepted(true);
    // The timer was started looped, so it has to be stopped here or it would run again.
    SaveableTimer::StopTimer(_timerName);
    _coolingDown = false;
    _remaining = 0.0f;
    if (ItemOverlay* overlay = _overlay.Get()) overlay->Hide(false, nullptr);
    if (Image* icon = iconImage.Get()) icon->color = Color::white;
    // Raised last, so listeners find the button already accepting taps and the cooldown state
    // cleared.
    if (ConsumableMaster* master = _master.Get()) master->CallEventCooldownCompleted();
}

void ConsumableCooldown::SetTapsAccepted(bool aAccepted)
{
    // Only the hit test is switched; the image stays visible while taps pass it by.
    if (Image* image = _buttonImage.Get()) image->raycastTarget = aAccepted;
}
