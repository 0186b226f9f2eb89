#pragma once
// Scrolls a content rectangle inside a viewport by dragging (and the mouse wheel): elastic or clamped at the
// ends, with inertia after the finger lets go. Put a RectMask2D on the viewport to clip the content.
#include "platform/Event.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/Component.h"

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    // The visible area; the scroll rect's own rectangle when left empty.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    // Normalized position, (0, 0) bottom left to (1, 1) top right of the content.
    OwnedEvent<ScrollRect, Vector2> onValueChanged;

    void DeclareFields(Fields& aFields) override;
    void OnDisable() override;
    void LateUpdate() override;

    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = Vector2::zero; }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 aValue);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float aValue);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float aValue);
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& aData) override;
    void OnBeginDrag(PointerEventData& aData) override;
    void OnDrag(PointerEventData& aData) override;
    void OnEndDrag(PointerEventData& aData) override;
    void OnScroll(PointerEventData& aData, Vector2 aScrollDelta) override;

private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the view's local space.
    bool Bounds(Rect& aContent, Rect& aView) const;
    Vector2 CalculateOffset(Vector2 aDelta) const;
    void SetContentPosition(Vector2 aPosition);
    bool PointerInView(const PointerEventData& aData, Vector2& aLocal) const;
    static float RubberDelta(float aOverStretching, float aViewSize);

    Vector2 _velocity;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
    bool _dragging = false;
    Vector2 _lastNormalized{-1.0f, -1.0f};
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr const char* items[] = {"Unrestricted", "Elastic", "Clamped"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};
