/*
 * Settles one size for an object from the components that offer one, and tells layout groups which
 * children to skip. The three size getters share one search and differ only in the value they ask
 * for; all fall back to 0.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/SceneObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace {
template <class F>
float Property(const RectTransform& aRect, F&& aGet, float aDefault)
{
    const SceneObject& o = aRect.gameObject();
    float result = aDefault;
    int best = -1 << 30;
    for (int i = 1; i < o.ComponentCount(); ++i) {
        const Component* c = o.ComponentAt(i);
        if (c->IsDestroyed() || !c->enabled()) continue;
        const ILayoutElement* e = c->AsLayoutElement();
        if (!e) continue;
        const float v = aGet(*e);
        // A negative value leaves the choice to the other components, whatever its priority.
        if (v < 0) continue;
        const int priority = e->layoutPriority();
        // A higher priority replaces the result even with a smaller value: a LayoutElement asking
        // 40 at priority 1 beats an image asking 100 at priority 0.
        if (priority > best) {
            best = priority;
            result = v;
        } else if (priority == best && v > result) {
            result = v;
        }
    }
    return result;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& aRect, int aAxis)
{
    return Property(aRect, [aAxis](const ILayoutElement& e) { return e.MinSize(aAxis); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& aRect, int aAxis)
{
    const float preferred = Property(aRect, [aAxis](const ILayoutElement& e) { return e.PreferredSize(aAxis); }, 0.0f);
    const float min = GetMinSize(aRect, aAxis);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& aRect, int aAxis)
{
    return Property(aRect, [aAxis](const ILayoutElement& e) { return e.FlexibleSize(aAxis); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& aRect)
{
    const auto* e = aRect.gameObject().GetComponent<LayoutElement>();
    // A disabled LayoutElement does not take its object out of the layout.
    return e && e->enabled() && e->ignoreLayout;
}
