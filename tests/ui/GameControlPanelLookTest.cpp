#include <gtest/gtest.h>

#include <string>

#include "platform/Instantiate.h"
#include "platform/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/AttackButton.h"
#include "core/KeshInject.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelTemplate.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/widgets/WidgetFixture.h"

namespace {
// Renders the shipped panel over a plain backdrop, in both modes, and keeps the frames next to the build
// (docs/screenshots holds a copy).
class ControlPanelLook : public WidgetTest {
protected:
    static constexpr int W = 540;
    static constexpr int H = 960;

    void SetUp() override
    {
        WidgetTest::SetUp();
        SdlGraphics::EnsureRasterizers();
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().backgroundColor = Color(0x6c / 255.0f, 0xbc / 255.0f, 0xec / 255.0f);
        GameControlPanelTemplate::Register();
        Instantiate(*Resources::Load(GameControlPanelTemplate::PATH), &canvas->gameObject());
        // The controller finds its view under the game's UI canvas, a scene service.
        services.RegisterSingleton<Canvas>(*canvas);
        KeshInject::SetInjector(&services);
        panel = &menu.Create<GameControlPanelController>();
    }
    Bitmap Render(const std::string& aName)
    {
        Step(8, 0.1f);
        SoftwareRenderBackend backend(W, H);
        EXPECT_TRUE(backend.ok());
        SceneRenderer renderer(backend);
        renderer.Render(*scene);
        Bitmap frame;
        EXPECT_TRUE(backend.ReadPixels(frame));
        backend.SavePng(FB_BINARY_DIR "/control-panel-" + aName + ".png");
        return frame;
    }
    // The colour of a widget's face, a little in from its right edge (clear of icons and labels).
    const std::uint8_t* Under(const Bitmap& aFrame, const Component& aWidget) const
    {
        Vector2 at = PointerAt(aWidget);
        at.x += Rt(aWidget.gameObject()).rect().width * 0.42f;
        return aFrame.At(static_cast<int>(at.x * W / 1080.0f), H - 1 - static_cast<int>(at.y * H / 1920.0f));
    }
    static bool Dominant(const std::uint8_t* aPixel, int aChannel)
    {
        for (int c = 0; c < 3; ++c)
            if (c != aChannel && aPixel[aChannel] <= aPixel[c] + 30) return false;
        return true;
    }

    KeshInjectContainer services;
    Menu menu;
    GameControlPanelController* panel = nullptr;
};
} // namespace

TEST_F(ControlPanelLook, MergeModeShowsItsSkinnedButtonsAndBattleModeTheAttackButton)
{
    GameControlPanelView& view = *panel->view();
    panel->SetChestsCount(2);
    panel->SetMPSValue(35);
    Bitmap merge = Render("merge");
    EXPECT_TRUE(Dominant(Under(merge, *view.generateButton), 1));  // green face
    EXPECT_TRUE(Dominant(Under(merge, *view.shopButton), 2));      // blue face

    panel->ShowMergePanel(false, false).ShowBattlePanel(true, false);
    Bitmap idle = Render("battle-no-target");
    const std::uint8_t* grey = Under(idle, *view.shootButton);
    EXPECT_FALSE(Dominant(grey, 0));  // grey while the hero has no target

    panel->LockShootButton(true);
    Bitmap battle = Render("battle");
    EXPECT_TRUE(Dominant(Under(battle, *view.shootButton), 0));  // red once it can shoot
}
