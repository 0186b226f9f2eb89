/*
 * Listens to pointer events and log lines from Awake to OnDestroy. OnPointer records where each
 * finger started and ended, DetectSwipe turns that into a direction, and Act looks for two fingers
 * that agree. The swipe flags last until the next Update, so both fingers must be recognised
 * between two updates to count as one gesture.
 */
#include "cheats/ConsoleHelper.h"

#include <cmath>

#include "platform/InputEvents.h"
#include "platform/Log.h"
#include "platform/debug/DebugConsole.h"
#include "platform/ui/PointerInput.h"

void ConsoleHelper::SwipeData::Reset()
{
    // The positions are kept, so a finger that stays down goes on being measured from where it was
    // pressed.
    side = SwipeSide::None;
    corner = SwipeCorner::None;
    isSwiped = false;
}

float ConsoleHelper::SwipeData::VerticalDistance() const { return std::fabs(startPosition.y - endPosition.y); }
float ConsoleHelper::SwipeData::HorizontalDistance() const { return std::fabs(startPosition.x - endPosition.x); }

// Returns false up to and including aMinDistance: with 10, a move of exactly 10 is no swipe. The
// longer axis gives the side, and a tie counts as horizontal. From (100, 200) to (100, 150) dy is
// 50 and the side is Down, since y grows upwards.
bool ConsoleHelper::SwipeData::DetectSwipe(float aMinDistance)
{
    Reset();
    const float dy = startPosition.y - endPosition.y;
    const float dx = startPosition.x - endPosition.x;
    if (std::sqrt(dx * dx + dy * dy) <= aMinDistance) return false;
    if (std::fabs(dy) > std::fabs(dx))
        side = dy > 0 ? SwipeSide::Down : SwipeSide::Up;
    else
        side = dx > 0 ? SwipeSide::Left : SwipeSide::Right;
    // For a slanted swipe the corner is the one the finger came from: a move up and to the right
    // has an angle of 45 and gives LeftDown.
    const float angle =
        std::atan2(endPosition.y - startPosition.y, endPosition.x - startPosition.x) * 180.0f / 3.14159265358979f;
    const bool inner = std::fabs(angle) > 0.0f && std::fabs(angle) < 90.0f;
    if (angle < 0)
        corner = inner ? SwipeCorner::LeftUp : SwipeCorner::RightUp;
    else
        corner = inner ? SwipeCorner::LeftDown : SwipeCorner::RightDown;
    isSwiped = true;
    return true;
}

void ConsoleHelper::Awake()
{
    // The listeners hold a Ref and not a bare this, so a call that arrives after the component has
    // gone does nothing.
    Ref<ConsoleHelper> self(this);
    _pointerListener = PointerInput::EventPointerInput().Connect(this, [self](const InputEvent& aEvent) {
        if (ConsoleHelper* h = self.Get()) h->OnPointer(aEvent);
    });
    _logListener = Log::AddListener([self](const LogLine& aLine) {
        if (ConsoleHelper* h = self.Get()) h->LogCallbackHandler(aLine.text, "", aLine.level);
    });
}

void ConsoleHelper::OnDestroy()
{
    _pointerListener.Reset();
    if (_logListener >= 0) Log::RemoveListener(_logListener);
}

// The swipes of one frame count together; the positions carry over.
void ConsoleHelper::Update()
{
    for (SwipeData& s : _swipes) s.Reset();
}

void ConsoleHelper::OnPointer(const InputEvent& aEvent)
{
    // The id is used as an index into _swipes, so fingers outside 0 to 19 are ignored.
    if (aEvent.pointerId < 0 || aEvent.pointerId >= TOUCH_COUNT) return;
    SwipeData& s = _swipes[static_cast<std::size_t>(aEvent.pointerId)];
    switch (aEvent.type) {
    case InputEventType::PointerDown:
        // Both ends are set, or a new press would be measured against the end of the previous one.
        s.startPosition = s.endPosition = aEvent.position;
        break;
    case InputEventType::PointerMove:
        if (detectSwipeOnlyAfterRelease) return;
        s.endPosition = aEvent.position;
        s.DetectSwipe(_minDistanceForSwipe);
        break;
    case InputEventType::PointerUp:
        s.endPosition = aEvent.position;
        s.DetectSwipe(_minDistanceForSwipe);
        break;
    default: return;
    }
    Act();
}

void ConsoleHelper::Act()
{
    const SwipeData* first = nullptr;
    const SwipeData* second = nullptr;
    for (const SwipeData& s : _swipes) {
        if (!s.isSwiped) continue;
        if (!first)
            first = &s;
        else if (!second) {
            second = &s;
            break;
        }
    }
    // Takes the first two swiped fingers in order of id; a third is not looked at. Two fingers to
    // the left or right agree as well but have no action.
    if (!first || !second || first->side != second->side) return;
    if (first->side == SwipeSide::Up) DebugConsole::Hide();
    if (first->side == SwipeSide::Down) DebugConsole::Show();
}

void ConsoleHelper::LogCallbackHandler(const std::string& /*aCondition*/, const std::string& /*aStackTrace*/, LogLevel aType)
{
    if (aType == LogLevel::Error) DebugConsole::Show();
}
