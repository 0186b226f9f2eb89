#pragma once
// Lays children out in a row or a column with spacing. With control of child size the group sets the
// children's sizes from their layout sizes; force-expand hands them the space left over. By default it does
// neither: children keep their own sizes and are stacked.
#include "platform/ui/LayoutGroup.h"

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void DeclareFields(Fields& aFields) override;

protected:
    void CalcAlongAxis(int aAxis, bool aIsVertical);
    void SetChildrenAlongAxis(int aAxis, bool aIsVertical);

private:
    void GetChildSizes(const RectTransform& aChild, int aAxis, bool aControlSize, bool aForceExpand, float& aMin,
                       float& aPreferred, float& aFlexible) const;
};
