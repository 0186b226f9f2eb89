/*
 * Arranges children in equal cells, working one axis at a time: CalculateLayoutInput reports the
 * space the grid asks for, and SetLayout applies the result. The horizontal axis has to be settled
 * before the vertical one, because a flexible grid derives its row count from the group's current
 * width. SetLayout follows the same order, sizing children on axis 0 and placing them on both axes
 * during the axis 1 call.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <climits>

#include "platform/MathFields.h"
#include "platform/Mathf.h"
#include "platform/ui/RectTransform.h"

void GridLayoutGroup::DeclareFields(Fields& aFields)
{
    LayoutGroup::DeclareFields(aFields);
    aFields.Authored("cellSize", cellSize)
        .Authored("spacing", spacing)
        .Authored("startCorner", startCorner)
        .Authored("startAxis", startAxis)
        .Authored("constraint", constraint)
        .Authored("constraintCount", constraintCount);
}

void GridLayoutGroup::CalculateLayoutInput(int aAxis)
{
    const int n = static_cast<int>(CollectChildren().size());
    const int count = Mathf::Max(1, constraintCount);
    if (aAxis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            // Taking off 0.001 keeps rounding noise in the division from adding a column: 6
            // children in 2 rows give 2.999, hence 3 columns, and 7 give 3.499, hence 4.
            minColumns = preferredColumns = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(count) - 0.001f);
        } else {
            // A flexible grid can shrink to one column but prefers a roughly square shape: 10
            // children ask for 4 columns.
            preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(n)));
        }
        const float h = static_cast<float>(padding.horizontal());
        // Each column brings one spacing with it, so the one after the last column is taken off
        // again: 3 columns of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
        SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                              h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
        return;
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(count) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        const RectTransform* self = rectTransform();
        const float width = self ? self->rect().width : 0.0f;
        // Adding one spacing to the width makes up for the last column having none after it. A
        // width of 320 without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3
        // columns; 320 / 110 would give only 2. Seven children then need 3 rows.
        const int cellCountX = Mathf::Max(
            1, Mathf::FloorToInt((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                 (cellSize.x + spacing.x)));
        minRows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(cellCountX));
    }
    const float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int aAxis)
{
    const RectTransform* self = rectTransform();
    if (!self) return;
    const auto& children = CollectChildren();
    const int n = static_cast<int>(children.size());
    if (aAxis == 0) {
        // Sizes only; positions follow on the vertical pass, once the whole grid is known.
        for (RectTransform* child : children) {
            // With both anchors on one point, the size delta is the child's whole size.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const Rect r = self->rect();
    const int count = Mathf::Max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        // Integer division rounded up: 7 children in 3 columns make 2 full rows and 1 more.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less cannot be divided by, so the count becomes unlimited here
        // and is cut down to the number of children further on.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((r.width - static_cast<float>(padding.horizontal()) + spacing.x +
                                                            0.001f) / (cellSize.x + spacing.x)));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((r.height - static_cast<float>(padding.vertical()) + spacing.y +
                                                            0.001f) / (cellSize.y + spacing.y)));
    }
    // Nothing to place, and the clamps below need an upper bound of at least 1.
    if (n == 0) return;
    // Relies on the numeric order of Corner: the remainder by 2 picks right over left, the
    // quotient lower over upper. LowerLeft is 2, which gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 1, actualX = 1, actualY = 1;
    if (startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really used, not those that would fit, so that alignment works on the
        // occupied block: 2 children where 5 columns fit give 2.
        actualX = Mathf::Clamp(cellCountX, 1, n);
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, n);
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis)));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0;
        if (startAxis == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the column inside the occupied block: of 3 columns, index 0 becomes 2 and
        // filling runs from the right. The row below is flipped the same way.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}
