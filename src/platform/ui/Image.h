#pragma once
// Draws a sprite (or a plain colour) in its rectangle: stretched, nine-sliced by the sprite's border, or
// partly filled horizontally, vertically or radially (progress bars, cooldown rings).
#include "platform/Fields.h"
#include "platform/Rect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

template <>
struct EnumNames<ImageType> {
    static constexpr const char* items[] = {"Simple", "Sliced", "Filled"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* items[] = {"Horizontal", "Vertical", "Radial360"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};

class Image final : public Graphic, public ILayoutElement {
public:
    const ILayoutElement* AsLayoutElement() const override { return this; }
    // fillOrigin values by fill method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // clamped to 0..1 when drawn
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    void DeclareFields(Fields& aFields) override;

    // A sprite shown instead of sprite while set (a button's state sprites).
    const Sprite* overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(const Sprite* aSprite) { _overrideSprite = aSprite; }
    const Sprite* activeSprite() const { return _overrideSprite ? _overrideSprite : sprite; }

    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Draw(DrawContext& aContext) override;
    // Draws one untextured quad over its rectangle (no sprite, not a partial fill): the renderer may ask it
    // to draw just to learn whether it covers the screen.
    bool PaintsPlainFill() const { return !activeSprite() && type != ImageType::Filled; }

    float MinSize(int aAxis) const override;
    float PreferredSize(int aAxis) const override;
    float FlexibleSize(int /*aAxis*/) const override { return -1.0f; }

private:
    void DrawSimple(DrawContext& aContext, const Rect& aRect);
    void DrawSliced(DrawContext& aContext, const Rect& aRect);
    void DrawFilled(DrawContext& aContext, const Rect& aRect);
    Rect AspectRect(const Rect& aRect) const;

    const Sprite* _overrideSprite = nullptr;
};
