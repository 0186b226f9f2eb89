#pragma once
// A number label that glides toward the value it is given instead of jumping.
#include "platform/Component.h"
#include "platform/Ref.h"

class Text;

class CashBar final : public Component {
public:
    Ref<Text> label;
    float animateSpeed = 5.0f;

    void DeclareFields(Fields& aFields) override;
    void Update() override;

    float Value() const { return _currentValue; }
    void SetValueAnimated(float aValue);
    // At once, no counting.
    void SetValue(float aValue);
    void Show(bool aVisible);
    float displayValue() const { return _displayValue; }
    bool isAnimating() const { return _isAnimate; }

private:
    void ShowNumber();

    float _currentValue = 0.0f;
    float _displayValue = 0.0f;
    bool _isAnimate = false;
};
