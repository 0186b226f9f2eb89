#pragma once
// Where a view stands between shown and hidden, and which of its behaviours fired.
#include "platform/Fields.h"

enum class VisibilityState { Visible = 0, NotVisible = 1, Hiding = 2, Showing = 3 };

template <>
struct EnumNames<VisibilityState> {
    static constexpr const char* const values[] = {"Visible", "NotVisible", "Hiding", "Showing"};
    static constexpr const char* const* names = values;
    static constexpr int count = 4;
};

enum class UIViewBehaviorType { Unknown = 0, Show = 1, Hide = 2, Loop = 3 };

template <>
struct EnumNames<UIViewBehaviorType> {
    static constexpr const char* const values[] = {"Unknown", "Show", "Hide", "Loop"};
    static constexpr const char* const* names = values;
    static constexpr int count = 4;
};
