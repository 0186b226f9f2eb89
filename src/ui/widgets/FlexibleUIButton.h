#pragma once
// A button skinned by sprite swap from its skin asset.
#include "platform/Ref.h"
#include "ui/widgets/FlexibleUI.h"

class Button;
class Image;

class FlexibleUIButton final : public FlexibleUI {
protected:
    void OnSkinUI() override;

private:
    Ref<Image> _image;
    Ref<Button> _button;
};
