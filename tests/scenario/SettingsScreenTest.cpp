// The settings screen in the real game: it stops game time while open, its switches write the saved settings
// at once, its version line, and the privacy policy opening only web addresses.
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "board/Cell.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Browser.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/PlayedGame.h"
#include "ui/InGameController.h"
#include "ui/Menu.h"
#include "ui/SettingsController.h"

namespace {
// Takes the place of the real browser: it notes the address and reports success, so a tap can be
// checked without opening anything.
class RecordingBrowser final : public IBrowser {
public:
    explicit RecordingBrowser(std::vector<std::string>* aOpened) : _opened(aOpened) {}
    bool Open(const std::string& aAddress) override
    {
        _opened->push_back(aAddress);
        return true;
    }

private:
    // Not owned: the list belongs to the test and has to outlive the last Open call.
    std::vector<std::string>* _opened;
};

class SettingsScreen : public PlayedGame {
protected:
    // Opens the screen as a player does, by tapping the in-game settings button, and gives it 30
    // frames to appear. It fills the settings pointer that view() needs.
    void BootAndOpen()
    {
        BootPastTheStart();
        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        settings = game->menu().Get<SettingsController>();
        InGameController* inGame = game->menu().Get<InGameController>();
        ASSERT_TRUE(settings && settings->view() && inGame && inGame->view());
        Tap(inGame->view()->settingsButton->gameObject());
        Run(30);
        ASSERT_TRUE(settings->view()->IsVisible());
    }
    // Valid only after BootAndOpen has succeeded, as neither pointer is checked here.
    SettingsView& view() const { return *settings->view(); }

    // Belongs to the running app, so it must not be used once the app is reset.
    SettingsController* settings = nullptr;
};

// Needs no booted game, because the line is built from its two arguments alone.
TEST(SettingsVersion, TheVersionLineNamesVersionAndBuild)
{
    EXPECT_EQ(SettingsController::VersionLine("1.2", "34"), "Ver 1.2 (build 34)");
}

TEST_F(SettingsScreen, GameTimeStandsStillWhileOpenAndCloseRestoresFullSpeed)
{
    BootAndOpen();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float before = Time::time();
    Run(60);
    // Compared exactly: at a time scale of 0, sixty frames add nothing, where at full speed they
    // would add about a second.
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(view().versionText->text, SettingsController::VersionLine(FB_VERSION, "1"));
    // The dialog covers the board: a touch on a cell reaches the dialog, not the board.
    SceneObject* hit = PointerInput::Raycast(app->scene(), PointOf(MergeBoard::Instance()->cells()[12]->gameObject()));
    ASSERT_NE(hit, nullptr);
    // The ray may hit any child of the dialog, so the view is looked for up the parents.
    EXPECT_NE(hit->GetComponentInParent<SettingsView>(), nullptr);

    Tap(view().closeButton->gameObject());
    Run(30);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(view().IsVisible());
    Run(60);
    // The earlier reading was taken while time stood still, so any advance proves that it runs
    // again.
    EXPECT_GT(Time::time(), before);
}

TEST_F(SettingsScreen, SwitchingSoundOffIsSavedAtOnceAndSilencesTheGame)
{
    BootAndOpen();
    // The tap flips the switch, so the test needs it on to begin with.
    ASSERT_TRUE(view().soundToggle->isOn());
    Tap(view().soundToggle->gameObject());
    EXPECT_FALSE(view().soundToggle->isOn());
    // Loaded anew while the screen is still open, so the write cannot have waited for closing.
    EXPECT_FALSE(SaveBoxLoader::Load().enableSounds);
    // A switch must change its own setting only; music stays on.
    EXPECT_TRUE(SaveBoxLoader::Load().enableMusic);
    SoundManager* sound = app->scene().FindObjectOfType<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->SoundEnabled());
    Tap(view().hapticToggle->gameObject());
    EXPECT_FALSE(SaveBoxLoader::Load().enableVibro);

    // A new game on the same save starts silent.
    app->Shutdown();
    // The game and then the shared context are torn down, while the test's folder stays; what the
    // second boot knows about sound therefore comes from the save.
    app.reset();
    Context::Reset();
    Boot();
    Run(10);
    EXPECT_FALSE(SaveBoxLoader::Load().enableSounds);
    EXPECT_FALSE(app->scene().FindObjectOfType<SoundManager>()->SoundEnabled());
}

TEST_F(SettingsScreen, ThePolicyButtonOpensTheConfiguredWebAddress)
{
    BootAndOpen();
    std::vector<std::string> opened;
    // Put in before the tap, so the address lands in the list.
    Browser::SetBackend(std::make_unique<RecordingBrowser>(&opened));
    Tap(view().policyButton->gameObject());
    // Fatal on failure, because the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    // A search from the end limited to position 0 is a starts-with test; only the scheme is fixed,
    // so the configured address can change freely.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST(BrowserAddresses, OnlyPlainWebAddressesAreOpened)
{
    struct Case {
        const char* address;
        bool opened;
    };
    // Besides other schemes, the refused cases cover a missing host, a space, a line break and a
    // quote inside the address, and a scheme in capitals.
    for (const Case c : {Case{"https://example.com/forgebound/privacy", true}, Case{"http://example.com", true},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
                         Case{"https:///etc/passwd", false}, Case{"https://a b.com", false}, Case{"ftp://example.com", false},
                         Case{"https://example.com\n--flag", false}, Case{"HTTPS://EXAMPLE.COM", false},
                         Case{"https://example.com/\"; rm -rf ~", false}}) {
        // Names the address in a failure message, since the cases share one check.
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Browser::IsWebAddress(c.address), c.opened);
    }
}
} // namespace
