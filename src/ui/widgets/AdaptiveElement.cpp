/*
 * Fits an object to the screen's shape by picking, from its authored layouts, the one whose aspect
 * ratio lies nearest to width over height, and writing that layout's flagged values onto the
 * object's components. Awake makes the first pass and, on an object that carries a UIView, ties
 * further passes to the start and end of its show animation. Nothing is restored between passes: a
 * value one layout wrote stays until a layout flagged for the same value overwrites it.
 */
#include "ui/widgets/AdaptiveElement.h"

#include <cmath>

#include "platform/MathFields.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UIView.h"

void Layout::DeclareFields(Fields& aFields)
{
    aFields.Authored("name", name)
        .Authored("aspectRatio", aspectRatio)
        .Authored("changedCanvas", changedCanvas)
        .Authored("matchWidthOrHeight", matchWidthOrHeight)
        .Authored("changedPosition", changedPosition)
        .Authored("localPosition", localPosition)
        .Authored("changedAnchored", changedAnchored)
        .Authored("anchoredPosition", anchoredPosition)
        .Authored("changedSize", changedSize)
        .Authored("size", size)
        .Authored("changedScale", changedScale)
        .Authored("localScale", localScale)
        .Authored("chRectOffsetMax", chRectOffsetMax)
        .Authored("offsetMax", offsetMax)
        .Authored("changedFont", changedFont)
        .Authored("fontSize", fontSize)
        .Authored("chGridLayoutGroup", chGridLayoutGroup)
        .Authored("gridCellSize", gridCellSize)
        .Authored("gridSpacing", gridSpacing)
        .Authored("chVerticalLayoutGroup", chVerticalLayoutGroup)
        .Authored("verticalGroupBottom", verticalGroupBottom)
        .Authored("verticalGroupSpacing", verticalGroupSpacing);
}

void AdaptiveElement::DeclareFields(Fields& aFields) { aFields.Authored("layouts", layouts); }

void AdaptiveElement::Awake()
{
    // A view's show may come after a resize or a rotation: lay out again as it starts and as it ends.
    if (UIView* view = GetComponent<UIView>()) {
        _subShowStart = view->showBehavior.OnStart.Connect(this, &AdaptiveElement::UpdateLayout);
        _subShowFinished = view->showBehavior.OnFinished.Connect(this, &AdaptiveElement::UpdateLayout);
    }
    UpdateLayout();
}

// Returns the index of the nearest ratio, or -1 without layouts. For layouts of 0.5 and 0.75 and a
// ratio of 0.5625 the distances are 0.0625 and 0.1875, so index 0 wins.
int AdaptiveElement::ChooseLayout(float aRatio) const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
        const float d = std::fabs(layouts[static_cast<std::size_t>(i)].aspectRatio - aRatio);
        // The strict comparison lets the earlier layout win a tie, so the authored order matters.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void AdaptiveElement::UpdateLayout()
{
    // Guards both steps below: no layouts would turn ChooseLayout's -1 into a huge index, and a
    // zero height would be divided by.
    if (layouts.empty() || Screen::height() <= 0) return;
    const float ratio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    Apply(layouts[static_cast<std::size_t>(ChooseLayout(ratio))]);
}

void AdaptiveElement::Apply(const Layout& aLayout)
{
    // A canvas layout is exclusive: its other flags are ignored, even when the object has no
    // scaler.
    if (aLayout.changedCanvas) {
        if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = aLayout.matchWidthOrHeight;
        return;
    }
    // Objects without a rectangle skip this block, font size included, but still get the layout
    // group values further down.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        if (aLayout.changedSize) rect->SetSizeDelta(aLayout.size);
        if (aLayout.changedPosition) {
            rect->SetLocalPosition(Vector3(aLayout.localPosition.x, aLayout.localPosition.y, 0.0f));
            rect->Sync();
        }
        // Comes after the local position, so a layout flagged for both ends up at the anchored
        // one.
        if (aLayout.changedAnchored) rect->SetAnchoredPosition(aLayout.anchoredPosition);
        if (aLayout.changedScale) rect->SetLocalScale(aLayout.localScale);
        // Follows size and position because moving the top right corner alters the rectangle they
        // set.
        if (aLayout.chRectOffsetMax) rect->SetOffsetMax(aLayout.offsetMax);
        if (aLayout.changedFont)
            if (Text* text = GetComponent<Text>()) text->fontSize = aLayout.fontSize;
    }
    if (aLayout.chGridLayoutGroup)
        if (GridLayoutGroup* grid = GetComponent<GridLayoutGroup>()) {
            grid->cellSize = aLayout.gridCellSize;
            grid->spacing = aLayout.gridSpacing;
        }
    if (aLayout.chVerticalLayoutGroup)
        if (VerticalLayoutGroup* vertical = GetComponent<VerticalLayoutGroup>()) {
            // Only the bottom padding is replaced; the other three sides keep their values.
            vertical->padding.bottom = aLayout.verticalGroupBottom;
            vertical->spacing = aLayout.verticalGroupSpacing;
        }
}
