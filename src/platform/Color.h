#pragma once
// Colours: Color holds linear 0..1 floats for tinting and tweening, Color32 holds the 8-bit form that content
// and pixels use. Conversions between them are explicit because the 8-bit side loses precision.
#include <cstdint>
#include <string_view>

#include "platform/Mathf.h"

struct Color;

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA) : r(aR), g(aG), b(aB), a(aA) {}
    // Each channel: clamped to 0..1, times 255, rounded to the nearest step.
    explicit Color32(const Color& aColor);

    constexpr bool operator==(const Color32&) const = default;
};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}
    constexpr explicit Color(Color32 aC) : r(aC.r / 255.0f), g(aC.g / 255.0f), b(aC.b / 255.0f), a(aC.a / 255.0f) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color clear;

    // "#RRGGBB", "#RRGGBBAA", with or without the '#'; alpha is 1 when left out. On failure aOut is untouched.
    static bool FromHex(std::string_view aText, Color& aOut);

    static constexpr Color LerpUnclamped(Color aA, Color aB, float aT)
    {
        return {aA.r + (aB.r - aA.r) * aT, aA.g + (aB.g - aA.g) * aT, aA.b + (aB.b - aA.b) * aT,
                aA.a + (aB.a - aA.a) * aT};
    }
    static constexpr Color Lerp(Color aA, Color aB, float aT) { return LerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }
    static bool Approximately(Color aA, Color aB, float aTolerance = 1e-5f)
    {
        return Mathf::Abs(aA.r - aB.r) <= aTolerance && Mathf::Abs(aA.g - aB.g) <= aTolerance &&
               Mathf::Abs(aA.b - aB.b) <= aTolerance && Mathf::Abs(aA.a - aB.a) <= aTolerance;
    }
    constexpr Color WithAlpha(float aAlpha) const { return {r, g, b, aAlpha}; }

    constexpr bool operator==(const Color&) const = default;
};

// Engine palette; yellow is the engine's warm yellow (235, 4), not pure (1, 1, 0), and content is tuned to it.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color aA, Color aB) { return {aA.r + aB.r, aA.g + aB.g, aA.b + aB.b, aA.a + aB.a}; }
constexpr Color operator-(Color aA, Color aB) { return {aA.r - aB.r, aA.g - aB.g, aA.b - aB.b, aA.a - aB.a}; }
// Component-wise: a tint multiplies a base colour.
constexpr Color operator*(Color aA, Color aB) { return {aA.r * aB.r, aA.g * aB.g, aA.b * aB.b, aA.a * aB.a}; }
constexpr Color operator*(Color aC, float aS) { return {aC.r * aS, aC.g * aS, aC.b * aS, aC.a * aS}; }
constexpr Color operator*(float aS, Color aC) { return aC * aS; }
constexpr Color operator/(Color aC, float aS) { return {aC.r / aS, aC.g / aS, aC.b / aS, aC.a / aS}; }
