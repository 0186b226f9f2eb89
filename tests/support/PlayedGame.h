#pragma once
// The real game booted headless on a fresh data directory, stepped at 60 fps and played through the input
// queue, as a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/GameApp.h"
#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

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
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        app = std::make_unique<GameApp>(o);
        ASSERT_TRUE(app->Boot()) << app->error();
    }
    void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) app->Frame(1.0f / 60.0f);
    }
    static int Money() { return GameManager::Instance()->money->Value(); }

    // Where an object's centre is on the screen, in reference units from the bottom left.
    static Vector2 PointOf(const SceneObject& aObject)
    {
        const Canvas* canvas = aObject.GetComponentInParent<Canvas>(true);
        while (canvas && !canvas->isRootCanvas()) canvas = canvas->parentCanvas();
        if (!canvas) return {};
        const Vector3 local = canvas->transform().InverseTransformPoint(aObject.transform().position());
        return Vector2(local.x + Screen::REFERENCE_WIDTH * 0.5f, local.y + Screen::REFERENCE_HEIGHT * 0.5f);
    }
    static void Push(InputEventType aType, Vector2 aAt)
    {
        InputEvent e;
        e.type = aType;
        e.position = aAt;
        InputQueue::Push(e);
    }
    // A short press and release on the object, then a few frames for the game to react.
    void Tap(const SceneObject& aObject)
    {
        const Vector2 at = PointOf(aObject);
        Push(InputEventType::PointerDown, at);
        Run(2);
        Push(InputEventType::PointerUp, at);
        Run(3);
    }

    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
};
