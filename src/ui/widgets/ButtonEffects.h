#pragma once
// Press feedback for a button or a switch: it shrinks while pressed and springs back on release, and every
// click plays the click sound.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

class Button;
class Toggle;
class SoundManager;

class ButtonEffects final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float TWEEN_DURATION = 0.2f;
    static constexpr float PRESS_DURATION = 0.1f;

    bool disableSound = false;
    bool disableAnimation = false;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& aData) override;
    void OnPointerUp(PointerEventData& aData) override;

    void SetDown(bool aInstant);
    bool isPointerDown() const { return _isPointerDown; }

private:
    void Evaluate(bool aInstant);
    void Press(bool aInstant);
    void Release(bool aInstant);
    void PlayClick();
    void OnToggleChanged(bool aValue);
    bool ButtonUsable() const;

    Ref<Button> _button;
    Ref<Toggle> _toggle;
    Inject<SoundManager> _soundManager;
    bool _isPointerDown = false;
    // Each drops its connection with this component.
    Subscription _subOnClick;
    Subscription _subOnValueChanged;
};
