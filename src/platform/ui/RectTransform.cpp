/*
 * Keeps two descriptions of one placement in step, the anchored position and the transform's
 * localPosition, with _syncedLocal telling which of them changed last. Sync takes in an outside
 * write or, if there was none, re-applies the anchored position; Apply only writes outwards.
 * Setters that alter anchors, pivot or size go through ChangeShape, which settles the subtree
 * before the change and places it again after. Sizes come from rect(), which climbs through the
 * parents and is cached against a global change count.
 */
#include "platform/ui/RectTransform.h"

#include "platform/MathFields.h"
#include "platform/Screen.h"
#include "platform/SceneObject.h"

RectTransform::RectTransform() : Transform(true) { SetComponentType(ComponentTypeOf<RectTransform>()); }

void RectTransform::DeclareFields(Fields& aFields)
{
    // Whoever asks for the fields may write them (copies, loads): no cached rectangle is trusted after.
    NoteShapeChanged();
    Transform::DeclareFields(aFields);
    aFields.Authored("anchorMin", _anchorMin)
        .Authored("anchorMax", _anchorMax)
        .Authored("pivot", _pivot)
        .Authored("sizeDelta", _sizeDelta)
        .Authored("anchoredPosition", _anchoredPosition)
        .Authored("syncedLocalPosition", _syncedLocal);
}

// Null at the root and also under a plain object without a RectTransform; higher ancestors are not
// searched.
RectTransform* RectTransform::parentRect() const
{
    SceneObject* p = gameObject().parent();
    return p ? p->rectTransform() : nullptr;
}

Rect RectTransform::ParentRectOrZero() const
{
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect();
}

// Only ever counts up, and only equality is asked, so it is not class-wide state a test must reset: kept
// outside the context, a rectangle that outlives a reset can never match a count from before it.
std::uint64_t RectTransform::s_shapeChanges = 1;

void RectTransform::NoteShapeChanged() { ++s_shapeChanges; }

Rect RectTransform::rect() const
{
    const std::uint64_t shapes = s_shapeChanges;
    RectCache& c = _rectCache;
    // The count starts at 1 and a new cache holds 0, so an unfilled cache cannot match. The own
    // fields are compared as well because code holding the declared fields can write them without
    // raising the count.
    if (c.shapes == shapes && c.anchorMin == _anchorMin && c.anchorMax == _anchorMax && c.pivot == _pivot &&
        c.sizeDelta == _sizeDelta)
        return c.rect;
    const Rect parent = ParentRectOrZero();
    // Anchors take a share of the parent and sizeDelta is added: parent width 800, anchors 0 to 1
    // and sizeDelta -20 give 780. With pivot 0.5 the rectangle then runs from -390 to 390, the
    // pivot being local zero.
    const Vector2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    c = RectCache{shapes, _anchorMin, _anchorMax, _pivot, _sizeDelta, Rect(-(_pivot * size), size)};
    return c.rect;
}

Vector2 RectTransform::AnchorReference(const Rect& aParentRect) const
{
    // The point the anchored position is measured from lies between the anchors at the pivot's
    // fraction. Anchors 0 to 1 with pivot 0.25 give 0.25, which in a parent running from -400 to
    // 400 is x = -200.
    const Vector2 anchor(Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
                         Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y));
    return aParentRect.position() + aParentRect.size() * anchor;
}

void RectTransform::Sync()
{
    const Vector2 reference = AnchorReference(ParentRectOrZero());
    const Vector3 at = localPosition();
    const Vector2 local(at.x, at.y);
    // A difference from the last synced value means someone else moved the object, so that place
    // is kept and the anchored position is recomputed. Applying first would wipe out the move.
    if (local != _syncedLocal) {
        _anchoredPosition = local - reference;
        _syncedLocal = local;
        return;
    }
    Apply();
}

void RectTransform::Apply()
{
    const Vector2 local = AnchorReference(ParentRectOrZero()) + _anchoredPosition;
    // Anchoring is two-dimensional, so z is carried over. The value written is remembered next, or
    // the following Sync would take it for an outside write.
    SetLocalPosition({local.x, local.y, localPosition().z});
    _syncedLocal = local;
}

void RectTransform::SyncChildren()
{
    SceneObject& o = gameObject();
    // A child without a RectTransform ends the descent: rectangles below it find no parent
    // rectangle, so they do not depend on this shape.
    for (int i = 0; i < o.childCount(); ++i)
        if (auto* c = o.GetChild(i)->rectTransform()) {
            c->Sync();
            c->SyncChildren();
        }
}

void RectTransform::ApplyChildren()
{
    SceneObject& o = gameObject();
    for (int i = 0; i < o.childCount(); ++i)
        if (auto* c = o.GetChild(i)->rectTransform()) {
            // Overwrites localPosition without looking for outside writes, so SyncChildren must
            // have run just before or those writes are lost.
            c->Apply();
            c->ApplyChildren();
        }
}

// Children first take in any direct writes made against the old shape, then follow the new one.
template <class F>
void RectTransform::ChangeShape(F&& aChange)
{
    // Must come before the change: an outside write is converted with the reference point of the
    // shape it was made against. It also lets aChange adjust an up-to-date _anchoredPosition.
    Sync();
    SyncChildren();
    aChange();
    // Has to precede ApplyChildren. A stretched child's own fields do not change with its parent,
    // so only the raised count stops its cached size from being used to place its own children.
    NoteShapeChanged();
    Apply();
    ApplyChildren();
}

void RectTransform::OnParentChanged()
{
    // The new parent can have another size, so cached rectangles go first. Sync then keeps the
    // place if localPosition was rewritten during the move, and otherwise re-applies the anchored
    // position under the new parent.
    NoteShapeChanged();
    Sync();
    SyncChildren();
}

Vector2 RectTransform::anchoredPosition() const
{
    // Reading can write: a pending move of localPosition is taken in first, hence the const_cast.
    const_cast<RectTransform*>(this)->Sync();
    return _anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const
{
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2::one - _pivot); }

void RectTransform::SetAnchoredPosition(Vector2 aValue)
{
    // Replaces any pending outside write to x and y, since no Sync runs first. Size does not
    // depend on position, so neither the count nor the children need touching.
    _anchoredPosition = aValue;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(Vector3 aValue)
{
    const Vector3 at = localPosition();
    // Only z changes here; Apply then carries it over while writing x and y.
    SetLocalPosition({at.x, at.y, aValue.z});
    SetAnchoredPosition({aValue.x, aValue.y});
}

void RectTransform::SetAnchorMin(Vector2 aValue)
{
    if (aValue != _anchorMin) ChangeShape([&] { _anchorMin = aValue; });
}

void RectTransform::SetAnchorMax(Vector2 aValue)
{
    if (aValue != _anchorMax) ChangeShape([&] { _anchorMax = aValue; });
}

void RectTransform::SetAnchors(Vector2 aMin, Vector2 aMax)
{
    if (aMin != _anchorMin || aMax != _anchorMax) ChangeShape([&] {
            _anchorMin = aMin;
            _anchorMax = aMax;
        });
}

void RectTransform::SetPivot(Vector2 aValue)
{
    if (aValue != _pivot) ChangeShape([&] { _pivot = aValue; });
}

void RectTransform::SetSizeDelta(Vector2 aValue)
{
    if (aValue != _sizeDelta) ChangeShape([&] { _sizeDelta = aValue; });
}

void RectTransform::SetOffsetMin(Vector2 aValue)
{
    const Vector2 offset = aValue - offsetMin();
    ChangeShape([&] {
        // Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, size
        // 100 and position 0, raising the minimum from -50 to -40 gives size 90 and position 5, so
        // the maximum stays 5 + 45 = 50.
        _sizeDelta -= offset;
        _anchoredPosition += offset * (Vector2::one - _pivot);
    });
}

void RectTransform::SetOffsetMax(Vector2 aValue)
{
    const Vector2 offset = aValue - offsetMax();
    ChangeShape([&] {
        // The mirror case: growth is shared by the pivot so that the lower-left corner stays put.
        _sizeDelta += offset;
        _anchoredPosition += offset * _pivot;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis aAxis, float aSize)
{
    const int i = static_cast<int>(aAxis);
    const Vector2 parentSize = ParentRectOrZero().size();
    Vector2 size = _sizeDelta;
    // The part of the size the anchors already supply. For a wanted 300 in a parent 800 wide with
    // anchors 0 to 0.5, the span is 400 and sizeDelta becomes -100.
    const float span = (i == 0 ? parentSize.x * (_anchorMax.x - _anchorMin.x) : parentSize.y * (_anchorMax.y - _anchorMin.y));
    (i == 0 ? size.x : size.y) = aSize - span;
    SetSizeDelta(size);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge aEdge, float aInset, float aSize)
{
    const bool vertical = aEdge == Edge::Top || aEdge == Edge::Bottom;
    const bool fromMax = aEdge == Edge::Top || aEdge == Edge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    const int i = vertical ? 1 : 0;
    const float pivot = vertical ? _pivot.y : _pivot.x;
    // Distance from the edge to the pivot, negative when measured from the top or right. Inset 10,
    // size 40 and pivot 0.5 give 30 from the left and -30 from the right.
    const float position = fromMax ? -aInset - aSize * (1.0f - pivot) : aInset + aSize * pivot;
    // Layout groups place every child on every pass; one already in place, and not moved from outside since,
    // stays as it is without re-syncing its subtree.
    auto at = [i](Vector2 aV) { return i == 0 ? aV.x : aV.y; };
    if (at(_anchorMin) == anchor && at(_anchorMax) == anchor && at(_sizeDelta) == aSize &&
        at(_anchoredPosition) == position && Vector2(localPosition().x, localPosition().y) == _syncedLocal)
        return;
    ChangeShape([&] {
        if (vertical) {
            _anchorMin.y = _anchorMax.y = anchor;
            _sizeDelta.y = aSize;
            _anchoredPosition.y = position;
        } else {
            _anchorMin.x = _anchorMax.x = anchor;
            _sizeDelta.x = aSize;
            _anchoredPosition.x = position;
        }
    });
}

void RectTransform::StretchToParent()
{
    ChangeShape([&] {
        _anchorMin = Vector2::zero;
        _anchorMax = Vector2::one;
        _sizeDelta = Vector2::zero;
        _anchoredPosition = Vector2::zero;
    });
}

void RectTransform::SetAnchorsToSafeArea()
{
    const Rect safe = Screen::safeArea();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Without a screen size the anchors stay as they are, as the fractions below would divide by
    // zero.
    if (w <= 0 || h <= 0) return;
    // Pixels become fractions of the screen: on a height of 2000, a safe area from 100 to 1900
    // gives anchors 0.05 and 0.95.
    SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

void RectTransform::GetLocalCorners(Vector3 aOut[4]) const
{
    const Rect r = rect();
    aOut[0] = {r.xMin(), r.yMin(), 0};
    aOut[1] = {r.xMin(), r.yMax(), 0};
    aOut[2] = {r.xMax(), r.yMax(), 0};
    aOut[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 aOut[4]) const
{
    GetLocalCorners(aOut);
    // Sync may rewrite localPosition, so it has to run before the matrix is read.
    const_cast<RectTransform*>(this)->Sync();
    const Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) aOut[i] = m.MultiplyPoint3x4(aOut[i]);
}
