/*
 * Measures and places children in a line, serving both rows and columns. CalcAlongAxis gathers
 * each child's sizes through GetChildSizes and records the group's totals for an axis;
 * SetChildrenAlongAxis reads those totals to share out the real size, so measuring has to come
 * first on that axis. Along the line sizes add up, while across it the largest child decides.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/Mathf.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

void HorizontalOrVerticalLayoutGroup::DeclareFields(Fields& aFields)
{
    LayoutGroup::DeclareFields(aFields);
    aFields.Authored("spacing", spacing)
        .Authored("childControlWidth", childControlWidth)
        .Authored("childControlHeight", childControlHeight)
        .Authored("childForceExpandWidth", childForceExpandWidth)
        .Authored("childForceExpandHeight", childForceExpandHeight);
}

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// its slot does not shrink below it. Forced expansion still gives it a flexible share of at least
// 1, which lets the slot grow around a child that keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& aChild, int aAxis, bool aControlSize,
                                                    bool aForceExpand, float& aMin, float& aPreferred,
                                                    float& aFlexible) const
{
    if (!aControlSize) {
        aMin = aAxis == 0 ? aChild.sizeDelta().x : aChild.sizeDelta().y;
        aPreferred = aMin;
        aFlexible = 0;
    } else {
        aMin = LayoutUtility::GetMinSize(aChild, aAxis);
        aPreferred = LayoutUtility::GetPreferredSize(aChild, aAxis);
        aFlexible = LayoutUtility::GetFlexibleSize(aChild, aAxis);
    }
    if (aForceExpand) aFlexible = Mathf::Max(aFlexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int aAxis, bool aIsVertical)
{
    const auto& children = CollectChildren();
    const float combinedPadding = static_cast<float>(aAxis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = aAxis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = aAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the line: a column on axis 0 or a row on axis 1.
    const bool alongOtherAxis = aIsVertical != (aAxis == 1);
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, aAxis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after the last child too: three children of 50 with spacing 10 come
    // to 180 and are corrected to 170. An empty group added none, so there is nothing to take off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Placement interpolates from minimum to preferred, so the preferred total must not be the
    // smaller one.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, aAxis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int aAxis, bool aIsVertical)
{
    const RectTransform* self = rectTransform();
    if (!self) return;
    const auto& children = CollectChildren();
    const float size = aAxis == 0 ? self->rect().width : self->rect().height;
    const bool controlSize = aAxis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = aAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(aAxis);
    const float combinedPadding = static_cast<float>(aAxis == 0 ? padding.horizontal() : padding.vertical());
    const bool alongOtherAxis = aIsVertical != (aAxis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, aAxis, controlSize, forceExpand, min, preferred, flexible);
            // Across the line a child fills the inner size only if it is flexible. With an inner
            // size of 180, a minimum of 50 and a preferred size of 120, it gets 120, or 180 when
            // flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(aAxis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, aAxis, start, required);
            } else {
                const float current = aAxis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned inside its slot: a child of 100 in a
                // slot of 180 with alignment 0.5 moves 40 further.
                SetChildAlongAxis(*child, aAxis, start + (required - current) * alignmentOnAxis);
            }
        }
        return;
    }
    float position = static_cast<float>(aAxis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    const float surplus = size - _totalPreferred[aAxis];
    if (surplus > 0) {
        if (_totalFlexible[aAxis] == 0) {
            // No child wants the surplus, so the whole line is shifted by the group's alignment.
            // Padding is taken off to pass the size of the content alone.
            position = GetStartOffset(aAxis, _totalPreferred[aAxis] - combinedPadding);
        } else if (_totalFlexible[aAxis] > 0) {
            // Surplus per unit of flexibility: 60 left over for a total of 3 gives 20, so a child
            // with flexible 2 grows by 40.
            flexibleMultiplier = surplus / _totalFlexible[aAxis];
        }
    }
    float minMaxLerp = 0;
    // With totals of 100 and 200 and a size of 150 the blend is 0.5, so a child between 40 and 80
    // gets 60. Equal totals are skipped because they would divide by zero. Below the total minimum
    // the blend stays 0, and children keep their minimum and run past the group's end.
    if (_totalMin[aAxis] != _totalPreferred[aAxis])
        minMaxLerp = Mathf::Clamp01((size - _totalMin[aAxis]) / (_totalPreferred[aAxis] - _totalMin[aAxis]));
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, aAxis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, aAxis, position, childSize);
        } else {
            const float current = aAxis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, aAxis, position + (childSize - current) * alignmentOnAxis);
        }
        // Advances by the slot, not by the child's own size, so a child that does not fill its
        // slot leaves the later ones where they belong.
        position += childSize + spacing;
    }
}
