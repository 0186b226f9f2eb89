/*
 * Feeds hand-made SDL events through SdlInput::Translate, which appends zero or one InputEvent per
 * SDL event to a vector, and checks the types, keys and positions that come out. The last test
 * exercises InputQueue by itself: events pushed one by one come back from a single Drain, which
 * leaves the queue empty.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/InputEvents.h"
#include "platform/sdl/SdlInput.h"
#include "support/EngineFixture.h"

using InputTranslation = EngineTest;

TEST_F(InputTranslation, MouseBecomesOneFingerInReferenceUnitsOfTheLetterboxedArea)
{
    // A 1000 x 960 window: the 540 x 960 game area sits in the middle with 230 on each side.
    const GameArea area{230, 0, 540, 960};
    // The area is 540 wide for 1080 reference units, so one pixel counts as two, and y is flipped
    // because window y grows downwards. The point (500, 480) gives x = (500 - 230) * 2 = 540 and y
    // = (960 - 480) * 2 = 960.
    std::vector<InputEvent> out;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 230;
    e.button.y = 960;
    SdlInput::Translate(e, area, out);
    e.button.button = SDL_BUTTON_RIGHT;
    SdlInput::Translate(e, area, out);  // not the finger
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 500;
    e.motion.y = 480;
    SdlInput::Translate(e, area, out);
    e.type = SDL_MOUSEBUTTONUP;
    // The button field still holds the right button from the ignored press, so it has to be set
    // back or this release would be ignored too.
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 770;
    e.button.y = 0;
    SdlInput::Translate(e, area, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEventType::PointerDown);
    EXPECT_EQ(out[0].position, Vector2(0, 0));
    EXPECT_EQ(out[1].type, InputEventType::PointerMove);
    EXPECT_EQ(out[1].position, Vector2(540, 960));
    EXPECT_EQ(out[2].type, InputEventType::PointerUp);
    EXPECT_EQ(out[2].position, Vector2(1080, 1920));
}

TEST_F(InputTranslation, WindowEventsBecomeAppEventsAndCloseAsksToQuit)
{
    const GameArea area;
    std::vector<InputEvent> out;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Six window events go in but five come out, since a moved window has no counterpart.
    for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_CLOSE}) {
        e.window.event = w;
        SdlInput::Translate(e, area, out);
    }
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SdlInput::Translate(e, area, out);
    e.type = SDL_QUIT;
    SdlInput::Translate(e, area, out);
    std::vector<InputEventType> types;
    for (const auto& ev : out) types.push_back(ev.type);
    EXPECT_EQ(types, (std::vector<InputEventType>{InputEventType::FocusLost, InputEventType::FocusGained,
                                                  InputEventType::Minimized, InputEventType::Restored,
                                                  InputEventType::QuitRequested, InputEventType::KeyDown,
                                                  InputEventType::QuitRequested}));
    // Index 5 is the key press: five window results come before it and the SDL_QUIT result after
    // it.
    EXPECT_EQ(out[5].key, InputKey::Escape);
}

TEST_F(InputTranslation, TheQueueHandsOverEverythingOnceInOrder)
{
    InputEvent e;
    e.type = InputEventType::PointerDown;
    e.position = {1, 2};
    InputQueue::Push(e);
    e.type = InputEventType::PointerUp;
    e.position = {3, 4};
    InputQueue::Push(e);
    std::vector<InputEvent> got;
    InputQueue::Drain(got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].position, Vector2(3, 4));
    EXPECT_TRUE(InputQueue::Empty());
}
