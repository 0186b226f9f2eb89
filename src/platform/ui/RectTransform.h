#pragma once
// Placement of a UI object: a rectangle anchored to its parent's rectangle (anchors, pivot, anchored position,
// size delta). The transform's localPosition always agrees with the anchored position, so world placement,
// tweens and world objects treat UI like anything else: a write to localPosition (or the world position) is
// read back as a new anchored position, and a parent that changes size moves its anchored children.
#include <cstdint>

#include "platform/Rect.h"
#include "platform/Transform.h"
#include "platform/Vector2.h"

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    void DeclareFields(Fields& aFields) override;
    void OnParentChanged() override;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 aValue);
    void SetAnchorMax(Vector2 aValue);
    void SetAnchors(Vector2 aMin, Vector2 aMax);
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 aValue);
    void SetSizeDelta(Vector2 aValue);
    void SetAnchoredPosition(Vector2 aValue);
    void SetAnchoredPosition3D(Vector3 aValue);
    void SetOffsetMin(Vector2 aValue);
    void SetOffsetMax(Vector2 aValue);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 aOut[4]) const;
    void GetLocalCorners(Vector3 aOut[4]) const;
    void SetSizeWithCurrentAnchors(Axis aAxis, float aSize);
    // Anchors on one parent edge, aInset from it, aSize across (layout groups place children this way).
    void SetInsetAndSizeFromParentEdge(Edge aEdge, float aInset, float aSize);
    // Stretches over the parent with zero offsets.
    void StretchToParent();
    // Anchors the rectangle to the screen's safe area (a full-screen parent assumed).
    void SetAnchorsToSafeArea();

    RectTransform* parentRect() const;

    // Re-reads a direct write to localPosition, or re-applies the anchored position after a parent changed.
    // The layout pass calls this top-down every frame; setters do it themselves.
    void Sync();

private:
    Vector2 AnchorReference(const Rect& aParentRect) const;
    Rect ParentRectOrZero() const;
    void Apply();
    void SyncChildren();
    void ApplyChildren();
    template <class F>
    void ChangeShape(F&& aChange);

    // The last rect read, good while no rectangle anywhere has changed shape or parent since (a count of
    // those changes), and while this one's own shape is what it was built from (fields copied or loaded
    // are written directly).
    struct RectCache {
        std::uint64_t shapes = 0;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect rect;
    };
    mutable RectCache _rectCache;
    static void NoteShapeChanged();
    static std::uint64_t s_shapeChanges;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    // The localPosition this rectangle last wrote; anything else there was written from outside. Copied with
    // the object, so a copy placed by world position is told apart from one that keeps its anchored position.
    Vector2 _syncedLocal{0.0f, 0.0f};
};
