// The shipped game on a save it cannot use as it is: a damaged store is repaired with everything that still
// reads, a read-only one is played in memory, and either way the player reads one line about it on the
// play screen, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "persistence/PrefsHelper.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/render/Bitmap.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DamagedSave.h"
#include "support/ReadOnlyPaths.h"
#include "ui/InGameView.h"
#include "ui/widgets/NoticeBanner.h"

namespace fs = std::filesystem;

namespace {
class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        root = fs::temp_directory_path() / ("fb-notice-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = (root / "data").string();
    }
    void TearDown() override
    {
        app.reset();
        Context::Reset();
        fs::remove_all(root);
    }

    // A save from an earlier session: money, and a level-3 weapon in the middle cell (hashed keys).
    void WriteEarlierSave()
    {
        ASSERT_TRUE(Prefs::OpenDefault(data));
        Prefs::Store().SetInt("Money_value", 4321);
        PrefsHelper::Save("cell_Cell 2x2_chain", "weapon");
        PrefsHelper::Save("cell_Cell 2x2_level", 3);
        Prefs::Shutdown();
        Context::Reset();
    }
    void Boot()
    {
        AppOptions o;
        o.headless = true;
        o.dataDir = data;
        app = std::make_unique<GameApp>(o);
        ASSERT_TRUE(app->Boot()) << app->error();
    }
    void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) app->Frame(1.0f / 60.0f);
    }
    NoticeBanner* Banner() const
    {
        InGameView* view = app->scene().FindObjectOfType<InGameView>(true);
        return view ? view->notice.Get() : nullptr;
    }
    static std::string TextOf(const NoticeBanner& aBanner) { return aBanner.text ? aBanner.text->text : std::string(); }
    const Item* MiddleItem() const
    {
        const MergeBoard* board = app->scene().FindObjectOfType<MergeBoard>();
        if (!board) return nullptr;
        for (const Ref<Cell>& cell : board->cells())
            if (cell->gameObject().GetName() == "Cell 2x2") return cell->item();
        return nullptr;
    }
    // Share of the banner's rectangle drawn dark (the banner is dark over a light sky).
    double DarkShareUnderBanner()
    {
        SdlGraphics::EnsureRasterizers();
        SoftwareRenderBackend backend(270, 480);
        if (!backend.ok()) return -1;
        SceneRenderer renderer(backend);
        renderer.Render(app->scene());
        Bitmap frame;
        if (!backend.ReadPixels(frame)) return -1;
        // 980×100 reference units centred 316 below the top edge: at a quarter scale.
        long dark = 0, all = 0;
        for (int y = 79 - 10; y < 79 + 10; ++y)
            for (int x = 135 - 110; x < 135 + 110; ++x, ++all) {
                const std::uint8_t* p = frame.At(x, y);
                if (p[0] + p[1] + p[2] < 3 * 90) ++dark;
            }
        return static_cast<double>(dark) / static_cast<double>(all);
    }

    fs::path root;
    std::string data;
    std::unique_ptr<GameApp> app;
};
} // namespace

TEST_F(SaveNoticeTest, ADamagedSaveIsRepairedKeepingWhatReadsAndThePlayerIsToldOnScreen)
{
    WriteEarlierSave();
    ASSERT_TRUE(DamageBookkeeping(data + "/save.db"));
    Boot();
    NoticeBanner* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsShowing());  // nothing before play shows
    Run(90);

    EXPECT_EQ(GameManager::Instance()->money->Value(), 4321);
    const Item* kept = MiddleItem();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->chain->id, "weapon");
    EXPECT_EQ(kept->level, 3);
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(data)) keptAside |= e.path().filename().string().find("save.db.corrupt-") == 0;
    EXPECT_TRUE(keptAside);

    ASSERT_TRUE(banner->IsShowing());
    EXPECT_EQ(TextOf(*banner), "Your save was damaged and has been repaired.");
    EXPECT_GT(DarkShareUnderBanner(), 0.6);
    // It goes by itself, and comes back only with a new notice.
    Run(600);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_LT(DarkShareUnderBanner(), 0.3);
}

TEST_F(SaveNoticeTest, AReadOnlySaveIsPlayedInMemoryToldOnceAndNeverFailsAWrite)
{
    WriteEarlierSave();
    ReadOnlyPaths readOnly({data + "/save.db", data});
    if (!readOnly.Effective()) GTEST_SKIP() << "this machine cannot make a file unwritable for this process";
    Boot();
    LogCapture log;
    // Long enough for idle income to pay (a money write) and for the board's first saves.
    Run(700);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_GT(GameManager::Instance()->money->Value(), 4321);
    const Item* kept = MiddleItem();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->level, 3);

    NoticeBanner* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(TextOf(*banner), "Can't save here: progress is kept in memory only.");
    EXPECT_EQ(Prefs::TakeNotice(), "");  // shown, so not pending any more
}
