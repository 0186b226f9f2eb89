#pragma once
// The real game booted headless on a fresh data directory, stepped at 60 fps and played through the input
// queue, as a finger would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "core/GameApp.h"
#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/PointerInput.h"
#include "support/Finger.h"

// Frames in one second of play at the fixed step.
inline constexpr int SECOND = 60;

class PlayedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        dir = std::filesystem::temp_directory_path() /
              ("fb-played-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        app.reset();
        Context::Reset();
        std::filesystem::remove_all(dir);
    }
    void Boot()
    {
        // The game reads its language and number format from the environment: pinned, so a developer's own
        // locale never changes what a test sees.
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::unsetenv("LC_NUMERIC");
        ::setenv("LANG", locale.c_str(), 1);
        AppOptions o = options;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        app = std::make_unique<GameApp>(o);
        ASSERT_TRUE(app->Boot()) << app->error();
    }
    // Boots, then plays 1.5 s: the splash, the level preparation, the hero's arrival, the board's show.
    void BootPastTheStart()
    {
        Boot();
        if (HasFatalFailure()) return;
        Run(90);
    }
    // A copy of the shipped content with some JSON files changed, for rules that need other numbers.
    void UseContentCopy(const std::map<std::string, nlohmann::json>& aPatches)
    {
        const std::filesystem::path copy = dir / "content";
        std::filesystem::copy(std::filesystem::path(FB_SOURCE_DIR) / "content", copy, std::filesystem::copy_options::recursive);
        for (const auto& [file, patch] : aPatches) {
            nlohmann::json j;
            std::ifstream(copy / file) >> j;
            j.merge_patch(patch);
            std::ofstream(copy / file) << j.dump(2);
        }
        options.contentDir = copy.string();
    }
    // With FB_SCREENSHOT_DIR set (docs/screenshots), the key moments of a test are written there.
    void Shot(const char* aName) const
    {
        if (const char* shots = std::getenv("FB_SCREENSHOT_DIR")) {
            EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/" + aName));
        }
    }
    void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) app->Frame(1.0f / 60.0f);
    }
    static int Money() { return GameManager::Instance()->money->Value(); }

    static Vector2 PointOf(const SceneObject& aObject) { return PointerInput::ReferencePointOf(aObject); }
    // A short press on the object, then a few frames for the game to react.
    void Tap(const SceneObject& aObject)
    {
        finger.Tap(PointOf(aObject), 2);
        Run(2);
    }
    // A drag in a few steps, then time for the item to land.
    void Drag(const SceneObject& aFrom, const SceneObject& aTo)
    {
        finger.Drag(PointOf(aFrom), PointOf(aTo));
        Run(40);
    }

    Finger finger{[this](int aFrames) { Run(aFrames); }};
    AppOptions options;  // what Boot starts the game with (headless, on dir, always)
    std::string locale = "en_US.UTF-8";  // the system locale Boot gives the game
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
};
