#pragma once
// A column of children from the top, spacing between them.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int aAxis) override { CalcAlongAxis(aAxis, true); }
    void SetLayout(int aAxis) override { SetChildrenAlongAxis(aAxis, true); }
};
