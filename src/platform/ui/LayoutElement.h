#pragma once
// Overrides the layout sizes of its object (values below 0 leave them to the other components) or takes the
// object out of its parent's layout group.
#include "platform/Component.h"
#include "platform/ui/ILayoutElement.h"

class LayoutElement final : public Component, public ILayoutElement {
public:
    LayoutElement() { AddKind(ComponentKind::LayoutElement); }
    const ILayoutElement* AsLayoutElement() const override { return this; }
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void DeclareFields(Fields& aFields) override;
    float MinSize(int aAxis) const override { return aAxis == 0 ? minWidth : minHeight; }
    float PreferredSize(int aAxis) const override { return aAxis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int aAxis) const override { return aAxis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return 1; }
};

template <>
struct KindOfType<LayoutElement> {
    static constexpr ComponentKind value = ComponentKind::LayoutElement;
};
