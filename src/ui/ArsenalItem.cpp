/*
 * Fills one weapon card and reports its press with the weapon it holds. Init supplies the data and
 * connects the button; SetLocked and SetSelected then change only the look and whether the button
 * responds. Widget references may be empty, in which case that part of the card is skipped.
 */
#include "ui/ArsenalItem.h"

#include "battle/WeaponData.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/Text.h"
#include "ui/widgets/LocalizedText.h"

void ArsenalItem::DeclareFields(Fields& aFields)
{
    aFields.Authored("defaultColor", defaultColor)
        .Authored("activeColor", activeColor)
        .Authored("levelText", levelText)
        .Authored("titleText", titleText)
        .Authored("descriptionText", descriptionText)
        .Authored("weaponImage", weaponImage)
        .Authored("backgroundImage", backgroundImage)
        .Authored("locker", locker)
        .Authored("button", button);
}

void ArsenalItem::OnDestroy()
{
    if (Button* b = button.Get(); b && _hooked) _subOnClick.Reset();
}

void ArsenalItem::Init(WeaponData* aWeaponData, int aLevel)
{
    // OnPress reads this at the time of the press, so a card given another weapon reports the new
    // one.
    _weaponData = aWeaponData;
    if (Text* t = levelText.Get()) t->SetText(ToText(aLevel));
    if (Text* t = titleText.Get()) LocalizedText::Set(*t, aWeaponData ? aWeaponData->title : "");
    if (Text* t = descriptionText.Get()) LocalizedText::Set(*t, aWeaponData ? aWeaponData->description : "");
    // Without weapon data the picture is left as it was.
    if (Image* image = weaponImage.Get(); image && aWeaponData) {
        const std::string& path = aWeaponData->weaponSpriteReference;
        // A path with no sprite clears the image, so the template's or the previous weapon's
        // picture does not remain.
        image->sprite = Sprites::Exists(path) ? Sprites::Get(path) : nullptr;
    }
    // Init may run again on the same card; a second connection would raise EventSelect twice for
    // one press.
    if (Button* b = button.Get(); b && !_hooked) {
        _subOnClick = b->onClick.Connect(this, &ArsenalItem::OnPress);
        _hooked = true;
    }
}

void ArsenalItem::OnPress() { EventSelect.Invoke(_weaponData); }

void ArsenalItem::SetLocked(bool aValue)
{
    if (SceneObject* l = locker.Get()) l->SetActive(aValue);
    if (Button* b = button.Get()) b->interactable = !aValue;
}

void ArsenalItem::SetSelected(bool aValue)
{
    if (Image* background = backgroundImage.Get()) background->color = aValue ? activeColor : defaultColor;
}
