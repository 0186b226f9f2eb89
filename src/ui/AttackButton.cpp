/*
 * Keeps two facts apart, whether a finger is down and whether the button is active, and raises
 * press and release events from their combination. Pointer events change the first and SetIsActive
 * the second.
 */
#include "ui/AttackButton.h"

#include "platform/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/widgets/ButtonEffects.h"

void AttackButton::DeclareFields(Fields& aFields)
{
    aFields.Authored("disabledSprite", disabledSprite).Authored("buttonImage", buttonImage);
}

void AttackButton::Awake()
{
    if (Image* image = buttonImage.Get()) {
        // The look is set by hand, because SetIsActive(false) would return early while _isActive
        // is still at its initial false.
        _activeSprite = image->sprite;
        // Inactive until the hero first has a target.
        image->sprite = disabledSprite ? disabledSprite : _activeSprite;
    }
    if (ButtonEffects* effects = Effects()) effects->SetEnabled(false);
}

// Releases the trigger if the button is switched off in mid-hold.
void AttackButton::OnDisable() { SetIsActive(false); }

void AttackButton::OnPointerDown(PointerEventData& /*aData*/)
{
    // Recorded even while inactive, so that SetIsActive can tell that a finger is already waiting.
    _isDown = true;
    if (_isActive) EventPointerDown.Invoke();
}

void AttackButton::OnPointerUp(PointerEventData& /*aData*/)
{
    _isDown = false;
    if (_isActive) EventPointerUp.Invoke();
}

ButtonEffects* AttackButton::Effects()
{
    if (!_buttonEffects) _buttonEffects = GetComponent<ButtonEffects>();
    return _buttonEffects.Get();
}

void AttackButton::SetIsActive(bool aValue)
{
    if (_isActive == aValue) return;
    _isActive = aValue;
    ButtonEffects* effects = Effects();
    if (effects) effects->SetEnabled(aValue);
    if (Image* image = buttonImage.Get()) image->sprite = aValue ? _activeSprite : disabledSprite;
    if (aValue) {
        if (_isDown) {
            if (effects) effects->SetDown(false);
            EventPointerDown.Invoke();
        }
    } else {
        // Raised whether or not a finger is down, so listeners must accept a release without a
        // press. Lifting the finger later raises no second one.
        EventPointerUp.Invoke();
    }
}
