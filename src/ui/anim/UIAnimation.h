#pragma once
// What a view plays when it is shown, hidden or idles: up to four parts (move, rotate, scale, fade), each
// with its own start delay, duration and ease. A show plays each part from its value to the view's rest
// value, a hide from where the view is to the part's value, a loop swings or pulses around the rest value.
#include <string>

#include "platform/Fields.h"
#include "platform/Vector3.h"
#include "platform/tween/Easing.h"

enum class UIAnimationType { Show, Hide, Loop, Punch, State };

template <>
struct EnumNames<UIAnimationType> {
    static constexpr const char* const values[] = {"Show", "Hide", "Loop", "Punch", "State"};
    static constexpr const char* const* names = values;
    static constexpr int count = 5;
};

// Where a show comes in from and a hide goes out to: just past that edge (or corner) of the root canvas,
// its centre, or a given anchored position.
enum class UIMoveDirection { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, CustomPosition };

template <>
struct EnumNames<UIMoveDirection> {
    static constexpr const char* const values[] = {"Left",       "Right",       "Top",    "Bottom",        "TopLeft",
                                                   "TopRight",   "BottomLeft",  "BottomRight", "Center", "CustomPosition"};
    static constexpr const char* const* names = values;
    static constexpr int count = 10;
};

// Timing shared by the four parts. A loop part repeats a cycle of `duration` `loops` times (-1: for ever);
// a swinging loop goes rest → rest + by → rest − by → rest, a pulsing one rest → rest + by → rest.
struct UIAnimationPart {
    bool enabled = false;
    float startDelay = 0.0f;
    float duration = 0.5f;
    Ease ease = Ease::OutQuad;
    int loops = -1;
    bool swing = false;

    float TotalDuration() const { return startDelay + duration; }
    void DeclareTiming(Fields& aFields);
};

struct UIMovePart : UIAnimationPart {
    UIMoveDirection direction = UIMoveDirection::Bottom;
    Vector3 customPosition{0.0f, 0.0f, 0.0f};
    Vector3 by{0.0f, 0.0f, 0.0f};  // loops

    UIMovePart() { swing = true; }
    void DeclareFields(Fields& aFields);
};

struct UIRotatePart : UIAnimationPart {
    Vector3 rotation{0.0f, 0.0f, 0.0f};  // Euler degrees a show starts from, a hide ends at
    Vector3 by{0.0f, 0.0f, 0.0f};        // loops

    UIRotatePart() { swing = true; }
    void DeclareFields(Fields& aFields);
};

struct UIScalePart : UIAnimationPart {
    Vector3 scale{0.0f, 0.0f, 1.0f};  // a show starts from, a hide ends at
    Vector3 by{0.0f, 0.0f, 0.0f};     // loops

    void DeclareFields(Fields& aFields);
};

struct UIFadePart : UIAnimationPart {
    float alpha = 0.0f;  // a show starts from, a hide ends at
    float by = 0.0f;     // loops

    void DeclareFields(Fields& aFields);
};

class UIAnimation {
public:
    UIAnimationType animationType = UIAnimationType::Show;
    UIMovePart move;
    UIRotatePart rotate;
    UIScalePart scale;
    UIFadePart fade;

    UIAnimation() = default;
    explicit UIAnimation(UIAnimationType aType) : animationType(aType) {}

    // Any part enabled.
    bool Enabled() const;
    // The earliest start delay of the enabled parts (0 when none is).
    float StartDelay() const;
    // The latest end (start delay plus duration) of the enabled parts (0 when none is).
    float TotalDuration() const;

    void DeclareFields(Fields& aFields);
};
