#pragma once
// Breaks a label into lines the way the game writes them: "<br>" and "\n" start a new line, a few style tags
// are dropped, and words wrap at the rectangle's width (a word wider than the line breaks between letters).
// Everything is measured at the label's own font size, in canvas units, so wrapping does not change with the
// window's size.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/IFontRasterizer.h"
#include "platform/ui/TextAnchor.h"

struct TextLayoutSettings {
    int fontSize = 36;
    bool bold = false;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool truncate = false;  // drop lines that do not fit the height
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const TextLayoutSettings&) const = default;
};

struct TextLine {
    std::string text;
    float width = 0.0f;
    float top = 0.0f;  // below the first line's top
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0.0f;           // of the widest laid-out line
    float height = 0.0f;          // from the first line's top to the last line's bottom
    float preferredWidth = 0.0f;  // of the widest line without wrapping
    FontMetrics metrics;
};

class TextLayout {
public:
    // "<br>" to new lines, style tags out.
    static std::string StripMarkup(std::string_view aText);
    static TextLayoutResult Run(std::string_view aPlainText, const TextLayoutSettings& aSettings, IFontRasterizer& aFont);
};
