/*
 * Looks up the object's own image and button on each skinning and hands them the skin's sprites.
 */
#include "ui/widgets/FlexibleUIButton.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/widgets/FlexibleUIData.h"

void FlexibleUIButton::OnSkinUI()
{
    _image = GetComponent<Image>();
    _button = GetComponent<Button>();
    Image* image = _image.Get();
    Button* button = _button.Get();
    // Nothing is written unless all three are there, so a button is never half skinned.
    if (!image || !button || !skinData) return;
    button->transition = SelectableTransition::SpriteSwap;
    button->targetGraphic = Ref<Graphic>(image);
    image->sprite = skinData->buttonSprite;
    button->spriteState = skinData->buttonSpriteState;
}
