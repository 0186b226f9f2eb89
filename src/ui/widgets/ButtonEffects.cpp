/*
 * Turns pointer presses into scale tweens and clicks into a sound. Pointer down and up set one
 * pressed flag, from which Evaluate chooses Press or Release, while button clicks and toggle
 * changes both reach PlayClick through subscriptions held from enable to disable. Awake looks the
 * components up first, because OnEnable can connect only to what was found. An object with a
 * Toggle but no Button gets the sound and no scaling from the pointer.
 */
#include "ui/widgets/ButtonEffects.h"

#include "audio/SoundManager.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// Only its own scale tweens: a wobble or a pulse on the same object keeps running.
constexpr const char* SCALE_TWEEN_ID = "ButtonEffects.Scale";
} // namespace

void ButtonEffects::DeclareFields(Fields& aFields)
{
    aFields.Authored("disableSound", disableSound)
        .Authored("disableAnimation", disableAnimation)
        .Injected(_soundManager);
}

void ButtonEffects::Awake()
{
    KeshInject::InjectMono(*this);
    _button = GetComponent<Button>();
    _toggle = GetComponent<Toggle>();
}

void ButtonEffects::OnEnable()
{
    if (Button* button = _button.Get()) _subOnClick = button->onClick.Connect(this, &ButtonEffects::PlayClick);
    if (Toggle* toggle = _toggle.Get())
        _subOnValueChanged = toggle->onValueChanged.Connect(this, &ButtonEffects::OnToggleChanged);
}

void ButtonEffects::OnDisable()
{
    _subOnClick.Reset();
    _subOnValueChanged.Reset();
    Release(false);
}

bool ButtonEffects::ButtonUsable() const
{
    const Button* button = _button.Get();
    return button && button->IsInteractable();
}

void ButtonEffects::OnPointerDown(PointerEventData& /*aData*/)
{
    if (!ButtonUsable()) return;
    _isPointerDown = true;
    Evaluate(false);
}

void ButtonEffects::OnPointerUp(PointerEventData& /*aData*/)
{
    if (!ButtonUsable()) return;
    _isPointerDown = false;
    Evaluate(false);
}

void ButtonEffects::SetDown(bool aInstant)
{
    // The flag is set even when Evaluate then declines to animate, and it stays set until a
    // pointer up on a usable button clears it.
    _isPointerDown = true;
    Evaluate(aInstant);
}

void ButtonEffects::Evaluate(bool aInstant)
{
    if (disableAnimation) return;
    const Button* button = _button.Get();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return;
    if (_isPointerDown)
        Press(aInstant);
    else
        Release(aInstant);
}

void ButtonEffects::Press(bool aInstant)
{
    Transform& t = transform();
    // Ends the spring of an earlier release, so two tweens do not write the same scale.
    Tweens::Kill(&t, SCALE_TWEEN_ID);
    if (aInstant) {
        t.SetLocalScale(Vector3::one * PRESSED_SCALE);
        return;
    }
    DOScale(t, PRESSED_SCALE, PRESS_DURATION).SetEase(Ease::InSine).SetUpdate(true).SetId(SCALE_TWEEN_ID);
}

void ButtonEffects::Release(bool aInstant)
{
    Transform& t = transform();
    Tweens::Kill(&t, SCALE_TWEEN_ID);
    if (aInstant) {
        t.SetLocalScale(Vector3::one);
        return;
    }
    // Starts from the pressed size whatever the current one is, so a tap shorter than the 0.1 s
    // press still springs the full way from 0.9 to 1.
    t.SetLocalScale(Vector3::one * PRESSED_SCALE);
    DOScale(t, 1.0f, TWEEN_DURATION).SetEase(Ease::OutElastic).SetUpdate(true).SetId(SCALE_TWEEN_ID);
}

void ButtonEffects::PlayClick()
{
    if (disableSound) return;
    // Widgets in the scene may wake before the bootstrapper fills the container: ask again when needed.
    if (!_soundManager) KeshInject::InjectMono(*this);
    if (SoundManager* sound = _soundManager.Get()) sound->PlayAudioClip("button_click", 1.0f, false);
}

void ButtonEffects::OnToggleChanged(bool /*aValue*/) { PlayClick(); }
