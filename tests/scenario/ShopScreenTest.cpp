// The shop in the real game, played through the input queue: weapon rows for sale up to the opened level, a
// purchase that places the weapon on the board at a rising price, supplies bought without board room, and
// the tabs.
#include "battle/WeaponLibrary.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/ConsumableLibrary.h"
#include "platform/DataAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "ui/ShopItem.h"
#include "util/Strings.h"

namespace {
// Plays the shop through taps and reads the outcome from the views, the money and the board. A
// test calls BootAndSettle first, since it finds the controllers and settings that the other
// helpers dereference unchecked. Opening and closing then go through real buttons, each followed
// by enough frames for the screen to settle before its state is read. Asserts inside a helper end
// only that helper, so tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop as well.
class ShopScreen : public PlayedGame {
protected:
    // Between battles (a stage-2 save), where the Shop button is on the panel.
    void BootAndSettle()
    {
        // The save has to be on disk before the boot, because the stage loaded from it decides
        // whether a battle is running.
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        shop = game->menu().Get<ShopController>();
        panel = game->menu().Get<GameControlPanelController>();
        ASSERT_TRUE(shop && shop->view() && panel && panel->view());
        weapons = Settings::GetReference<WeaponLibrary>();
        // The cast removes const so that a test can change spawnLevelOffset in the settings object
        // itself, not in a copy.
        settings = const_cast<GameSettings*>(Settings::GetReference<GameSettings>());
        ASSERT_TRUE(weapons && settings);
        ASSERT_TRUE(panel->view()->shopButton && panel->view()->shopButton->gameObject().activeInHierarchy());
    }
    void OpenFromThePanel()
    {
        Tap(panel->view()->shopButton->gameObject());
        // Thirty frames, half a second, let the opening finish: IsVisible is expected here, not
        // merely IsShowing.
        Run(30);
        ASSERT_TRUE(shop->view()->IsVisible());
        // One row for each weapon, so an index into the library is also a valid index for Row.
        ASSERT_EQ(shop->view()->weaponItems.size(), weapons->weapons.size());
        ASSERT_FALSE(shop->view()->consumablesItems.empty());
    }
    void Close()
    {
        Tap(shop->view()->closeButton->gameObject());
        Run(30);
        ASSERT_TRUE(shop->view()->IsHidden());
    }
    // A negative index turns into a huge size_t, and at() throws for it instead of reading outside
    // the list.
    ShopItem& Row(int aIndex) const { return *shop->view()->weaponItems.at(static_cast<std::size_t>(aIndex)); }
    static bool Locked(const ShopItem& aRow) { return aRow.locker->activeSelf(); }
    void SetMoney(int aValue)
    {
        // The event takes a difference, not a total: with 300 in hand, SetMoney(1060) sends 760.
        GameManager::Instance()->CallEventMoneyChange(aValue - Money());
        Run(1);
    }
    int Items() const
    {
        int n = 0;
        for (const Ref<Cell>& cell : MergeBoard::Instance()->cells()) n += cell->item() ? 1 : 0;
        return n;
    }

    // Null until BootAndSettle has run. The objects belong to the running game, so the fixture
    // must not delete them.
    ShopController* shop = nullptr;
    GameControlPanelController* panel = nullptr;
    WeaponLibrary* weapons = nullptr;
    GameSettings* settings = nullptr;
};

TEST_F(ShopScreen, WeaponRowsAreForSaleUpToTheOpenedLevelLessTheOffset)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    weapons->OpenWeapon(weapons->weapons[5]);
    ASSERT_EQ(weapons->LastWeaponLevel(), 5);
    // Set before the shop opens, so that the rows are checked as filled with this offset.
    settings->spawnLevelOffset = 2;
    ASSERT_NO_FATAL_FAILURE(OpenFromThePanel());
    ASSERT_EQ(shop->view()->weaponItems.size(), weapons->weapons.size());
    for (int i = 0; i < static_cast<int>(weapons->weapons.size()); ++i) {
        SCOPED_TRACE(i);
        // Levels count from 0 here: the last opened is 5, less the offset of 2 gives 3, so rows 0
        // to 3 are for sale and row 4 is the first locked one.
        EXPECT_EQ(Locked(Row(i)), i > 3);
        EXPECT_EQ(Row(i).button->gameObject().activeSelf(), i <= 3);
        EXPECT_EQ(Row(i).titleText->text, Strings::Get(weapons->weapons[static_cast<std::size_t>(i)]->title));
    }
    // The label counts from 1, so the row at index 2 reads 3.
    EXPECT_EQ(Row(2).levelText->text, "lvl<br>3");
    // The test changed the settings object in place, so it sets the offset to 1 again before
    // leaving.
    settings->spawnLevelOffset = 1;
}

TEST_F(ShopScreen, ABoughtWeaponLandsOnTheBoardAndTheNextCostsTwelvePercentMore)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    // Enough for exactly two purchases: 500, then 500 * 1.12 = 560, together 1060.
    SetMoney(1060);
    ASSERT_NO_FATAL_FAILURE(OpenFromThePanel());
    ASSERT_FALSE(Locked(Row(0)));
    EXPECT_EQ(Row(0).priceText->text, "500");
    Tap(Row(0).button->gameObject());
    EXPECT_EQ(Money(), 560);
    Run(40);
    // One item was on the board before the purchase, so the first buy makes two and the second
    // three.
    EXPECT_EQ(Items(), 2);
    EXPECT_EQ(Row(0).priceText->text, "560");
    // Exactly the price: it is bought and leaves nothing.
    Tap(Row(0).button->gameObject());
    EXPECT_EQ(Money(), 0);
    Run(40);
    EXPECT_EQ(Items(), 3);
    // Short of money: the price turns red and the button does not react.
    EXPECT_EQ(Row(0).priceText->color, Row(0).restrictedColor);
    EXPECT_FALSE(Row(0).button->interactable);
    Tap(Row(0).button->gameObject());
    EXPECT_EQ(Items(), 3);
}

TEST_F(ShopScreen, AFullBoardRefusesAWeaponButSuppliesNeedNoRoom)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    // Only free cells are filled, so items already there stay and no cell is left for a purchase.
    for (const Ref<Cell>& cell : MergeBoard::Instance()->cells())
        if (!cell->hasItem()) cell->SpawnItem("weapon", 1);
    // Far above the first price, so a refusal can only come from the full board.
    SetMoney(10'000);
    ASSERT_NO_FATAL_FAILURE(OpenFromThePanel());
    Tap(Row(0).button->gameObject());
    EXPECT_EQ(Money(), 10'000);

    Tap(shop->view()->consumablesToggle->gameObject());
    ASSERT_TRUE(shop->view()->consumablesToggle->isOn());
    EXPECT_FALSE(Row(0).gameObject().activeSelf());
    ShopItem& heal = *shop->view()->consumablesItems.front();  // OpenFromThePanel saw the supplies
    ASSERT_TRUE(heal.gameObject().activeSelf());
    ConsumableData* data = heal.consumableData();
    ASSERT_NE(data, nullptr);
    // Copied before the tap, because data points at the live record whose count the purchase
    // raises.
    const int count = data->Count();
    Tap(heal.button->gameObject());
    EXPECT_EQ(Money(), 10'000 - data->price);
    EXPECT_EQ(data->Count(), count + 1);
}

TEST_F(ShopScreen, TheSuppliesTabOpensOnRequestAndThePanelAlwaysOpensWeapons)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    // Tab 1 is the supplies and tab 0 the weapons.
    shop->Show(1);
    Run(30);
    EXPECT_TRUE(shop->view()->consumablesToggle->isOn());
    EXPECT_FALSE(shop->view()->weaponsToggle->isOn());
    shop->Show(0);  // ignored while shown
    EXPECT_TRUE(shop->view()->consumablesToggle->isOn());
    // The shop must be hidden first, since a request to show it is ignored while it is up. The
    // supplies tab was the last one used, which makes the reopening below a real test of the
    // panel's choice.
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(OpenFromThePanel());
    EXPECT_TRUE(shop->view()->weaponsToggle->isOn());
    EXPECT_TRUE(Row(0).gameObject().activeSelf());
    EXPECT_FALSE(shop->view()->consumablesItems.front()->gameObject().activeSelf());
}
} // namespace
