/*
 * Turns pointer events and the interactable flags into one selection state and shows it on the
 * target graphic. The pointer handlers set a flag and call EvaluateAndTransition, which works out
 * the state and passes it to DoStateTransition when it has changed or must show at once. That
 * swaps a sprite, sets a tint or starts a fade, which Update carries on frame by frame. Update
 * also compares IsInteractable with its last known result.
 */
#include "platform/ui/Selectable.h"

#include "platform/MathFields.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

void ColorBlock::DeclareFields(Fields& aFields)
{
    aFields.Authored("normalColor", normalColor)
        .Authored("highlightedColor", highlightedColor)
        .Authored("pressedColor", pressedColor)
        .Authored("disabledColor", disabledColor)
        .Authored("colorMultiplier", colorMultiplier)
        .Authored("fadeDuration", fadeDuration);
}

void SpriteState::DeclareFields(Fields& aFields)
{
    aFields.Authored("highlightedSprite", highlightedSprite)
        .Authored("pressedSprite", pressedSprite)
        .Authored("disabledSprite", disabledSprite);
}

void Selectable::DeclareFields(Fields& aFields)
{
    aFields.Authored("interactable", interactable)
        .Authored("transition", transition)
        .Authored("targetGraphic", targetGraphic)
        .Authored("colors", colors)
        .Authored("spriteState", spriteState);
}

void Selectable::Awake()
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    _wasInteractable = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable()
{
    // Flags left set here would show as highlighted or pressed on the next enable, as OnEnable
    // evaluates them again.
    _pointerInside = false;
    _pointerDown = false;
    _state = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update()
{
    // Canvas groups above can change interactability without telling anyone.
    const bool now = IsInteractable();
    if (now != _wasInteractable) {
        _wasInteractable = now;
        EvaluateAndTransition(false);
    }
    // Snapping to a colour sets _tintDuration to 0, which stops a running fade. With a duration of
    // 0.1, an elapsed time of 0.05 gives the halfway colour.
    if (_tintDuration > 0.0f && _tintElapsed < _tintDuration) {
        _tintElapsed += Time::unscaledDeltaTime();
        if (Graphic* g = targetGraphic.Get())
            g->SetTint(Color::Lerp(_tintFrom, _tintTo, _tintElapsed / _tintDuration));
    }
}

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::EffectiveFor(gameObject()).interactable;
}

void Selectable::SetInteractable(bool aInteractable)
{
    if (interactable == aInteractable) return;
    interactable = aInteractable;
    // Holds the combined result, not aInteractable, since a canvas group can still block the
    // widget. Update then sees no change and leaves the transition to the call below.
    _wasInteractable = IsInteractable();
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

SelectionState Selectable::ComputeState() const
{
    // The order of the tests is the priority: disabled beats both pointer flags. Held down but
    // outside gives Normal, and moving back in gives Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool aInstant)
{
    const SelectionState s = ComputeState();
    // An unchanged state is skipped so that a running fade is not restarted. An instant request
    // still goes through, so OnEnable shows Normal even though _state already holds it.
    if (s == _state && !aInstant) return;
    _state = s;
    DoStateTransition(s, aInstant);
}

void Selectable::DoStateTransition(SelectionState aState, bool aInstant)
{
    Graphic* g = targetGraphic.Get();
    if (transition == SelectableTransition::ColorTint && g) {
        Color target = colors.normalColor;
        switch (aState) {
        case SelectionState::Normal: target = colors.normalColor; break;
        case SelectionState::Highlighted: target = colors.highlightedColor; break;
        case SelectionState::Pressed: target = colors.pressedColor; break;
        case SelectionState::Disabled: target = colors.disabledColor; break;
        }
        target = target * colors.colorMultiplier;
        if (aInstant || colors.fadeDuration <= 0.0f) {
            g->SetTint(target);
            _tintDuration = 0.0f;
        } else {
            // Starts from the tint shown now, so a state change in the middle of a fade causes no
            // jump.
            _tintFrom = g->tint();
            _tintTo = target;
            _tintElapsed = 0.0f;
            _tintDuration = colors.fadeDuration;
        }
    } else if (transition == SelectableTransition::SpriteSwap) {
        if (Image* img = image()) {
            // SpriteState has no sprite for Normal, so null is passed on. The swap happens at
            // once, whatever aInstant says.
            const Sprite* s = nullptr;
            switch (aState) {
            case SelectionState::Normal: s = nullptr; break;
            case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: s = spriteState.pressedSprite; break;
            case SelectionState::Disabled: s = spriteState.disabledSprite; break;
            }
            img->SetOverrideSprite(s);
        }
    }
}

void Selectable::OnPointerEnter(PointerEventData& /*aData*/)
{
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*aData*/)
{
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData& /*aData*/)
{
    _pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& /*aData*/)
{
    _pointerDown = false;
    EvaluateAndTransition(false);
}
