#pragma once
// A designer-drawn curve: keys of (time, value) with tangents, evaluated as cubic Hermite segments. Used as a
// custom ease (time and value both 0..1) and anywhere a shape is authored rather than named.
#include <vector>

#include "platform/Fields.h"

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("time", time).Authored("value", value);
        aFields.Authored("inTangent", inTangent).Authored("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> aKeys);

    // A straight line from (aTimeStart, aValueStart) to (aTimeEnd, aValueEnd).
    static AnimationCurve Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);

    // Before the first key: its value; after the last: the last key's value; no keys: 0.
    float Evaluate(float aTime) const;
    bool Empty() const { return keys.empty(); }

    void DeclareFields(Fields& aFields) { aFields.Authored("keys", keys); }
};
