#pragma once
// A value between minValue and maxValue (whole numbers only when wholeNumbers), shown by a fill rectangle
// that stretches from the start to the value and a handle at the value, and set by pressing or dragging along
// the slider. onValueChanged runs only when the value really changes.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"

class RectTransform;

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    OwnedEvent<Slider, float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetMinValue(float aValue);
    void SetMaxValue(float aValue);
    void SetWholeNumbers(bool aValue);

    float value() const;
    void SetValue(float aValue) { Set(aValue, true); }
    void SetValueWithoutNotify(float aValue) { Set(aValue, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float aValue);

    void OnPointerDown(PointerEventData& aData) override;
    void OnDrag(PointerEventData& aData) override;
    void OnInitializePotentialDrag(PointerEventData& aData) override;

private:
    float ClampValue(float aValue) const;
    void Set(float aValue, bool aNotify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& aData);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr const char* items[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    static constexpr const char* const* names = items;
    static constexpr int count = 4;
};
