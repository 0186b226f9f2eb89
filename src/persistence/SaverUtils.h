#pragma once
// Text forms of numbers, vectors, quaternions, colours and number lists as the saveable assets store them.
// Vector types are any type with public float members x, y (z, w) that can be brace-built from them in
// that order; quaternions are (x, y, z, w).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaverUtils {
public:
    // "," counts as ".". Accepts blanks around, a sign before or after, a decimal point and a "$"; no
    // exponent. 0 when the text does not read.
    static float ParseFloat(std::string_view aText);

    // The text split at single blanks (two blanks in a row make an empty part).
    static std::vector<std::string_view> SplitBlanks(std::string_view aText);
    // The first N parts read with ParseFloat; nothing when there are fewer than N parts.
    template <std::size_t N>
    static std::optional<std::array<float, N>> ReadFloats(std::string_view aText)
    {
        const auto parts = SplitBlanks(aText);
        if (parts.size() < N) return std::nullopt;
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = ParseFloat(parts[i]);
        return out;
    }
    static std::string JoinFloats(const float* aValues, std::size_t aCount);

    template <class V>
    static std::string Vec2ToStr(const V& aVector)
    {
        const float v[] = {aVector.x, aVector.y};
        return JoinFloats(v, 2);
    }
    template <class V>
    static V StrToVec2(std::string_view aText)
    {
        const auto f = ReadFloats<2>(aText);
        return f ? V{(*f)[0], (*f)[1]} : V{0.0f, 0.0f};
    }
    template <class V>
    static std::string Vec3ToStr(const V& aVector)
    {
        const float v[] = {aVector.x, aVector.y, aVector.z};
        return JoinFloats(v, 3);
    }
    template <class V>
    static V StrToVec3(std::string_view aText)
    {
        const auto f = ReadFloats<3>(aText);
        return f ? V{(*f)[0], (*f)[1], (*f)[2]} : V{0.0f, 0.0f, 0.0f};
    }
    template <class Q>
    static std::string QuaternionToStr(const Q& aQuaternion)
    {
        const float v[] = {aQuaternion.x, aQuaternion.y, aQuaternion.z, aQuaternion.w};
        return JoinFloats(v, 4);
    }
    template <class Q>
    static Q StrToQuaternion(std::string_view aText)
    {
        const auto f = ReadFloats<4>(aText);
        return f ? Q{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : Q{0.0f, 0.0f, 0.0f, 1.0f};
    }

    // "RRGGBB": channels 0..1 converted to 8 bits (rounded), two upper-case hex digits each, no alpha.
    static std::string ColorToStr(float aRed, float aGreen, float aBlue);
    // Six (or eight, with alpha) hex digits, "#" and "0x" ignored; alpha 255 without its digits.
    // Nothing when the text is not such a colour.
    static std::optional<std::array<std::uint8_t, 4>> StrToColor32(std::string_view aText);
    static std::uint8_t ToChannel(float aValue);

    static std::string IntsToStr(const std::vector<int>& aValues);
    // "" gives an empty list; a part that is not a decimal int gives 0.
    static std::vector<int> StrToInts(std::string_view aText);
    static std::string FloatsToStr(const std::vector<float>& aValues);
    // "" gives an empty list; each part is read with ParseFloat.
    static std::vector<float> StrToFloats(std::string_view aText);
};
