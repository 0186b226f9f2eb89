#pragma once
// Opens the debug console with two fingers swiped down together and closes it with two swiped up; any error
// line in the log opens it too.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector2.h"

struct InputEvent;
enum class LogLevel;

class ConsoleHelper final : public Component {
public:
    enum class SwipeSide { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    enum class SwipeCorner { None = 0, LeftUp = 1, RightUp = 2, RightDown = 3, LeftDown = 4 };

    struct SwipeData {
        Vector2 startPosition;
        Vector2 endPosition;
        SwipeSide side = SwipeSide::None;
        SwipeCorner corner = SwipeCorner::None;
        bool isSwiped = false;

        void Reset();
        float VerticalDistance() const;
        float HorizontalDistance() const;
        bool DetectSwipe(float aMinDistance);
    };

    static constexpr int TOUCH_COUNT = 20;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // One press, move or release of finger aEvent.pointerId; acts on two matching swipes.
    void OnPointer(const InputEvent& aEvent);
    void LogCallbackHandler(const std::string& aCondition, const std::string& aStackTrace, LogLevel aType);
    const SwipeData& swipe(int aIndex) const { return _swipes[static_cast<std::size_t>(aIndex)]; }

    float _minDistanceForSwipe = 10;  // screen pixels
    bool detectSwipeOnlyAfterRelease = false;

private:
    void Act();

    std::array<SwipeData, TOUCH_COUNT> _swipes;
    int _logListener = -1;
    Subscription _pointerListener;
};
