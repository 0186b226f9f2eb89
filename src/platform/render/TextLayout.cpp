/*
 * Turns text into measured lines. StripMarkup removes the known tags and turns line breaks into
 * newlines; Run does not call it, so tags still in its input are laid out as text. Run splits its
 * input at newlines, lets Wrapper break each paragraph to the width, then places the lines from
 * the top down and stops early when truncation is on. Widths come from the font rasteriser at the
 * same size and weight throughout.
 */
#include "platform/render/TextLayout.h"

#include <cctype>

namespace {
bool StartsWithNoCase(std::string_view aText, std::string_view aPrefix)
{
    if (aText.size() < aPrefix.size()) return false;
    for (std::size_t i = 0; i < aPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(aText[i])) != std::tolower(static_cast<unsigned char>(aPrefix[i])))
            return false;
    return true;
}

// Steps over UTF-8 continuation bytes (10xxxxxx), so a cut made at the returned offset never
// splits a character.
std::size_t NextCodePoint(std::string_view aText, std::size_t aAt)
{
    ++aAt;
    while (aAt < aText.size() && (static_cast<unsigned char>(aText[aAt]) & 0xC0u) == 0x80u) ++aAt;
    return aAt;
}

// Holds references to the settings, font and line list of the Run call that creates it, so it must
// not outlive that call.
struct Wrapper {
    const TextLayoutSettings& settings;
    IFontRasterizer& font;
    std::vector<std::string>& out;

    float Width(std::string_view aText) const { return font.MeasureWidth(aText, settings.fontSize, settings.bold); }

    void Paragraph(std::string_view aText)
    {
        // Without wrapping the paragraph stays one line, however wide.
        if (!settings.wrap || settings.width <= 0) {
            out.emplace_back(aText);
            return;
        }
        std::string line;
        std::size_t i = 0;
        // The end position is allowed too: an empty paragraph then still yields one empty line, so
        // blank lines keep their height.
        while (i <= aText.size()) {
            const std::size_t space = aText.find(' ', i);
            const std::string_view word = aText.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The first word is taken even when too wide, since there is no earlier line to end;
            // the loop below then breaks it up.
            if (line.empty() || Width(candidate) <= settings.width) {
                line = candidate;
            } else {
                out.push_back(line);
                line = std::string(word);
            }
            while (Width(line) > settings.width && line.size() > 1) BreakLongWord(line);
            if (space == std::string_view::npos) break;
            i = space + 1;
        }
        out.push_back(line);
    }

    // Moves the longest fitting start of the line (one letter at least) out as a line of its own.
    void BreakLongWord(std::string& aLine)
    {
        std::size_t fit = NextCodePoint(aLine, 0);
        // With letters 10 wide and a width of 35, "abcdefgh" gives up "abc", then "def" on the
        // next call. "gh" stays as the current line, and following words may join it.
        for (std::size_t next = fit; next < aLine.size(); next = NextCodePoint(aLine, next)) {
            if (Width(std::string_view(aLine).substr(0, next)) > settings.width) break;
            fit = next;
        }
        if (fit >= aLine.size()) return;
        out.push_back(aLine.substr(0, fit));
        aLine.erase(0, fit);
    }
};
} // namespace

std::string TextLayout::StripMarkup(std::string_view aText)
{
    static constexpr std::string_view DROPPED[] = {"<b>", "</b>", "<i>", "</i>", "</color>", "</size>"};
    std::string out;
    out.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size()) {
        if (aText[i] == '<') {
            const std::string_view rest = aText.substr(i);
            if (StartsWithNoCase(rest, "<br>")) {
                out += '\n';
                i += 4;
                continue;
            }
            if (StartsWithNoCase(rest, "<br/>")) {
                out += '\n';
                i += 5;
                continue;
            }
            bool dropped = false;
            for (const auto tag : DROPPED)
                if (StartsWithNoCase(rest, tag)) {
                    i += tag.size();
                    dropped = true;
                    break;
                }
            if (dropped) continue;
            // The opening tags with a value vary in length, so they are skipped up to their '>'.
            // If there is none, the '<' is kept as ordinary text, as it is for an unknown tag.
            if (StartsWithNoCase(rest, "<color=") || StartsWithNoCase(rest, "<size=")) {
                const std::size_t close = rest.find('>');
                if (close != std::string_view::npos) {
                    i += close + 1;
                    continue;
                }
            }
        }
        out += aText[i++];
    }
    return out;
}

TextLayoutResult TextLayout::Run(std::string_view aPlainText, const TextLayoutSettings& aSettings, IFontRasterizer& aFont)
{
    TextLayoutResult result;
    result.metrics = aFont.Metrics(aSettings.fontSize, aSettings.bold);
    std::vector<std::string> lines;
    Wrapper wrapper{aSettings, aFont, lines};
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = aPlainText.find('\n', start);
        const std::string_view paragraph = aPlainText.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        const float unwrapped = aFont.MeasureWidth(paragraph, aSettings.fontSize, aSettings.bold);
        // Measured before wrapping, so preferredWidth is the width the widest paragraph would need
        // to stay on one line, including text that truncation later drops.
        if (unwrapped > result.preferredWidth) result.preferredWidth = unwrapped;
        wrapper.Paragraph(paragraph);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    const float step = result.metrics.lineHeight * aSettings.lineSpacing;
    float top = 0.0f;
    for (auto& text : lines) {
        // Drops lines that would not fit whole, but keeps the first whatever the height; the 0.01
        // absorbs rounding. With line height 20, spacing 1 and height 50, the lines at 0 and 20
        // stay, and the one at 40 would end at 60, so layout stops there.
        if (aSettings.truncate && !result.lines.empty() && top + result.metrics.lineHeight > aSettings.height + 0.01f)
            break;
        TextLine line;
        line.width = aFont.MeasureWidth(text, aSettings.fontSize, aSettings.bold);
        line.top = top;
        line.text = std::move(text);
        if (line.width > result.width) result.width = line.width;
        result.lines.push_back(std::move(line));
        top += step;
    }
    // Measured from the last kept line's top, so extra line spacing is not added below it: two
    // lines of height 20 at spacing 1.5 take 30 + 20 = 50.
    if (!result.lines.empty()) result.height = result.lines.back().top + result.metrics.lineHeight;
    return result;
}
