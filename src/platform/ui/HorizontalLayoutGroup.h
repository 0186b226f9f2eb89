#pragma once
// A row of children from the left, spacing between them.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int aAxis) override { CalcAlongAxis(aAxis, false); }
    void SetLayout(int aAxis) override { SetChildrenAlongAxis(aAxis, false); }
};
