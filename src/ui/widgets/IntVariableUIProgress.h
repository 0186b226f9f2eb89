#pragma once
// A bar filled by a saved integer over its maximum, easing to each new value.
#include "platform/Ref.h"
#include "ui/widgets/IntVariableUI.h"

class Image;

class IntVariableUIProgress final : public IntVariableUI {
public:
    static constexpr float CHANGE_DURATION = 0.3f;

    Ref<Image> progressImage;
    int maxValue = 1;

    void DeclareFields(Fields& aFields) override;
    void UpdateUI() override;
};
