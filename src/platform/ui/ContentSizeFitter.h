#pragma once
// Sizes its own rectangle to its content's minimum or preferred size (a layout group's, a text's, an image's).
#include "platform/Component.h"
#include "platform/Fields.h"

class ContentSizeFitter final : public Component {
public:
    ContentSizeFitter() { AddKind(ComponentKind::ContentSizeFitter); }
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void DeclareFields(Fields& aFields) override;
    void SetLayout(int aAxis);
};

template <>
struct KindOfType<ContentSizeFitter> {
    static constexpr ComponentKind value = ComponentKind::ContentSizeFitter;
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr const char* items[] = {"Unconstrained", "MinSize", "PreferredSize"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};
