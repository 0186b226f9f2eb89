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
    static void Write(const Vector2& aSrc, nlohmann::json& aOut);
};
template <>
struct FieldTraits<Vector3> {
    static void Read(Vector3& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const Vector3& aSrc, nlohmann::json& aOut);
};
template <>
struct FieldTraits<Quaternion> {
    static void Read(Quaternion& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const Quaternion& aSrc, nlohmann::json& aOut);
};
template <>
struct FieldTraits<Color> {
    static void Read(Color& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const Color& aSrc, nlohmann::json& aOut);
};
template <>
struct FieldTraits<Rect> {
    static void Read(Rect& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const Rect& aSrc, nlohmann::json& aOut);
};
template <>
struct FieldTraits<Vector2Int> {
    static void Read(Vector2Int& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const Vector2Int& aSrc, nlohmann::json& aOut);
};
