#pragma once
// Grab-bag of small static helpers: linear mapping, rounding to a multiple, colour text, digest texts and
// scene look-ups.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

class SceneObject;
class Transform;

class StaticFunctions {
public:
    // Not clamped; equal x0 and x1 give the mean of y0 and y1.
    static float Linear(float x, float x0, float x1, float y0, float y1);
    // Towards zero to a multiple of roundValue: (17, 5) gives 15, (-17, 5) gives -15. A roundValue of 0 leaves
    // the value as it is.
    static int RoundTo(int value, int roundValue);

    // "#" is added when missing, then "#RGB", "#RRGGBB" or "#RRGGBBAA" is read. Text that does not parse gives
    // the clear colour (0, 0, 0, 0).
    static Color GetColorFromHex(std::string_view hexColor);

    // With withoutY the height difference is ignored: a distance across the ground.
    static float Distance(Vector3 point1, Vector3 point2, bool withoutY);

    // Whether the object's layer (0 to 31) is set in the mask.
    static bool IsInLayerMask(const SceneObject& obj, int layerMask);
    // The first direct child named exactly childName, in sibling order; null when none.
    static SceneObject* getChildObject(const SceneObject& obj, std::string_view childName);
    // The direct children in sibling order.
    static std::vector<Transform*> GetAllChildObjects(const Transform& parent);

    static void ClearLogConsole() {}
    static bool IsTouchType() { return true; }

    // MD5 of the text as 7-bit ASCII (every other character becomes '?'): 16 upper-case hex pairs joined by "-".
    static std::string md5(std::string_view aText);
    // SHA-1 of the same ASCII bytes, in the same form (59 characters).
    static std::string Sha1Sum2(std::string_view aText);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hex digits.
    static std::string sha256(std::string_view aText);
};
