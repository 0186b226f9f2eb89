/*
 * Turns the stored text into numbers, vectors, rotations and colours and back. The scalar getters
 * go through ReadNumber and the packed ones through ReadFloats, which calls ReadNumber for each
 * part. The setters replace the text at once, so no typed value is kept beside it and each read
 * parses again.
 */
#include "util/json/KeshJSONItem.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <vector>

#include "platform/Text.h"

namespace {

template <class T>
T ReadNumber(std::string_view aText)
{
    T value{};
    const auto res = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    // The whole text has to be the number: "12x" stops before the end and gives 0, and so do empty
    // text, a leading blank and a value out of range for T.
    if (res.ec != std::errc() || res.ptr != aText.data() + aText.size()) return T{};
    return value;
}

// aMissing sets both how many parts are read and what stands in for absent ones; numbers past that
// count are ignored.
std::vector<float> ReadFloats(std::string_view aText, std::initializer_list<float> aMissing)
{
    std::vector<float> out(aMissing);
    std::size_t start = 0;
    for (std::size_t i = 0; i < out.size() && start < aText.size(); ++i) {
        // For "1 2" read as three parts, the second search finds no blank and is cut to the length
        // 3; start then becomes 4, the loop ends and the third part keeps its default.
        const std::size_t blank = std::min(aText.find(' ', start), aText.size());
        // A part that is there but does not parse becomes 0, not its default. Two blanks in a row
        // make an empty part, which also reads as 0 and shifts the rest.
        out[i] = ReadNumber<float>(aText.substr(start, blank - start));
        start = blank + 1;
    }
    return out;
}

std::string JoinFloats(std::initializer_list<float> aValues)
{
    std::string out;
    for (float v : aValues) {
        // No blank goes in front of the first number, since ReadFloats would take it for an empty
        // first part.
        if (!out.empty()) out += ' ';
        out += ToText(v);
    }
    return out;
}

} // namespace

int KeshJSONItem::AsInt() const { return ReadNumber<int>(Value()); }
void KeshJSONItem::SetAsInt(int aValue) { _value = ToText(aValue); }

float KeshJSONItem::AsFloat() const { return ReadNumber<float>(Value()); }
void KeshJSONItem::SetAsFloat(float aValue) { _value = ToText(aValue); }

double KeshJSONItem::AsDouble() const { return ReadNumber<double>(Value()); }
void KeshJSONItem::SetAsDouble(double aValue) { _value = ToText(aValue); }

// Only the exact lower-case word counts; "True" and "1" read as false.
bool KeshJSONItem::AsBool() const { return Value() == "true"; }
void KeshJSONItem::SetAsBool(bool aValue) { _value = aValue ? "true" : "false"; }

Vector2 KeshJSONItem::AsVector2() const
{
    const auto f = ReadFloats(Value(), {0.0f, 0.0f});
    return {f[0], f[1]};
}
void KeshJSONItem::SetAsVector2(Vector2 aValue) { _value = JoinFloats({aValue.x, aValue.y}); }

Vector3 KeshJSONItem::AsVector3() const
{
    const auto f = ReadFloats(Value(), {0.0f, 0.0f, 0.0f});
    return {f[0], f[1], f[2]};
}
void KeshJSONItem::SetAsVector3(Vector3 aValue) { _value = JoinFloats({aValue.x, aValue.y, aValue.z}); }

Quaternion KeshJSONItem::AsQuaternion() const
{
    const auto f = ReadFloats(Value(), {0.0f, 0.0f, 0.0f, 1.0f});
    return {f[0], f[1], f[2], f[3]};
}
void KeshJSONItem::SetAsQuaternion(Quaternion aValue) { _value = JoinFloats({aValue.x, aValue.y, aValue.z, aValue.w}); }

Color KeshJSONItem::AsColor() const
{
    const auto f = ReadFloats(Value(), {0.0f, 0.0f, 0.0f, 1.0f});
    return {f[0], f[1], f[2], f[3]};
}
void KeshJSONItem::SetAsColor(Color aValue) { _value = JoinFloats({aValue.r, aValue.g, aValue.b, aValue.a}); }

std::string KeshJSONItem::Escape(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size() + 8);
    for (char c : aText) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // Bytes of multi-byte UTF-8 characters never equal one of the cases above, so they pass
        // through whole.
        default: out += c; break;
        }
    }
    return out;
}
