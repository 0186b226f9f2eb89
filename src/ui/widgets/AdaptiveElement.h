#pragma once
// Picks, by the screen's aspect ratio, one of several hand-made layouts for its object and applies it:
// canvas match, rectangle, position, scale, font size, grid and vertical layout settings.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

struct Layout {
    std::string name;
    float aspectRatio = 0.5625f;
    bool changedCanvas = false;
    float matchWidthOrHeight = 0.0f;
    bool changedPosition = false;
    Vector2 localPosition;
    bool changedAnchored = false;
    Vector2 anchoredPosition;
    bool changedSize = false;
    Vector2 size;
    bool changedScale = false;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    bool chRectOffsetMax = false;
    Vector2 offsetMax;
    bool changedFont = false;
    int fontSize = 36;
    bool chGridLayoutGroup = false;
    Vector2 gridCellSize{100.0f, 100.0f};
    Vector2 gridSpacing;
    bool chVerticalLayoutGroup = false;
    int verticalGroupBottom = 0;
    float verticalGroupSpacing = 0.0f;

    void DeclareFields(Fields& aFields);
};

class AdaptiveElement final : public Component {
public:
    std::vector<Layout> layouts;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    void UpdateLayout();
    // The layout nearest to aRatio (the earlier one on a tie), or -1 when there are none.
    int ChooseLayout(float aRatio) const;

private:
    void Apply(const Layout& aLayout);

    Subscription _subShowStart;
    Subscription _subShowFinished;
};
