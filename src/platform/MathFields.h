#pragma once
// Content forms of the math types: vectors as [x, y(, z)], rotations as Euler degrees [x, y, z] or a
// quaternion [x, y, z, w], colours as "#RRGGBB(AA)" or [r, g, b(, a)] in 0..1.
#include "platform/Color.h"
#include "platform/Fields.h"
#include "platform/Quaternion.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector2Int.h"
#include "platform/Vector3.h"

namespace fields_detail {
void ReadFloats(const nlohmann::json& aJson, float* aOut, std::size_t aMin, std::size_t aMax, FieldReader& aReader,
                std::size_t& aCount);
}

template <>
struct FieldTraits<Vector2> {
    static void Read(Vector2& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static nlohmann::json Write(const Vector2& aSrc) { return {aSrc.x, aSrc.y}; }
};
template <>
struct FieldTraits<Vector3> {
    static void Read(Vector3& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static nlohmann::json Write(const Vector3& aSrc) { return {aSrc.x, aSrc.y, aSrc.z}; }
};
template <>
struct FieldTraits<Quaternion> {
    static void Read(Quaternion& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static nlohmann::json Write(const Quaternion& aSrc)
    {
        const Vector3 e = aSrc.eulerAngles();
        return {e.x, e.y, e.z};
    }
};
template <>
struct FieldTraits<Color> {
    static void Read(Color& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static nlohmann::json Write(const Color& aSrc) { return {aSrc.r, aSrc.g, aSrc.b, aSrc.a}; }
};
template <>
struct FieldTraits<Rect> {
    static void Read(Rect& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static nlohmann::json Write(const Rect& aSrc) { return {aSrc.x, aSrc.y, aSrc.width, aSrc.height}; }
};
template <>
struct FieldTraits<Vector2Int> {
    static void Read(Vector2Int& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        if (!aJson.is_array() || aJson.size() != 2 || !aJson[0].is_number_integer() || !aJson[1].is_number_integer())
            aReader.Fail("expected [x, y] of integers");
        aDst = Vector2Int(aJson[0].get<int>(), aJson[1].get<int>());
    }
    static nlohmann::json Write(const Vector2Int& aSrc) { return {aSrc.x, aSrc.y}; }
};
