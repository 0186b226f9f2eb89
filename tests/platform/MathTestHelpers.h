/*
 * Turns the math value types into readable text and compares them with a tolerance, so that a
 * failed expectation shows both values. GoogleTest finds the PrintTo overloads by
 * argument-dependent lookup, so each must stay in the namespace of the type it prints. The
 * comparison functions return an AssertionResult and build their failure text through
 * PrintToString, which ends in those same overloads.
 */
#pragma once
// Readable gtest failure output for the math value types, and tolerant comparisons that print both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/Color.h"
#include "platform/Quaternion.h"
#include "platform/Rect.h"

inline void PrintTo(const Vector2& aV, std::ostream* aOut) { *aOut << "(" << aV.x << ", " << aV.y << ")"; }
inline void PrintTo(const Vector3& aV, std::ostream* aOut)
{
    *aOut << "(" << aV.x << ", " << aV.y << ", " << aV.z << ")";
}
inline void PrintTo(const Quaternion& aQ, std::ostream* aOut)
{
    *aOut << "(" << aQ.x << ", " << aQ.y << ", " << aQ.z << ", " << aQ.w << ")";
}
inline void PrintTo(const Color& aC, std::ostream* aOut)
{
    *aOut << "RGBA(" << aC.r << ", " << aC.g << ", " << aC.b << ", " << aC.a << ")";
}
// The casts make the channels print as numbers even where they have a character type, which a
// stream would write as a symbol: 65 would come out as "A".
inline void PrintTo(const Color32& aC, std::ostream* aOut)
{
    *aOut << "RGBA32(" << int(aC.r) << ", " << int(aC.g) << ", " << int(aC.b) << ", " << int(aC.a) << ")";
}
inline void PrintTo(const Rect& aR, std::ostream* aOut)
{
    *aOut << "Rect(" << aR.x << ", " << aR.y << ", " << aR.width << ", " << aR.height << ")";
}

inline testing::AssertionResult Near(Vector2 aActual, Vector2 aExpected, float aTolerance = 1e-4f)
{
    if (Vector2::Approximately(aActual, aExpected, aTolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(aActual) << " is not near "
                                       << testing::PrintToString(aExpected);
}
inline testing::AssertionResult Near(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-4f)
{
    if (Vector3::Approximately(aActual, aExpected, aTolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(aActual) << " is not near "
                                       << testing::PrintToString(aExpected);
}
// Same rotation (q and -q included), within aDegrees; measured in double so it does not lean on Quaternion::Angle.
inline testing::AssertionResult SameRotation(Quaternion aActual, Quaternion aExpected, double aDegrees = 0.01)
{
    // Both lengths are divided out of the dot product below, so a quaternion that has drifted from
    // unit length is judged by its direction alone.
    const double na = std::sqrt(double(aActual.x) * aActual.x + double(aActual.y) * aActual.y +
                                double(aActual.z) * aActual.z + double(aActual.w) * aActual.w);
    const double ne = std::sqrt(double(aExpected.x) * aExpected.x + double(aExpected.y) * aExpected.y +
                                double(aExpected.z) * aExpected.z + double(aExpected.w) * aExpected.w);
    const double dot = (double(aActual.x) * aExpected.x + double(aActual.y) * aExpected.y +
                        double(aActual.z) * aExpected.z + double(aActual.w) * aExpected.w) / (na * ne);
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations, hence the doubling: 0.7071 gives 45 degrees, so 90. The absolute value folds q
    // and -q together, and the cap at 1 keeps rounding from pushing acos outside its domain, where
    // it returns NaN.
    const double angle = 2.0 * std::acos(std::min(1.0, std::fabs(dot))) * 180.0 / 3.14159265358979323846;
    if (angle <= aDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(aActual) << " is " << angle << " degrees from "
                                       << testing::PrintToString(aExpected);
}
