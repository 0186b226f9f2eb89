/*
 * Gives layout groups their shared tools: gathering the children to arrange, storing the totals
 * that the group reports as a layout element, and turning alignment and padding into positions. A
 * derived group collects its children, stores its totals per axis, then places each child by its
 * distance from the left or top edge.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

void LayoutGroup::DeclareFields(Fields& aFields)
{
    aFields.Authored("padding", padding).Authored("childAlignment", childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const { return gameObject().rectTransform(); }

const std::vector<RectTransform*>& LayoutGroup::CollectChildren()
{
    // The list is a member refilled on each call, so a reference returned earlier shows the new
    // contents.
    _children.clear();
    const SceneObject& o = gameObject();
    for (int i = 0; i < o.childCount(); ++i) {
        SceneObject* c = o.GetChild(i);
        if (c->IsDestroyed() || !c->activeSelf()) continue;
        auto* rt = c->rectTransform();
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) _children.push_back(rt);
    }
    return _children;
}

void LayoutGroup::SetLayoutInputForAxis(float aMin, float aPreferred, float aFlexible, int aAxis)
{
    _totalMin[aAxis] = aMin;
    _totalPreferred[aAxis] = aPreferred;
    _totalFlexible[aAxis] = aFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int aAxis) const
{
    const Vector2 f = TextAnchorFraction(childAlignment);
    return aAxis == 0 ? f.x : f.y;
}

float LayoutGroup::GetStartOffset(int aAxis, float aRequiredSpaceWithoutPadding) const
{
    const float required =
        aRequiredSpaceWithoutPadding + static_cast<float>(aAxis == 0 ? padding.horizontal() : padding.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt ? (aAxis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    // In a width of 300 with padding 10 + 10 and children taking 200, the surplus is 80; centred,
    // the start is 10 + 40 = 50. A negative surplus moves the start the other way, so centred
    // children overflow on both sides.
    const float surplus = available - required;
    return static_cast<float>(aAxis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(aAxis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& aChild, int aAxis, float aPosition, float aSize)
{
    aChild.SetInsetAndSizeFromParentEdge(aAxis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, aPosition,
                                         aSize);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& aChild, int aAxis, float aPosition)
{
    SetChildAlongAxis(aChild, aAxis, aPosition, aAxis == 0 ? aChild.sizeDelta().x : aChild.sizeDelta().y);
}
