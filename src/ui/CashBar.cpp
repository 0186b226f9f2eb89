/*
 * Moves the shown number toward the target by a share of the remaining gap each frame, so it
 * starts fast and slows down until it snaps onto the target and stops.
 */
#include "ui/CashBar.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "platform/Text.h"

void CashBar::DeclareFields(Fields& aFields) { aFields.Authored("label", label).Authored("animateSpeed", animateSpeed); }

void CashBar::SetValueAnimated(float aValue)
{
    // Compares with the target, not the shown number, so repeating a target leaves a running glide
    // alone.
    if (std::fabs(aValue - _currentValue) <= 0.00001f) return;
    _currentValue = aValue;
    _isAnimate = true;
}

void CashBar::SetValue(float aValue)
{
    _currentValue = aValue;
    _displayValue = aValue;
    _isAnimate = false;
    ShowNumber();
}

void CashBar::Show(bool aVisible)
{
    if (Text* text = label.Get()) text->gameObject().SetActive(aVisible);
}

void CashBar::Update()
{
    if (!_isAnimate) return;
    const float t = animateSpeed * Time::deltaTime();
    // With speed 5 and a frame of 0.02 s, t is 0.1: from 0 toward 100 the value goes to 10, then
    // 19.
    _displayValue = _displayValue * (1.0f - t) + _currentValue * t;
    // Closer than half a unit to a whole target, the rounded number already reads the same, so the
    // jump is not seen.
    if (std::fabs(_displayValue - _currentValue) < 0.5f) {
        _displayValue = _currentValue;
        _isAnimate = false;
    }
    ShowNumber();
}

void CashBar::ShowNumber()
{
    if (Text* text = label.Get()) text->SetText(ToText(static_cast<long long>(std::llround(_displayValue))));
}
