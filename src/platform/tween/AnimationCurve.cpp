/*
 * Sorts keys by time once, on construction, then evaluates by finding the two keys around a time
 * and blending them with the cubic Hermite basis. The factories only choose tangents.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Keyframe> aKeys) : keys(std::move(aKeys))
{
    // Stable, so keys sharing a time keep their given order and form a step: the earlier one ends
    // a segment, the later one starts the next.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd)
{
    const float span = aTimeEnd - aTimeStart;
    // From (0, 0) to (2, 10) the slope is 5; a zero span gets a flat slope instead of a division
    // by zero.
    const float slope = span != 0.0f ? (aValueEnd - aValueStart) / span : 0.0f;
    return AnimationCurve({{aTimeStart, aValueStart, 0.0f, slope}, {aTimeEnd, aValueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd)
{
    return AnimationCurve({{aTimeStart, aValueStart, 0.0f, 0.0f}, {aTimeEnd, aValueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float aTime) const
{
    if (keys.empty()) return 0.0f;
    // Negated so that a NaN time also ends here.
    if (!(aTime > keys.front().time)) return keys.front().value;
    if (aTime >= keys.back().time) return keys.back().value;
    // Keys are few (a handful per curve): a linear walk beats a search.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < aTime) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float t = (aTime - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the dt factor.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
