/*
 * Measures the content through LayoutUtility, one axis per call, and writes the result to the
 * object's own rectangle.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

void ContentSizeFitter::DeclareFields(Fields& aFields)
{
    aFields.Authored("horizontalFit", horizontalFit).Authored("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout(int aAxis)
{
    auto* rt = gameObject().rectTransform();
    const FitMode mode = aAxis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis is left as it is, so its size can be set by hand or by a parent group.
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, aAxis) : LayoutUtility::GetPreferredSize(*rt, aAxis);
    rt->SetSizeWithCurrentAnchors(aAxis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}
