#pragma once
// Shows one sprite per value of a saved integer; values past the last sprite keep the last one.
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/IntVariableUI.h"

class Image;
class Sprite;

class IntVariableUIIcon final : public IntVariableUI {
public:
    Ref<Image> image;
    std::vector<const Sprite*> icons;

    void DeclareFields(Fields& aFields) override;
    void UpdateUI() override;
};
