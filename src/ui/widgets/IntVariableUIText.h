#pragma once
// Shows a saved integer as digits, or in the short form ("1.2k") when rounded.
#include "platform/Ref.h"
#include "ui/widgets/IntVariableUI.h"

class Text;

class IntVariableUIText final : public IntVariableUI {
public:
    bool rounded = false;
    Ref<Text> countText;

    void DeclareFields(Fields& aFields) override;
    void UpdateUI() override;
};
