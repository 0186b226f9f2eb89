// The real game booted headless with the shipped content: the screens at boot and the start of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/ArsenalController.h"
#include "ui/BoardController.h"
#include "ui/DebriefingController.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameOverController.h"
#include "ui/InGameController.h"
#include "ui/LobbyController.h"
#include "ui/Menu.h"
#include "ui/SettingsController.h"
#include "ui/ShopController.h"
#include "ui/TransitionController.h"
#include "ui/TutorialController.h"
#include "support/PlayedGame.h"

namespace fs = std::filesystem;

namespace {
// Boots the game for each test and stops short of its first frame, where the start is raised, so
// that a test can connect listeners before anything happens. The tests then step frames by hand
// and compare the order and time of events with the state of the screens. They follow the start
// from the transition to the in-game screen, compare a rendered frame with a stored image, and
// take a battle from the hero's fall to the restart. Two of them shut the game down and then
// search its analytics file.
class StartFlowTest : public PlayedGame {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the boot and the data path below build on what it
        // prepares.
        PlayedGame::SetUp();
        ASSERT_NO_FATAL_FAILURE(Boot());
        dataDir = dir / "data";
        game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->hasMenu());
    }

    fs::path dataDir;
    // Points into the scene held by app, so it is good only while that scene lives.
    Game* game = nullptr;
};

// One show or hide as it was heard. The name is copied as text, so an entry doesn't depend on the
// view it came from.
struct Action {
    std::string view;
    UIViewBehaviorType type;
    float time;
};
} // namespace

TEST_F(StartFlowTest, BootBuildsEveryScreenInOrderUnderTheCanvas)
{
    Menu& menu = game->menu();
    // One controller for each of the eleven canvas children listed below.
    EXPECT_EQ(menu.Count(), 11u);
    EXPECT_NE(menu.Get<GameControlPanelController>()->view(), nullptr);
    EXPECT_TRUE(menu.Get<GameControlPanelController>()->view()->IsVisible());

    // Views made later are later children of the canvas; the control panel was there before them.
    Canvas* canvas = game->canvas.Get();
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> children;
    for (int i = 0; i < canvas->gameObject().childCount(); ++i) children.push_back(canvas->gameObject().GetChild(i)->GetName());
    const std::vector<std::string> expected = {"ControlPanel", "TransitionView", "InGameView", "GameOverView", "DebriefingView",
                                               "SettingsView", "TutorialView", "LobbyView", "BoardView", "ArsenalView", "ShopView"};
    // Comparing the whole list catches a missing, extra or misplaced screen in one check.
    EXPECT_EQ(children, expected);

    // Every screen but the control panel starts hidden, and its first hide was silent.
    struct Screen {
        const char* name;
        UIView* view;
    };
    // Nine of the eleven screens: the control panel is visible at boot, and the tutorial has its
    // own checks below.
    const Screen hidden[] = {
        {"Transition", menu.Get<TransitionController>()->view()}, {"InGame", menu.Get<InGameController>()->view()},
        {"GameOver", menu.Get<GameOverController>()->view()},     {"Debriefing", menu.Get<DebriefingController>()->view()},
        {"Settings", menu.Get<SettingsController>()->view()},     {"Lobby", menu.Get<LobbyController>()->view()},
        {"Board", menu.Get<BoardController>()->view()},
        {"Arsenal", menu.Get<ArsenalController>()->view()},       {"Shop", menu.Get<ShopController>()->view()},
    };
    for (const Screen& s : hidden) {
        // Stops before the null view is dereferenced, and the label tells which screen it was.
        ASSERT_NE(s.view, nullptr) << s.name;
        EXPECT_TRUE(s.view->IsHidden()) << s.name;
        EXPECT_TRUE(s.view->initialized()) << s.name;
    }
    // activeSelf looks at the slot's own switch, so the slot must be off itself and not just out
    // of sight under a hidden view.
    EXPECT_FALSE(menu.Get<InGameController>()->view()->stageProgressSlot->activeSelf());
    // The tutorial's overlay stays in place and shows nothing until a sequence asks.
    const TutorialView* tutorial = menu.Get<TutorialController>()->view();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->handShown());
    EXPECT_FALSE(tutorial->textShown());
}

TEST_F(StartFlowTest, StartShowsTransitionPreparesLevelThenInGameAndLiftsTheTransition)
{
    Subscriptions listening;
    Menu& menu = game->menu();
    TransitionView* transition = menu.Get<TransitionController>()->view();
    InGameView* inGame = menu.Get<InGameController>()->view();
    GameManager* gameManager = GameManager::Instance();
    ASSERT_NE(gameManager, nullptr);

    std::vector<Action> actions;
    // The signal is static and reports every view, so each entry keeps the view's name. The time
    // is unscaled, the same clock as preparedAt, which lets the two be compared.
    listening += UIView::onUIViewAction().Connect([&](UIView& aView, UIViewBehaviorType aType) {
        actions.push_back({aView.gameObject().GetName(), aType, Time::unscaledTime()});
    });
    // Sampled inside the handlers, because by the time Run returns the transition may already be
    // in another state.
    bool transitionUpWhenAsked = false, transitionUpWhenPrepared = false;
    int asked = 0, prepared = 0;
    // Stays -1 until the level has been prepared.
    float preparedAt = -1;
    listening += gameManager->EventPrepareLevel.Connect([&] {
        ++asked;
        transitionUpWhenAsked = transition->IsVisible() && transition->gameObject().activeSelf();
    });
    listening += gameManager->EventLevelPrepared.Connect([&] {
        ++prepared;
        preparedAt = Time::unscaledTime();
        transitionUpWhenPrepared = transition->IsVisible() && transition->gameObject().activeSelf();
    });
    int transitionShown = 0, transitionHidden = 0;
    listening += menu.Get<TransitionController>()->EventShowComplete.Connect([&] { ++transitionShown; });
    listening += menu.Get<TransitionController>()->EventHideComplete.Connect([&] { ++transitionHidden; });

    Run(1);  // Game raises the start on its first frame
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(transitionUpWhenAsked) << "the transition is shown instantly before the level is asked for";
    // The show is complete within the very frame that began it, so no animation was played.
    EXPECT_EQ(transitionShown, 1);
    // Guards the index below: an empty list ends the test here instead of being read out of
    // bounds.
    ASSERT_GE(actions.size(), 1u);
    EXPECT_EQ(actions[0].view, "TransitionView");
    EXPECT_EQ(actions[0].type, UIViewBehaviorType::Show);

    // The level is ready once the hero has arrived, still under the transition; the in-game screen follows.
    for (int frame = 0; frame < 10 && prepared == 0; ++frame) Run(1);
    // The wait gives up after ten frames and otherwise stops on the frame that prepared the level.
    // That is why the in-game screen can still be caught sliding in below, as IsShowing and not
    // yet IsVisible.
    ASSERT_EQ(prepared, 1);
    EXPECT_TRUE(transitionUpWhenPrepared);
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[1].view, "InGameView");
    EXPECT_EQ(actions[1].type, UIViewBehaviorType::Show);
    // Equal times mean that the in-game screen was asked for in the same frame in which the level
    // became ready.
    EXPECT_FLOAT_EQ(actions[1].time, preparedAt);
    EXPECT_TRUE(inGame->IsShowing());
    EXPECT_TRUE(inGame->showBehavior.Animation.move.enabled);  // it slides in from the top
    // Copied out, since the frames run next append to actions and may move its elements.
    const float inGameShownAt = actions[1].time;

    Run(60);  // one second
    EXPECT_TRUE(inGame->IsVisible());
    // Will point into actions, so it must not be used after more frames have run. With several
    // matches the last one would win.
    const Action* hide = nullptr;
    for (const Action& a : actions)
        if (a.view == "TransitionView" && a.type == UIViewBehaviorType::Hide) hide = &a;
    ASSERT_NE(hide, nullptr) << "the transition starts hiding";
    // The hide is due half a second after the in-game screen appears. The tolerance is one and a
    // half frames, 0.025 s, so 0.475 to 0.525 s passes.
    EXPECT_NEAR(hide->time - inGameShownAt, 0.5f, 1.5f / 60.0f);

    // Its fade and the short buffer after it are over by now: hidden and switched off.
    EXPECT_TRUE(transition->IsHidden());
    EXPECT_FALSE(transition->gameObject().activeSelf());
    EXPECT_EQ(transitionHidden, 1);

    // The file is read only after the shutdown, when the game has nothing more to write to it.
    app->Shutdown();
    std::ifstream in(dataDir / "analytics.jsonl");
    ASSERT_TRUE(in) << "analytics.jsonl in the data directory";
    std::stringstream text;
    text << in.rdbuf();
    // A plain text search, so other events and their order don't matter. On failure the whole file
    // is printed.
    EXPECT_NE(text.str().find("\"event\":\"game_started\""), std::string::npos) << text.str();
}

#include <cstdlib>

#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "support/ImageCompare.h"

// FB_SCREENSHOT_DIR=docs/screenshots also writes the full-size frames of the flow there, portrait and wide.
TEST_F(StartFlowTest, FrameAfterTheStartMatchesTheGolden)
{
    SdlGraphics::EnsureRasterizers();
    // Null when the variable is unset. Then no files are written, but the same frames run and the
    // comparison with the golden image still takes place.
    const char* shots = std::getenv("FB_SCREENSHOT_DIR");
    // Split from the 119 frames below so that a picture can be taken while the transition still
    // covers the screen. Together they make 120 frames, two seconds, by which time the transition
    // is gone.
    Run(1);
    if (shots) {
        EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/transition.png"));
    }
    Run(119);
    if (shots) {
        EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/start.png"));
        // 1280 by 800 is wider than the portrait picture, while 540 by 960 has the same 9:16 shape
        // as the golden frame.
        EXPECT_TRUE(Screenshot::CaptureLetterboxed(app->scene(), std::string(shots) + "/start-wide.png", 1280, 800));
        EXPECT_TRUE(Screenshot::CaptureLetterboxed(app->scene(), std::string(shots) + "/start-540x960.png", 540, 960));
    }
    // The compared frame is drawn by a software backend of its own at a fixed 270 by 480, whether
    // or not screenshots were asked for.
    SoftwareRenderBackend backend(270, 480);
    ASSERT_TRUE(backend.ok());
    SceneRenderer renderer(backend);
    renderer.Render(app->scene());
    Bitmap frame;
    ASSERT_TRUE(backend.ReadPixels(frame));
    // An empty string means that the frame matched. Otherwise the text says what differed and
    // becomes the failure message.
    const std::string problem = CheckGolden(frame, "start_flow_270x480", 3, 40);
    EXPECT_TRUE(problem.empty()) << problem;
}

#include "battle/BattleMaster.h"
#include "battle/BattleState.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"

// A fresh save fights stage 1 at once; the stage fails when the hero falls.
TEST_F(StartFlowTest, AFallenHeroFailsTheStageGameOverFollowsAfterTheDelayAndRestartGoesIdle)
{
    Subscriptions listening;
    // One second takes the game past the transition and into the battle, which the asserts below
    // require.
    Run(60);
    BattleMaster* master = app->scene().FindObjectOfType<BattleMaster>();
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(master->BattleState(), BattleState::Battle);
    ASSERT_FALSE(master->PlayerCharacters().empty());
    CharacterMaster* hero = master->PlayerCharacters()[0].Get();
    ASSERT_NE(hero, nullptr);
    const CharacterHealth* health = hero->GetComponent<CharacterHealth>();
    ASSERT_NE(health, nullptr);
    GameOverController& gameOver = *game->menu().Get<GameOverController>();
    int failed = 0, cleared = 0;
    listening += GameManager::Instance()->EventStageFailed.Connect([&] { ++failed; });
    listening += master->EventDestroyAllEnemies.Connect([&] { ++cleared; });
    // Connected once the battle is under way, so the change into Battle is not in the list.
    std::vector<BattleState> states;
    listening += master->EventBattleStateChanged.Connect([&](BattleState aState) { states.push_back(aState); });

    // Damage equal to the health left at this moment brings the hero down in one blow. The failure
    // is raised inside this call, as the next line sees it before any frame has run.
    hero->CallEventDamage(health->Health());
    EXPECT_EQ(failed, 1);
    Run(60);  // one of the two seconds
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(gameOver.view()->IsHidden());
    // 60 + 62 = 122 frames: the two-second delay is 120, and two more leave room for rounding.
    Run(62);
    EXPECT_EQ(cleared, 1);
    // Either state will do, because the screen may still be playing its opening animation.
    EXPECT_TRUE(gameOver.view()->IsShowing() || gameOver.view()->IsVisible());

    // A detour for pictures only. It has to end with the game-over screen up again, since the
    // restart button on it is tapped next.
    if (const char* shots = std::getenv("FB_SCREENSHOT_DIR")) {
        Run(30);
        EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/game-over.png"));
        gameOver.Hide(true);
        game->menu().Get<LobbyController>()->Show(true);
        EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/lobby.png"));
        game->menu().Get<LobbyController>()->Hide(true);
        gameOver.Show(true);
    }
    Tap(gameOver.view()->restartButton->gameObject());
    // Idle is the only change recorded since the battle began, so the hero's fall and the
    // game-over screen left the battle state alone until the restart.
    EXPECT_EQ(states, (std::vector<BattleState>{BattleState::Idle}));
    EXPECT_FALSE(hero->IsDead());

    app->Shutdown();
    // There is no separate check that the file opened: if it didn't, the text stays empty and the
    // searches below fail.
    std::ifstream in(dataDir / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"event\":\"level_failed\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"Stage\""), std::string::npos) << text.str();
}
