#pragma once
// Where a sprite sits when drawn at a point and a scale.
#include "platform/Rect.h"
#include "platform/render/Sprite.h"

class TextureExtension {
public:
    static Rect GetRect(const Sprite& aTexture, float aX, float aY, float aScale)
    {
        return {aX, aY, aTexture.size().x * aScale, aTexture.size().y * aScale};
    }
};
