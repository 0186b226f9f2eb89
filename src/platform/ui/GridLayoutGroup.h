#pragma once
// Lays children out in cells of one size, filling rows (or columns) from a start corner; the number of
// columns or rows can be fixed, or follows from the group's size.
#include "platform/Vector2.h"
#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void DeclareFields(Fields& aFields) override;
    void CalculateLayoutInput(int aAxis) override;
    void SetLayout(int aAxis) override;
};

template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr const char* items[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    static constexpr const char* const* names = items;
    static constexpr int count = 4;
};
template <>
struct EnumNames<GridLayoutGroup::StartAxis> {
    static constexpr const char* items[] = {"Horizontal", "Vertical"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr const char* items[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};
