#pragma once
// One card of the arsenal: a weapon's level, title, description and picture. A locked card cannot be pressed;
// the equipped weapon's card is highlighted.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Button;
class Image;
class SceneObject;
class Text;
class WeaponData;

class ArsenalItem final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void OnDestroy() override;

    void Init(WeaponData* aWeaponData, int aLevel);
    void SetLocked(bool aValue);
    void SetSelected(bool aValue);
    WeaponData* weaponData() const { return _weaponData; }

    OwnedEvent<ArsenalItem, WeaponData*> EventSelect;

    Color defaultColor = Color::white;
    Color activeColor{1, 0.92f, 0.016f, 1};  // yellow
    Ref<Text> levelText;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Image> weaponImage;
    Ref<Image> backgroundImage;
    Ref<SceneObject> locker;
    Ref<Button> button;

private:
    void OnPress();

    WeaponData* _weaponData = nullptr;
    bool _hooked = false;
    // Each drops its connection with this component.
    Subscription _subOnClick;
};
