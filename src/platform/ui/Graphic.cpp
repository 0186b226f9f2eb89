/*
 * Registers the fields shared by graphics and looks up the rectangle and canvas a graphic belongs
 * to.
 */
#include "platform/ui/Graphic.h"

#include "platform/MathFields.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void Graphic::DeclareFields(Fields& aFields)
{
    // The tint is registered as run-time state, apart from the authored colour it multiplies.
    aFields.Authored("color", color).Authored("raycastTarget", raycastTarget).RunTime("tint", _tint);
}

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }
