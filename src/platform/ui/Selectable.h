#pragma once
// Base of the widgets the pointer works (buttons, toggles, sliders): whether it is interactable (its own flag
// and every canvas group above it), its state from the pointer (normal, highlighted, pressed, disabled) and how
// the state shows on its target graphic: a colour tint that fades in real time, or a sprite swap.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

class Graphic;
class Image;
class Sprite;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    void DeclareFields(Fields& aFields);
};

struct SpriteState {
    const Sprite* highlightedSprite = nullptr;
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;

    void DeclareFields(Fields& aFields);
};

enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

template <>
struct EnumNames<SelectableTransition> {
    static constexpr const char* items[] = {"None", "ColorTint", "SpriteSwap"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    // Shows the states; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Its own flag and the canvas groups above.
    bool IsInteractable() const;
    void SetInteractable(bool aInteractable);
    SelectionState currentSelectionState() const { return _state; }
    Image* image() const;

    void OnPointerEnter(PointerEventData& aData) override;
    void OnPointerExit(PointerEventData& aData) override;
    void OnPointerDown(PointerEventData& aData) override;
    void OnPointerUp(PointerEventData& aData) override;

    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

protected:
    virtual void DoStateTransition(SelectionState aState, bool aInstant);
    void EvaluateAndTransition(bool aInstant);

private:
    SelectionState ComputeState() const;

    SelectionState _state = SelectionState::Normal;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _wasInteractable = true;
    Color _tintFrom = Color::white;
    Color _tintTo = Color::white;
    float _tintElapsed = 0.0f;
    float _tintDuration = 0.0f;
};
