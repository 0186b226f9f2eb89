#pragma once
// A button skin: the face sprite and the sprites of its highlighted, pressed and disabled states.
#include "platform/DataAsset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Selectable.h"

class FlexibleUIData final : public DataAsset {
public:
    const Sprite* buttonSprite = nullptr;
    SpriteState buttonSpriteState;

    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("buttonSprite", buttonSprite).Authored("buttonSpriteState", buttonSpriteState);
    }
};
