/*
 * Scrolls by moving the content's anchored position in response to drags, the wheel and, in
 * LateUpdate, leftover velocity or a spring. Bounds measures content and view in the view's local
 * space, and CalculateOffset turns that into the correction that brings the content back to the
 * view's edges. A drag works from the positions recorded in OnBeginDrag, while LateUpdate measures
 * the content's speed so that it can glide on after release. LateUpdate also reports changes of
 * the normalized position.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

void ScrollRect::DeclareFields(Fields& aFields)
{
    aFields.Authored("content", content)
        .Authored("viewport", viewport)
        .Authored("horizontal", horizontal)
        .Authored("vertical", vertical)
        .Authored("movementType", movementType)
        .Authored("elasticity", elasticity)
        .Authored("inertia", inertia)
        .Authored("decelerationRate", decelerationRate)
        .Authored("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::OnDisable()
{
    // Ends a drag in progress, so later OnDrag calls do nothing until a new OnBeginDrag, even if
    // the component is enabled again.
    _dragging = false;
    _velocity = Vector2::zero;
}

RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().rectTransform();
}

bool ScrollRect::Bounds(Rect& aContent, Rect& aView) const
{
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    aView = view->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // The content may be scaled or rotated against the view, so all four corners are converted and
    // boxed.
    for (const Vector3& w : corners) {
        const Vector3 l = view->InverseTransformPoint(w);
        lo = Vector2::Min(lo, {l.x, l.y});
        hi = Vector2::Max(hi, {l.x, l.y});
    }
    aContent = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Vector2 pivot = c->pivot();
    if (aContent.width < aView.width) {
        const float grow = aView.width - aContent.width;
        aContent.x -= grow * pivot.x;
        aContent.width = aView.width;
    }
    // With pivot 1 the top edge stays: content from 0 to 60 in a view 100 high becomes -40 to 100
    // - 40 = 60, which keeps short lists aligned at the top.
    if (aContent.height < aView.height) {
        const float grow = aView.height - aContent.height;
        aContent.y -= grow * pivot.y;
        aContent.height = aView.height;
    }
    return true;
}

// The correction needed if the content were moved by aDelta; zero on an axis that is off or still
// covers the view. A left edge 20 inside the view's left edge gives x = -20. Bounds makes the
// content at least as large as the view, so one edge per axis is enough to check.
Vector2 ScrollRect::CalculateOffset(Vector2 aDelta) const
{
    Rect c, v;
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !Bounds(c, v)) return offset;
    const float minX = c.xMin() + aDelta.x, maxX = c.xMax() + aDelta.x;
    const float minY = c.yMin() + aDelta.y, maxY = c.yMax() + aDelta.y;
    if (horizontal) {
        if (minX > v.xMin()) offset.x = v.xMin() - minX;
        else if (maxX < v.xMax()) offset.x = v.xMax() - maxX;
    }
    if (vertical) {
        if (maxY < v.yMax()) offset.y = v.yMax() - maxY;
        else if (minY > v.yMin()) offset.y = v.yMin() - minY;
    }
    return offset;
}

float ScrollRect::RubberDelta(float aOverStretching, float aViewSize)
{
    if (aViewSize <= 0) return 0.0f;
    // Resistance grows with the pull and the result stays below the view size: 100 over the edge
    // in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign of the pull is kept.
    return (1.0f - 1.0f / (std::fabs(aOverStretching) * 0.55f / aViewSize + 1.0f)) * aViewSize *
           Mathf::Sign(aOverStretching);
}

void ScrollRect::SetContentPosition(Vector2 aPosition)
{
    RectTransform* c = content.Get();
    if (!c) return;
    // An axis that is switched off keeps its current value, whatever the caller computed for it.
    Vector2 p = c->anchoredPosition();
    if (horizontal) p.x = aPosition.x;
    if (vertical) p.y = aPosition.y;
    c->SetAnchoredPosition(p);
}

bool ScrollRect::PointerInView(const PointerEventData& aData, Vector2& aLocal) const
{
    RectTransform* view = ViewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, aData.screenPosition(), nullptr, aLocal);
}

// Stops content that is still gliding; a spring back from beyond an edge goes on until the drag
// begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*aData*/) { _velocity = Vector2::zero; }

void ScrollRect::OnBeginDrag(PointerEventData& aData)
{
    RectTransform* c = content.Get();
    if (!isActiveAndEnabled() || !c) return;
    // From the press, so the content keeps exactly under the finger.
    PointerEventData start = aData;
    // Only the copy is changed, so other users of the event still see the current position.
    start.position = aData.pressPosition;
    if (!PointerInView(start, _pointerStart)) return;
    _contentStart = c->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& aData)
{
    RectTransform* c = content.Get();
    if (!_dragging || !isActiveAndEnabled() || !c) return;
    Vector2 local;
    if (!PointerInView(aData, local)) return;
    // Computed from the start of the drag and not added up per event, so after an overshoot the
    // content meets the finger again on the way back.
    Vector2 position = _contentStart + (local - _pointerStart);
    // Bounds sees the content where it is now, so the step still to be made is passed in.
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        // The offset has already pinned the content to the edge; this lets it out again by the
        // damped amount. Pulled 100 too far in a view of 200, the offset is -100 and the content
        // ends about 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*aData*/) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& /*aData*/, Vector2 aScrollDelta)
{
    RectTransform* c = content.Get();
    if (!isActiveAndEnabled() || !c) return;
    Vector2 delta = aScrollDelta * scrollSensitivity;
    // The wheel scrolls content down the page: content moves up.
    delta.y = -delta.y;
    if (vertical && !horizontal) delta.x = 0;
    if (horizontal && !vertical) {
        // Lets a plain vertical wheel drive a horizontal list: a delta of (0, -3) becomes (-3, 0).
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta;
    // Elastic content may pass the edge here, as LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero);
    // The finger owns the position during a drag, so spring and glide wait for its end.
    if (!_dragging && dt > 0 && (offset != Vector2::zero || _velocity != Vector2::zero)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? _velocity.x : _velocity.y;
            const float o = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && o != 0) {
                // Critically damped spring back over about the elasticity time.
                const float target = p + o;
                const float smooth = Mathf::Max(0.0001f, elasticity);
                const float omega = 2.0f / smooth;
                const float x = omega * dt;
                // Approximates exp(-x) and stays stable for long frames. With elasticity 0.1, dt
                // 0.016 and no velocity, x is 0.32 and e about 0.726, so content 50 past the edge
                // is at about 47.9 after this step.
                const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
                const float change = p - target;
                const float temp = (v + omega * change) * dt;
                v = (v - omega * temp) * e;
                p = target + (change + temp) * e;
                // Snaps the last hundredth, since the spring by itself only creeps closer.
                if (std::fabs(p - target) < 0.01f) {
                    p = target;
                    v = 0;
                }
            } else if (inertia) {
                // The rate is the share of speed kept per second, which makes the glide
                // independent of the frame rate: rate 0.25 over 0.5 seconds turns 400 into 200,
                // and the content moves 100.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    const Vector2 now = c->anchoredPosition();
    // Speed is taken from the content and not the finger, so edge resistance is included. The
    // first pass has no earlier position to compare with.
    if (_dragging && inertia && dt > 0 && _hasPrevious) {
        const Vector2 newVelocity = (now - _previousPosition) / dt;
        // Blends over several frames, with weight 0.2 at dt 0.02, so one jerky frame does not
        // decide the glide.
        _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10.0f);
    }
    _previousPosition = now;
    _hasPrevious = true;
    const Vector2 n = normalizedPosition();
    if (n != _lastNormalized) {
        // A stored x below -0.5 counts as nothing reported yet: the value is recorded without
        // calling listeners.
        const bool first = _lastNormalized.x < -0.5f;
        _lastNormalized = n;
        if (!first) CallGameCode("onValueChanged", this, [this, n] { onValueChanged.Invoke(n); });
    }
}

Vector2 ScrollRect::normalizedPosition() const
{
    Rect c, v;
    if (!Bounds(c, v)) return Vector2::zero;
    Vector2 n;
    const float spanX = c.width - v.width;
    const float spanY = c.height - v.height;
    // 0 lines up the minimum edges and 1 the maximum edges. A span of 200 with the content
    // starting 50 before the view gives 0.25. Overscroll goes outside 0 to 1, and without a usable
    // span the answer is 0 or 1 to avoid the division.
    n.x = spanX > 0.001f ? (v.xMin() - c.xMin()) / spanX : (v.xMin() > c.xMin() ? 1.0f : 0.0f);
    n.y = spanY > 0.001f ? (v.yMin() - c.yMin()) / spanY : (v.yMin() > c.yMin() ? 1.0f : 0.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 aValue)
{
    SetHorizontalNormalizedPosition(aValue.x);
    SetVerticalNormalizedPosition(aValue.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float aValue)
{
    Rect c, v;
    RectTransform* rt = content.Get();
    if (!rt || !Bounds(c, v)) return;
    const float span = c.height - v.height;
    // Inverse of normalizedPosition: 0.25 of a span of 200 puts the content's bottom 50 below the
    // view's. The value is not clamped.
    const float wantMin = v.yMin() - aValue * span;
    Vector2 p = rt->anchoredPosition();
    p.y += wantMin - c.yMin();
    rt->SetAnchoredPosition(p);
    // Otherwise an earlier glide would carry the content off the position just set.
    _velocity.y = 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float aValue)
{
    Rect c, v;
    RectTransform* rt = content.Get();
    if (!rt || !Bounds(c, v)) return;
    const float span = c.width - v.width;
    const float wantMin = v.xMin() - aValue * span;
    Vector2 p = rt->anchoredPosition();
    p.x += wantMin - c.xMin();
    // Written directly and not through SetContentPosition, so it also works while horizontal
    // scrolling is off.
    rt->SetAnchoredPosition(p);
    _velocity.x = 0;
}
