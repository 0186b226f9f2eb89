/*
 * Plays a room marker's opening in two halves of 0.2 seconds: it grows to 1.2 while the circle
 * changes colour, then shrinks back to 1 with the icon showing.
 */
#include "battle/StageRoomPoint.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

void StageRoomPoint::DeclareFields(Fields& aFields)
{
    aFields.Authored("circleImage", circleImage)
        .Authored("openedColor", openedColor)
        .Authored("roomIcon", roomIcon)
        .Authored("openedIconColor", openedIconColor);
}

void StageRoomPoint::Open()
{
    if (_opened) return;
    _opened = true;
    if (Image* circle = circleImage.Get()) DOColor(*circle, openedColor, OPEN_DURATION).SetEase(Ease::InSine);
    // The callback runs after Open has returned, when the marker may be gone, so it holds a
    // reference it can check.
    Ref<StageRoomPoint> self(this);
    DOScale(transform(), OPEN_SCALE, OPEN_DURATION).SetEase(Ease::InSine).OnComplete([self] {
        StageRoomPoint* point = self.Get();
        if (!point) return;
        if (Image* icon = point->roomIcon.Get()) {
            // Swapped at the peak of the growth, using the sprite last given to Init.
            icon->sprite = point->_openRoomSprite;
            icon->color = point->openedIconColor;
        }
        DOScale(point->transform(), 1.0f, OPEN_DURATION).SetEase(Ease::InSine);
    });
}
