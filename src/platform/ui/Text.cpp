/*
 * Lays out a string, caches the result and draws it line by line as textured quads. CurrentKey
 * gathers the settings, and layout() runs the layout again only when that key or the text differs
 * from the cached one. The size getters and Draw go through layout(), which also sets
 * _effectiveSize, so that field must be read after the call. Alignment, colours, outline and
 * shadow are applied in Draw and cause no new layout.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/MathFields.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

void Text::DeclareFields(Fields& aFields)
{
    Graphic::DeclareFields(aFields);
    aFields.Authored("text", text)
        .Authored("fontSize", fontSize)
        .Authored("bold", bold)
        .Authored("alignment", alignment)
        .Authored("lineSpacing", lineSpacing)
        .Authored("wrap", wrap)
        .Authored("truncate", truncate)
        .Authored("resizeTextForBestFit", resizeTextForBestFit)
        .Authored("resizeTextMinSize", resizeTextMinSize)
        .Authored("resizeTextMaxSize", resizeTextMaxSize)
        .Authored("outline", outline)
        .Authored("outlineColor", outlineColor)
        .Authored("outlineDistance", outlineDistance)
        .Authored("shadow", shadow)
        .Authored("shadowColor", shadowColor)
        .Authored("shadowOffset", shadowOffset);
}

Text::Key Text::CurrentKey() const
{
    Key k;
    k.settings.fontSize = fontSize > 0 ? fontSize : 1;
    k.settings.bold = bold;
    k.settings.lineSpacing = lineSpacing;
    k.settings.wrap = wrap;
    k.settings.truncate = truncate;
    if (const RectTransform* rt = rectTransform()) {
        const Rect r = rt->rect();
        k.settings.width = std::fabs(r.width);
        k.settings.height = std::fabs(r.height);
    }
    k.bestFit = resizeTextForBestFit;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    // A new font generation makes the key differ, so a layout measured under an earlier one is not
    // reused.
    k.fontGeneration = Graphics::fontGeneration();
    return k;
}

const TextLayoutResult& Text::layout() const
{
    const Key key = CurrentKey();
    if (_hasLayout && key == _key && text == _laidOutText) return _layout;
    IFontRasterizer& font = Graphics::fonts();
    const std::string plain = TextLayout::StripMarkup(text);
    TextLayoutSettings s = key.settings;
    if (key.bestFit) {
        // The largest size whose layout fits, by halving the range.
        int lo = Mathf::Max(1, Mathf::Min(key.minSize, key.maxSize));
        // If the minimum is above the maximum, both ends become the maximum: 50 and 40 give 40.
        int hi = Mathf::Max(lo, key.maxSize);
        while (lo < hi) {
            // Rounds up, since with lo 10 and hi 11 rounding down could set lo to 10 again without
            // end. For 10 to 40 with 18 the largest fit, the sizes tried are 25, 17, 21, 19 and
            // 18. If nothing fits, lo stays at the minimum.
            const int mid = (lo + hi + 1) / 2;
            s.fontSize = mid;
            const TextLayoutResult r = TextLayout::Run(plain, s, font);
            // Wrapping keeps words inside the width, but not a single letter wider than the line.
            const bool fits = r.height <= s.height + 0.01f && r.width <= s.width + 0.01f;
            if (fits) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        s.fontSize = lo;
    }
    // Run again, because the last size tried may be one that did not fit.
    _layout = TextLayout::Run(plain, s, font);
    _effectiveSize = s.fontSize;
    // Keeps the settings as asked for, not the fitted size in s, so the next comparison can match.
    _key = key;
    _laidOutText = text;
    _hasLayout = true;
    return _layout;
}

int Text::effectiveFontSize() const
{
    layout();
    return _effectiveSize;
}

float Text::preferredWidth() const { return layout().preferredWidth; }
float Text::preferredHeight() const { return layout().height; }

void Text::Draw(DrawContext& aContext)
{
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const TextLayoutResult& l = layout();
    if (l.lines.empty()) return;
    const Rect r = rt->rect();
    const float scale = aContext.UniformRasterScale();
    if (scale <= 0) return;
    // The text is rasterised in pixels and its size divided by scale again below: size 36 at scale
    // 1.5 asks for 54.
    const int pixelSize = Mathf::Max(1, static_cast<int>(std::lround(static_cast<float>(_effectiveSize) * scale)));
    const Vector2 anchor = TextAnchorFraction(alignment);
    // Y grows upwards. With yMax 50, height 100 and a block 40 high, a middle anchor puts the top
    // at 50 - 0.5 * 60 = 20.
    const float blockTop = r.yMax() - anchor.y * (r.height - l.height);
    const Color main = drawColor();
    for (const TextLine& line : l.lines) {
        if (line.text.empty()) continue;
        const TextRun run = aContext.TextTexture(line.text, pixelSize, bold);
        if (!run.texture) continue;
        const float w = static_cast<float>(run.width) / scale;
        const float h = static_cast<float>(run.height) / scale;
        const float x = r.xMin() + anchor.x * (r.width - w);
        const float top = blockTop - line.top;
        const Rect box(x, top - h, w, h);
        if (shadow) {
            Rect s = box;
            s.x += shadowOffset.x;
            s.y += shadowOffset.y;
            // Multiplying by the text's alpha makes the shadow fade along with the label, as the
            // outline does below.
            aContext.Quad(run.texture, s, {0, 0}, {1, 1}, shadowColor * Color(1, 1, 1, main.a));
        }
        if (outline) {
            const float d = outlineDistance;
            static constexpr float DIRECTIONS[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
            for (const auto& dir : DIRECTIONS) {
                Rect o = box;
                o.x += dir[0] * d;
                o.y += dir[1] * d;
                aContext.Quad(run.texture, o, {0, 0}, {1, 1}, outlineColor * Color(1, 1, 1, main.a));
            }
        }
        aContext.Quad(run.texture, box, {0, 0}, {1, 1}, main);
    }
}
