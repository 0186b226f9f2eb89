// The board screen in the real game, played through the input queue: the panel that shows with the board,
// the selection frame and the item's text, the sell button, and the merge hint after a quiet spell.
#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeBoardSelection.h"
#include "board/MergeBoardSell.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/BoardController.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

namespace {
// The pointers are null until BootAndSettle has run and point into the running game, so a test
// calls it first. The helpers dereference them unchecked. An ASSERT in BootAndSettle returns only
// from that function, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
class BoardScreen : public PlayedGame {
protected:
    // Between battles (a stage-2 save), where the Forge button is on the panel.
    void BootAndSettle()
    {
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        panel = game->menu().Get<BoardController>();
        GameControlPanelController* controls = game->menu().Get<GameControlPanelController>();
        ASSERT_NE(controls, nullptr);
        forge = controls->GetGenerateButton();
        board = MergeBoard::Instance();
        ASSERT_TRUE(panel && panel->view() && forge && board);
        ASSERT_TRUE(forge->gameObject().activeInHierarchy());
    }
    BoardView& view() const { return *panel->view(); }
    // Reads the parent's own active flag, because the whole group around the button is switched,
    // not the button alone.
    bool SellGroupShown() const { return view().buttonSell->gameObject().parent()->activeSelf(); }
    bool InfoShown() const { return view().buttonInfo->gameObject().activeSelf(); }

    BoardController* panel = nullptr;
    Button* forge = nullptr;
    MergeBoard* board = nullptr;
};

TEST_F(BoardScreen, ThePanelShowsWithTheBoardThenDescribesTheSelectedItemAndSellsIt)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    EXPECT_TRUE(board->shown());
    EXPECT_TRUE(view().IsVisible());
    EXPECT_EQ(view().textTitle->text, "");
    EXPECT_EQ(view().textDescription->text, "Tap an item to learn about it");
    EXPECT_FALSE(InfoShown());
    EXPECT_FALSE(SellGroupShown());
    Image* frame = board->GetComponent<MergeBoardSelection>()->selection();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->gameObject().activeSelf());
    // The frame lies over the selected cell, so as a raycast target it could take presses meant
    // for the item there.
    EXPECT_FALSE(frame->raycastTarget);

    // Preparing the next stage does not show the board again.
    int shows = 0;
    // Connected only after the boot, so the show that put the board on screen is not counted.
    listening += board->EventShowBoard.Connect([&shows] { ++shows; });
    GameManager::Instance()->CallEventLevelPrepared();
    Run(60);
    EXPECT_EQ(shows, 0);

    Cell* first = board->cells().front().Get();
    Item* item = first->item();
    ASSERT_NE(item, nullptr);
    Tap(item->gameObject());
    EXPECT_EQ(board->selectedCell(), first);
    EXPECT_TRUE(frame->gameObject().activeSelf());
    EXPECT_NEAR(frame->transform().position().x, first->transform().position().x, 0.01f);
    EXPECT_NEAR(frame->transform().position().y, first->transform().position().y, 0.01f);
    EXPECT_EQ(view().textTitle->text, item->title());
    EXPECT_EQ(view().textDescription->text, item->description());
    EXPECT_TRUE(InfoShown());
    EXPECT_TRUE(SellGroupShown());
    EXPECT_EQ(view().textSellPrice->text, "50");

    // A cleared selection hides the frame and leaves the text.
    board->SelectCell(nullptr);
    EXPECT_FALSE(frame->gameObject().activeSelf());
    EXPECT_EQ(view().textTitle->text, item->title());
    EXPECT_TRUE(SellGroupShown());

    // The sell group is still up, but no cell is selected any more, so the item has to be selected
    // again before it can be sold.
    Tap(item->gameObject());
    // Read right before the tap because the check is exact and idle income would add to the total.
    const int before = Money();
    Tap(view().buttonSell->gameObject());
    EXPECT_EQ(Money(), before + 50);
    EXPECT_FALSE(first->hasItem());
    // Unlike the plain clear above, a sale also empties the title and takes the sell group away.
    EXPECT_EQ(board->selectedCell(), nullptr);
    EXPECT_FALSE(frame->gameObject().activeSelf());
    EXPECT_EQ(view().textTitle->text, "");
    EXPECT_FALSE(SellGroupShown());
    // With nothing selected the sell button is gone, and a sale by other means cannot happen twice.
    MergeBoardSell* sell = board->GetComponent<MergeBoardSell>();
    ASSERT_NE(sell, nullptr);
    // Called directly, with no frames run since the sale, so the total can be held against the
    // same figure.
    sell->SellSelected();
    EXPECT_EQ(Money(), before + 50);
}

TEST_F(BoardScreen, AfterAQuietSpellTheHintPulsesTheFirstEqualPair)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    const GenerateButton* generate = forge->GetComponent<GenerateButton>();
    ASSERT_NE(generate, nullptr);
    // The change is a difference, so the balance ends at exactly one price: with a price of 500
    // and 120 in hand it adds 380.
    GameManager::Instance()->CallEventMoneyChange(generate->currentPrice() - Money());  // one purchase's worth
    Tap(forge->gameObject());
    Tap(forge->gameObject());  // short of money: refused
    // One purchase went through, so cells 0 and 1 hold the only pair the hint can pick.
    ASSERT_TRUE(board->cells()[1]->hasItem());
    ASSERT_FALSE(board->cells()[2]->hasItem());
    std::vector<Item*> pulsed;
    for (int i = 0; i < 2; ++i) {
        Item* item = board->cells()[i]->item();
        ASSERT_NE(item, nullptr);
        // The item is captured by value because the loop variable is gone when the event fires;
        // the shared vector records the order across both items.
        listening += item->EventHighlight.Connect(item, [&pulsed, item] { pulsed.push_back(item); });
    }
    const float interval = Settings::GetReference<GameSettings>()->helpHighlightInterval;
    // Stops half a second short of the interval, and the 40 frames below end 10 frames past it: an
    // interval of 5 s gives 270 frames, then 310. The second run must stay shorter than a whole
    // interval, or another pulse would break the count of two.
    Run(static_cast<int>(interval * 60) - 30);
    EXPECT_TRUE(pulsed.empty());
    Run(40);
    ASSERT_EQ(pulsed.size(), 2u);
    EXPECT_EQ(pulsed[0], board->cells()[0]->item());
    EXPECT_EQ(pulsed[1], board->cells()[1]->item());
}
} // namespace

#include <cstdlib>

#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "support/ImageCompare.h"

namespace {
// Draws the scene in memory at 270 by 480. The renderer works on the backend and is therefore
// declared after it; the pixels are copied out before both go away.
Bitmap Render(const Scene& aScene)
{
    SoftwareRenderBackend backend(270, 480);
    SceneRenderer renderer(backend);
    renderer.Render(aScene);
    Bitmap frame;
    backend.ReadPixels(frame);
    return frame;
}

// Items of several levels, a crate, a frozen and a locked item and a selection, drawn; with
// FB_SCREENSHOT_DIR=docs/screenshots the full-size frame is written there as board-in-play.png.
TEST_F(BoardScreen, ABusyBoardDrawsItsItemsStatesAndSelection)
{
    SdlGraphics::EnsureRasterizers();
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    // Taken before the items are placed, so the panel and background cancel out in the comparison
    // below.
    const Bitmap empty = Render(app->scene());
    const auto& cells = board->cells();
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3, 3, 5};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        // A cell may already be occupied, as cell 0 is after the boot, so its old item goes before
        // the new one is spawned.
        if (Item* old = cells[i]->item()) Destroy(old->gameObject());
        cells[i]->SpawnItem("weapon", levels[i]);
    }
    cells[16]->SpawnItem("crate", 1);
    cells[17]->SpawnItem("crate", 2);
    // Keeps an item already in cell 18; otherwise the comma expression spawns one first and then
    // reads it back from the cell.
    Item* frozen = cells[18]->item() ? cells[18]->item() : (cells[18]->SpawnItem("weapon", 4), cells[18]->item());
    Item* locked = (cells[20]->SpawnItem("weapon", 6), cells[20]->item());
    ASSERT_TRUE(frozen && locked);
    // Each item is initialised again with its own link, so it stays the same item and only its
    // state changes.
    frozen->Init(frozen->link(), ItemState::Frozen, true, true);
    locked->Init(locked->link(), ItemState::Locked, true, true);
    Run(60);
    // Cell 11 holds the level 12 weapon, since cell i received levels[i].
    Tap(cells[11]->gameObject());
    Run(40);
    ASSERT_EQ(board->selectedCell(), cells[11].Get());
    EXPECT_EQ(view().textTitle->text, cells[11]->item()->title());

    const Bitmap busy = Render(app->scene());
    // The frame has 270 * 480 = 129,600 pixels, so 5000 is just under 4%: enough to show that the
    // items were drawn, not that they look right.
    EXPECT_GT(CompareImages(busy, empty, 8).pixelsOverTolerance, 5000);
    // getenv gives null when the variable is unset, which a std::string cannot be built from,
    // hence the test first. The test's own directory then takes the picture, so the capture is
    // exercised either way.
    const std::string shots = std::getenv("FB_SCREENSHOT_DIR") ? std::getenv("FB_SCREENSHOT_DIR") : dir.string();
    EXPECT_TRUE(Screenshot::Capture(app->scene(), shots + "/board-in-play.png"));
}
} // namespace
