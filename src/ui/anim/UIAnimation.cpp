/*
 * Lists the fields that an animation and its four parts read from content, and works out the
 * timing of the animation as a whole. Each part declares the shared timing first and then its own
 * values; the whole-animation queries look only at enabled parts.
 */
#include "ui/anim/UIAnimation.h"

#include "platform/MathFields.h"

void UIAnimationPart::DeclareTiming(Fields& aFields)
{
    aFields.Authored("enabled", enabled).Authored("startDelay", startDelay).Authored("duration", duration);
    aFields.Authored("ease", ease).Authored("loops", loops).Authored("swing", swing);
}

void UIMovePart::DeclareFields(Fields& aFields)
{
    DeclareTiming(aFields);
    aFields.Authored("direction", direction).Authored("customPosition", customPosition).Authored("by", by);
}

void UIRotatePart::DeclareFields(Fields& aFields)
{
    DeclareTiming(aFields);
    aFields.Authored("rotation", rotation).Authored("by", by);
}

void UIScalePart::DeclareFields(Fields& aFields)
{
    DeclareTiming(aFields);
    aFields.Authored("scale", scale).Authored("by", by);
}

void UIFadePart::DeclareFields(Fields& aFields)
{
    DeclareTiming(aFields);
    aFields.Authored("alpha", alpha).Authored("by", by);
}

namespace {
template <class F>
void ForEnabled(const UIAnimation& aAnimation, F&& aVisit)
{
    const UIAnimationPart* parts[] = {&aAnimation.move, &aAnimation.rotate, &aAnimation.scale, &aAnimation.fade};
    for (const UIAnimationPart* p : parts)
        if (p->enabled) aVisit(*p);
}
} // namespace

bool UIAnimation::Enabled() const
{
    return move.enabled || rotate.enabled || scale.enabled || fade.enabled;
}

float UIAnimation::StartDelay() const
{
    // The first enabled part sets the minimum outright, since comparing it with the initial 0
    // would hide a later start. Delays of 0.3 and 0.2 give 0.2, not 0.
    bool any = false;
    float earliest = 0.0f;
    ForEnabled(*this, [&](const UIAnimationPart& p) {
        if (!any || p.startDelay < earliest) earliest = p.startDelay;
        any = true;
    });
    return earliest;
}

float UIAnimation::TotalDuration() const
{
    float latest = 0.0f;
    // Loop counts are left out: a part with delay 0.2 and duration 0.5 ends at 0.7 however often
    // it repeats.
    ForEnabled(*this, [&](const UIAnimationPart& p) { latest = Mathf::Max(latest, p.TotalDuration()); });
    return latest;
}

void UIAnimation::DeclareFields(Fields& aFields)
{
    aFields.Authored("animationType", animationType);
    aFields.Authored("move", move).Authored("rotate", rotate).Authored("scale", scale).Authored("fade", fade);
}
