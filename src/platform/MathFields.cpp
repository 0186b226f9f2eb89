/*
 * Reads and writes the math types as JSON field values. The float types share ReadFloats, which
 * checks the array and fills a small buffer from which the caller builds its value. Input of the
 * wrong shape is reported through the reader's Fail.
 */
#include "platform/MathFields.h"

#include <nlohmann/json.hpp>

void fields_detail::ReadFloats(const nlohmann::json& aJson, float* aOut, std::size_t aMin, std::size_t aMax,
                               FieldReader& aReader, std::size_t& aCount)
{
    // The loop below runs to the array's own size, so aMax must not exceed the caller's buffer.
    // Limits 3 and 4 give "3 to 4 numbers" in the message, equal limits a single number.
    if (!aJson.is_array() || aJson.size() < aMin || aJson.size() > aMax)
        aReader.Fail("expected an array of " + std::to_string(aMin) +
                     (aMin == aMax ? std::string() : " to " + std::to_string(aMax)) + " numbers");
    for (std::size_t i = 0; i < aJson.size(); ++i) {
        if (!aJson[i].is_number()) aReader.Fail("expected a number at index " + std::to_string(i));
        aOut[i] = aJson[i].get<float>();
    }
    // The count tells the caller which form it got; slots past it keep the values the caller put
    // there.
    aCount = aJson.size();
}

void FieldTraits<Vector2>::Read(Vector2& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    float v[2];
    std::size_t n = 0;
    fields_detail::ReadFloats(aJson, v, 2, 2, aReader, n);
    aDst = Vector2(v[0], v[1]);
}

void FieldTraits<Vector3>::Read(Vector3& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    // The third slot starts at 0, so [4, 5] reads as (4, 5, 0).
    float v[3] = {0, 0, 0};
    std::size_t n = 0;
    fields_detail::ReadFloats(aJson, v, 2, 3, aReader, n);
    aDst = Vector3(v[0], v[1], v[2]);
}

void FieldTraits<Quaternion>::Read(Quaternion& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    float v[4] = {0, 0, 0, 1};
    std::size_t n = 0;
    fields_detail::ReadFloats(aJson, v, 3, 4, aReader, n);
    // The length picks the form: [0, 90, 0] is a quarter turn about y in Euler degrees, while [0,
    // 0, 0, 2] is a quaternion and is normalised to (0, 0, 0, 1).
    aDst = n == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion::Normalize(Quaternion{v[0], v[1], v[2], v[3]});
}

void FieldTraits<Color>::Read(Color& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    if (aJson.is_string()) {
        if (!Color::FromHex(aJson.get<std::string>(), aDst)) aReader.Fail("expected a colour as #RRGGBB or #RRGGBBAA");
        return;
    }
    // Alpha starts at 1, so [1, 0, 0] is opaque red. Array values are not clamped.
    float v[4] = {0, 0, 0, 1};
    std::size_t n = 0;
    fields_detail::ReadFloats(aJson, v, 3, 4, aReader, n);
    aDst = Color(v[0], v[1], v[2], v[3]);
}

void FieldTraits<Rect>::Read(Rect& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    float v[4];
    std::size_t n = 0;
    fields_detail::ReadFloats(aJson, v, 4, 4, aReader, n);
    aDst = Rect{v[0], v[1], v[2], v[3]};
}

void FieldTraits<Vector2Int>::Read(Vector2Int& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    // The size is tested before the elements are indexed. A number written as 2.0 is a float to
    // the parser and is refused.
    if (!aJson.is_array() || aJson.size() != 2 || !aJson[0].is_number_integer() || !aJson[1].is_number_integer())
        aReader.Fail("expected [x, y] of integers");
    aDst = Vector2Int(aJson[0].get<int>(), aJson[1].get<int>());
}

void FieldTraits<Vector2>::Write(const Vector2& aSrc, nlohmann::json& aOut) { aOut = nlohmann::json{aSrc.x, aSrc.y}; }

void FieldTraits<Vector3>::Write(const Vector3& aSrc, nlohmann::json& aOut)
{
    aOut = nlohmann::json{aSrc.x, aSrc.y, aSrc.z};
}

void FieldTraits<Quaternion>::Write(const Quaternion& aSrc, nlohmann::json& aOut)
{
    // Writes three Euler angles, so reading the result back takes the three-number branch.
    const Vector3 e = aSrc.eulerAngles();
    aOut = nlohmann::json{e.x, e.y, e.z};
}

void FieldTraits<Color>::Write(const Color& aSrc, nlohmann::json& aOut)
{
    // Alpha is written even when it is 1, and a colour read from a hex string is written as an
    // array.
    aOut = nlohmann::json{aSrc.r, aSrc.g, aSrc.b, aSrc.a};
}

void FieldTraits<Rect>::Write(const Rect& aSrc, nlohmann::json& aOut)
{
    aOut = nlohmann::json{aSrc.x, aSrc.y, aSrc.width, aSrc.height};
}

void FieldTraits<Vector2Int>::Write(const Vector2Int& aSrc, nlohmann::json& aOut) { aOut = nlohmann::json{aSrc.x, aSrc.y}; }
