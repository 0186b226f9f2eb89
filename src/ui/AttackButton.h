#pragma once
// The button the player holds to shoot. It only reports presses while the hero has a target; a finger held
// on it when a target appears starts shooting at once, and losing the target always reports a release.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

class ButtonEffects;
class Image;
class Sprite;

class AttackButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    const Sprite* disabledSprite = nullptr;
    Ref<Image> buttonImage;

    OwnedEvent<AttackButton> EventPointerDown;
    OwnedEvent<AttackButton> EventPointerUp;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& aData) override;
    void OnPointerUp(PointerEventData& aData) override;

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool aValue);
    bool isDown() const { return _isDown; }
    const Sprite* activeSprite() const { return _activeSprite; }

private:
    ButtonEffects* Effects();

    const Sprite* _activeSprite = nullptr;
    Ref<ButtonEffects> _buttonEffects;
    bool _isActive = false;
    bool _isDown = false;
};
