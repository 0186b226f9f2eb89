#pragma once
// A label: text in DejaVu Sans (regular or bold) at a size in canvas units, aligned to one of nine anchors in
// its rectangle, wrapped at its width. The game writes "<br>" for a line break. An outline or a drop shadow
// can be drawn under the glyphs. The layout is cached and redone only when the text or its settings change.
#include <cstdint>
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

class Text final : public Graphic, public ILayoutElement {
public:
    const ILayoutElement* AsLayoutElement() const override { return this; }
    std::string text;
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool truncate = false;
    // Shrinks the size (down to the minimum) until the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float outlineDistance = 2.0f;
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset{2.0f, -2.0f};

    void DeclareFields(Fields& aFields) override;
    void SetText(std::string aText) { text = std::move(aText); }

    const TextLayoutResult& layout() const;
    // The size the text is laid out at (the best fit's, when on).
    int effectiveFontSize() const;
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(DrawContext& aContext) override;

    float MinSize(int /*aAxis*/) const override { return 0.0f; }
    float PreferredSize(int aAxis) const override { return aAxis == 0 ? preferredWidth() : preferredHeight(); }
    float FlexibleSize(int /*aAxis*/) const override { return -1.0f; }

private:
    // Everything the layout depends on but the text, which is compared in place.
    struct Key {
        TextLayoutSettings settings;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        std::uint64_t fontGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    mutable Key _key;
    mutable std::string _laidOutText;
    mutable bool _hasLayout = false;
    mutable TextLayoutResult _layout;
    mutable int _effectiveSize = 0;
};
