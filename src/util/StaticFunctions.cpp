/*
 * Stateless helpers for colours, linear mapping, rounding and scene look-ups. Colour text is first
 * brought to the form with a leading "#", then checked in full before a channel is computed. The
 * child look-ups go one level deep and skip destroyed objects.
 */
#include "util/StaticFunctions.h"

#include <cstdint>
#include <string>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace {

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int HtmlHexDigit(char aC)
{
    if (aC >= '0' && aC <= '9') return aC - '0';
    if (aC >= 'a' && aC <= 'f') return aC - 'a' + 10;
    if (aC >= 'A' && aC <= 'F') return aC - 'A' + 10;
    return -1;
}

// aOut is written only on success, so on failure the caller keeps the value it had.
bool TryParseHtmlColor(std::string_view aText, Color& aOut)
{
    if (aText.size() < 2 || aText[0] != '#') return false;
    const std::string_view digits = aText.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    // Every digit is checked here because the arithmetic below would turn a -1 into a wrong
    // channel without notice.
    for (char c : digits)
        if (HtmlHexDigit(c) < 0) return false;
    auto byteAt = [&](std::size_t aIndex) {
        return static_cast<std::uint8_t>(HtmlHexDigit(digits[aIndex]) * 16 + HtmlHexDigit(digits[aIndex + 1]));
    };
    Color32 c;
    if (digits.size() == 3) {
        // "#f80" is short for "#ff8800".
        c = Color32(static_cast<std::uint8_t>(HtmlHexDigit(digits[0]) * 17), static_cast<std::uint8_t>(HtmlHexDigit(digits[1]) * 17),
                    static_cast<std::uint8_t>(HtmlHexDigit(digits[2]) * 17), 255);
    } else {
        // The index counts digits, two to a channel: "#ff880040" gives 255, 136, 0 and alpha 64.
        // Six digits mean opaque.
        c = Color32(byteAt(0), byteAt(2), byteAt(4), digits.size() == 8 ? byteAt(6) : std::uint8_t{255});
    }
    aOut = Color(c);
    return true;
}

} // namespace

Color StaticFunctions::GetColorFromHex(std::string_view hexColor)
{
    std::string text;
    if (hexColor.empty() || hexColor.front() != '#') text = "#";
    text += hexColor;
    Color result;
    // The return value can be ignored: when parsing fails, result stays as it was constructed.
    TryParseHtmlColor(text, result);
    return result;
}

float StaticFunctions::Distance(Vector3 point1, Vector3 point2, bool withoutY)
{
    Vector3 d(point1.x - point2.x, point1.y - point2.y, point1.z - point2.z);
    if (withoutY) d.y = 0.0f;
    return d.magnitude();
}

float StaticFunctions::Linear(float x, float x0, float x1, float y0, float y1)
{
    // Linear(5, 0, 10, 100, 200) is 5 · 100 / 10 + 100 = 150. The test keeps equal x bounds from
    // dividing by zero.
    if (x1 - x0 != 0.0f) return (x - x0) * (y1 - y0) / (x1 - x0) + y0;
    return (y0 + y1) * 0.5f;
}

int StaticFunctions::RoundTo(int value, int roundValue)
{
    // Zero would divide by zero, and INT_MIN % -1 overflows; every int is a multiple of -1 anyway.
    if (roundValue == 0 || roundValue == -1) return value;
    // The remainder takes the sign of value, which is what rounds towards zero: -17 % 5 is -2, and
    // -17 + 2 is -15.
    return value - value % roundValue;
}

bool StaticFunctions::IsInLayerMask(const SceneObject& obj, int layerMask)
{
    // Unsigned, so layer 31 (the sign bit) tests like every other layer.
    if (obj.layer < 0 || obj.layer > 31) return false;
    // Mask 4 has only bit 2 set, so shifting it right by 2 leaves 1 for layer 2 and the test
    // holds.
    return ((static_cast<std::uint32_t>(layerMask) >> obj.layer) & 1u) != 0;
}

SceneObject* StaticFunctions::getChildObject(const SceneObject& obj, std::string_view childName)
{
    for (int i = 0; i < obj.childCount(); ++i) {
        SceneObject* child = obj.GetChild(i);
        if (child && !child->IsDestroyed() && child->GetName() == childName) return child;
    }
    return nullptr;
}

std::vector<Transform*> StaticFunctions::GetAllChildObjects(const Transform& parent)
{
    std::vector<Transform*> children;
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child && !child->gameObject().IsDestroyed()) children.push_back(child);
    }
    return children;
}
