/*
 * Turns the safe area from pixels into fractions of the screen and sets them as the panel's
 * anchors. This happens once on start; a later change of the screen needs another call to Apply.
 */
#include "ui/widgets/UpdateSafeArea.h"

#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"

void UpdateSafeArea::DeclareFields(Fields& aFields) { aFields.Authored("panel", panel); }

void UpdateSafeArea::Start() { Apply(); }

void UpdateSafeArea::AnchorsFor(Rect aSafeArea, Vector2 aScreenSize, Vector2& aMin, Vector2& aMax)
{
    // A screen without size cannot be divided by, so the panel gets the whole parent.
    if (aScreenSize.x <= 0.0f || aScreenSize.y <= 0.0f) {
        aMin = {0, 0};
        aMax = {1, 1};
        return;
    }
    // On a 1000 by 2000 screen, a safe area from y 100 with height 1800 gives anchors from 0.05 to
    // 0.95 vertically.
    aMin = {aSafeArea.x / aScreenSize.x, aSafeArea.y / aScreenSize.y};
    aMax = {(aSafeArea.x + aSafeArea.width) / aScreenSize.x, (aSafeArea.y + aSafeArea.height) / aScreenSize.y};
}

void UpdateSafeArea::Apply()
{
    RectTransform* rect = panel.Get();
    if (!rect) return;
    Vector2 min, max;
    AnchorsFor(Screen::safeArea(), {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, min, max);
    rect->SetAnchors(min, max);
}
