/*
 * Reads the size and border from an SVG's root tag and rewrites that tag so the picture can be
 * rasterised at another size or in bands. FindRoot does a small scan of the root's attributes
 * rather than a full XML parse, and Parse, WithPixelSize and RowBand all start from it. The two
 * rewriters copy the text before the root, build a new opening tag from the recorded attributes,
 * and append everything from the tag's closing character on unchanged.
 */
#include "platform/render/SvgInfo.h"

#include <cstdio>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/Text.h"

namespace {
struct Attribute {
    std::string name;
    std::string value;
    std::size_t begin;  // of the name
    std::size_t end;    // past the closing quote
};

// A begin of npos means no usable root was found; callers test it before using the offsets.
struct RootTag {
    std::size_t begin = std::string_view::npos;  // of "<svg"
    std::size_t end = 0;                         // of '>' (or "/>")
    std::vector<Attribute> attributes;
};

RootTag FindRoot(std::string_view aSvg)
{
    RootTag tag;
    std::size_t at = 0;
    while ((at = aSvg.find("<svg", at)) != std::string_view::npos) {
        // The character after the name must end it, so a longer tag name that merely starts with
        // "<svg" is passed over and the search goes on.
        const char next = at + 4 < aSvg.size() ? aSvg[at + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
        at += 4;
    }
    if (at == std::string_view::npos) return tag;
    tag.begin = at;
    std::size_t i = at + 4;
    while (i < aSvg.size()) {
        while (i < aSvg.size() && std::isspace(static_cast<unsigned char>(aSvg[i]))) ++i;
        if (i >= aSvg.size()) break;
        if (aSvg[i] == '>' || aSvg[i] == '/') {
            tag.end = aSvg[i] == '/' ? i : i;
            return tag;
        }
        const std::size_t nameBegin = i;
        while (i < aSvg.size() && aSvg[i] != '=' && !std::isspace(static_cast<unsigned char>(aSvg[i])) && aSvg[i] != '>')
            ++i;
        std::string name(aSvg.substr(nameBegin, i - nameBegin));
        while (i < aSvg.size() && std::isspace(static_cast<unsigned char>(aSvg[i]))) ++i;
        // An attribute without a quoted value is not recorded, so the rewritten tags leave it out
        // as well.
        if (i >= aSvg.size() || aSvg[i] != '=') continue;
        ++i;
        while (i < aSvg.size() && std::isspace(static_cast<unsigned char>(aSvg[i]))) ++i;
        if (i >= aSvg.size() || (aSvg[i] != '"' && aSvg[i] != '\'')) continue;
        const char quote = aSvg[i++];
        const std::size_t valueBegin = i;
        while (i < aSvg.size() && aSvg[i] != quote) ++i;
        std::string value(aSvg.substr(valueBegin, i - valueBegin));
        if (i < aSvg.size()) ++i;
        tag.attributes.push_back({std::move(name), std::move(value), nameBegin, i});
    }
    // The text ended before the tag closed. Resetting begin makes callers treat this as no root at
    // all, whatever attributes were gathered.
    tag.begin = std::string_view::npos;
    return tag;
}

const Attribute* FindAttribute(const RootTag& aTag, std::string_view aName)
{
    for (const auto& a : aTag.attributes)
        if (a.name == aName) return &a;
    return nullptr;
}

// Reads numbers separated by spaces or commas and skips letters after each, so "10px, 20" gives 10
// and 20. It stops at the first thing that is not a number and returns what it has so far, which
// is why callers check the count.
std::vector<float> Numbers(std::string_view aText)
{
    std::vector<float> out;
    std::string s(aText);
    const char* p = s.c_str();
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) break;
        out.push_back(v);
        p = end;
        while (*p && std::isalpha(static_cast<unsigned char>(*p))) ++p;  // units such as "px"
    }
    return out;
}

float Length(const Attribute* aAttribute)
{
    // A percentage has no fixed size here, so it counts as absent and Parse can turn to the
    // viewBox.
    if (!aAttribute || aAttribute->value.find('%') != std::string::npos) return 0.0f;
    const auto n = Numbers(aAttribute->value);
    return n.empty() ? 0.0f : n[0];
}
} // namespace

SvgInfo SvgInfo::Parse(std::string_view aSvg)
{
    SvgInfo info;
    const RootTag tag = FindRoot(aSvg);
    if (tag.begin == std::string_view::npos) return info;
    float w = Length(FindAttribute(tag, "width"));
    float h = Length(FindAttribute(tag, "height"));
    if (const Attribute* vb = FindAttribute(tag, "viewBox")) {
        const auto n = Numbers(vb->value);
        if (n.size() == 4) {
            // The viewBox fills in what width and height leave out. With neither, its own size is
            // taken; with one, the other follows its proportions: width 200 and viewBox "0 0 100
            // 50" give a height of 200 * 50 / 100 = 100.
            if (w <= 0 && h <= 0) {
                w = n[2];
                h = n[3];
            } else if (w <= 0 && n[3] > 0) {
                w = h * n[2] / n[3];
            } else if (h <= 0 && n[2] > 0) {
                h = w * n[3] / n[2];
            }
        }
    }
    if (w <= 0 || h <= 0) return info;
    info.valid = true;
    info.size = {w, h};
    if (const Attribute* b = FindAttribute(tag, "data-border")) {
        const auto n = Numbers(b->value);
        // One number sets all four sides; any count other than one or four leaves the border at
        // zero.
        if (n.size() == 1) info.border = {n[0], n[0], n[0], n[0]};
        if (n.size() == 4) info.border = {n[0], n[1], n[2], n[3]};
    }
    return info;
}

std::string SvgInfo::WithPixelSize(std::string_view aSvg, int aWidth, int aHeight)
{
    const RootTag tag = FindRoot(aSvg);
    if (tag.begin == std::string_view::npos) return std::string(aSvg);
    const SvgInfo info = Parse(aSvg);
    std::string out(aSvg.substr(0, tag.begin));
    out += "<svg";
    for (const auto& a : tag.attributes) {
        // These three are written anew below, and repeating an attribute would make the XML
        // invalid.
        if (a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") continue;
        out += " " + a.name + "=\"" + a.value + "\"";
    }
    // Without a viewBox, changing width and height would resize the canvas but not the drawing.
    // The native size as viewBox makes the content scale with it.
    if (!FindAttribute(tag, "viewBox") && info.valid)
        out += Format(" viewBox=\"0 0 {0} {1}\"", info.size.x, info.size.y);
    out += Format(" width=\"{0}\" height=\"{1}\" preserveAspectRatio=\"none\"", aWidth, aHeight);
    out += aSvg.substr(tag.end);
    return out;
}

std::string SvgInfo::RowBand(std::string_view aSvg, int aHeight, int aTop, int aBottom)
{
    const RootTag tag = FindRoot(aSvg);
    const SvgInfo info = Parse(aSvg);
    if (tag.begin == std::string_view::npos || !info.valid || aHeight <= 0) return std::string(aSvg);
    // The whole picture in user units: the native size at the origin, unless a full viewBox
    // replaces it.
    float box[4] = {0.0f, 0.0f, info.size.x, info.size.y};
    if (const Attribute* vb = FindAttribute(tag, "viewBox")) {
        const auto n = Numbers(vb->value);
        if (n.size() == 4)
            for (int i = 0; i < 4; ++i) box[i] = n[static_cast<std::size_t>(i)];
    }
    // User units per pixel row. With viewBox "0 0 100 50" and aHeight 200 a row is 0.25 units, so
    // rows 40 to 80 become a viewBox starting at y 10 and 10 high.
    const double perRow = static_cast<double>(box[3]) / aHeight;
    char viewBox[160];
    std::snprintf(viewBox, sizeof viewBox, " viewBox=\"%.9g %.9g %.9g %.9g\"", static_cast<double>(box[0]),
                  static_cast<double>(box[1]) + perRow * aTop, static_cast<double>(box[2]), perRow * (aBottom - aTop));
    std::string out(aSvg.substr(0, tag.begin));
    out += "<svg";
    for (const auto& a : tag.attributes) {
        // The old width and height describe the whole picture, not the band, so they go; the pixel
        // size is left to whoever rasterises the result.
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" || a.name == "preserveAspectRatio") continue;
        out += " " + a.name + "=\"" + a.value + "\"";
    }
    out += viewBox;
    out += aSvg.substr(tag.end);
    return out;
}
