#pragma once
// Base of the layout groups: arranges the active children of its object (those not ignoring layout) inside
// its rectangle less the padding. The layout pass first asks every group, children before parents, for its
// sizes along an axis, then lets every group, parents before children, place its children along it; across
// first, then up, so wrapped text knows its width before its height is asked.
#include <vector>

#include "platform/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("left", left).Authored("right", right).Authored("top", top).Authored("bottom", bottom);
    }
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    LayoutGroup() { AddKind(ComponentKind::LayoutGroup); }
    const ILayoutElement* AsLayoutElement() const override { return this; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void DeclareFields(Fields& aFields) override;

    virtual void CalculateLayoutInput(int aAxis) = 0;
    virtual void SetLayout(int aAxis) = 0;

    float MinSize(int aAxis) const override { return _totalMin[aAxis]; }
    float PreferredSize(int aAxis) const override { return _totalPreferred[aAxis]; }
    float FlexibleSize(int aAxis) const override { return _totalFlexible[aAxis]; }

    RectTransform* rectTransform() const;

protected:
    // The children this group arranges, gathered again for each pass.
    const std::vector<RectTransform*>& CollectChildren();
    void SetLayoutInputForAxis(float aMin, float aPreferred, float aFlexible, int aAxis);
    float GetAlignmentOnAxis(int aAxis) const;
    float GetStartOffset(int aAxis, float aRequiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& aChild, int aAxis, float aPosition, float aSize);
    static void SetChildAlongAxis(RectTransform& aChild, int aAxis, float aPosition);

    std::vector<RectTransform*> _children;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

template <>
struct KindOfType<LayoutGroup> {
    static constexpr ComponentKind value = ComponentKind::LayoutGroup;
};
