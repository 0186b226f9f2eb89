// The purchase button: price growth per purchase, money, a full board and missing energy.
#include <gtest/gtest.h>

#include <climits>

#include "board/BoardFixture.h"
#include "board/GenerateButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class GenerateButtonTest : public BoardTest {
protected:
    // Builds the button with its price label and icon under the board. The object is inactive
    // while GenerateButton is added and wired, so its chain, text and icon are in place before it
    // becomes active.
    GenerateButton& MakeButton()
    {
        SceneObject& o = MakeUI("Buy", board->gameObject(), {300, 150});
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        SceneObject& label = MakeUI("Price", o, {150, 100});
        Text& text = label.AddComponent<Text>();
        // White is the colour the label must return to once the money suffices again.
        text.color = Color(1, 1, 1, 1);
        SceneObject& icon = MakeUI("Icon", o, {100, 100});
        icon.AddComponent<Image>();
        o.SetActive(false);
        GenerateButton& button = o.AddComponent<GenerateButton>();
        button.chain = shop;
        button.priceText = &text;
        button.weaponIcon = icon.GetComponent<Image>();
        o.SetActive(true);
        return button;
    }
    Text& PriceText(GenerateButton& aButton) { return *aButton.priceText; }
};

TEST_F(GenerateButtonTest, EachPurchaseAtALevelCostsTwelvePercentMoreAndFillsTheFirstEmptyCell)
{
    LoadContent();
    GenerateButton& button = MakeButton();
    Spawn(0, 0, 3);
    EXPECT_EQ(button.SpawnItemIndex(), 0);
    EXPECT_EQ(button.currentPrice(), 100);
    EXPECT_EQ(PriceText(button).text, "100");
    EXPECT_NE(button.weaponIcon->sprite, nullptr);

    // Base price 100 times 1.12 to the number of purchases, rounded: 112, 125.44, 140.49. The four
    // together cost 477 of the 1000 coins.
    const int prices[] = {100, 112, 125, 140};
    int spent = 0;
    for (int price : prices) {
        SCOPED_TRACE(price);
        EXPECT_EQ(button.currentPrice(), price);
        button.GetComponent<Button>()->Click();
        spent += price;
        EXPECT_EQ(Money(), 1000 - spent);
    }
    Frames(4);
    EXPECT_EQ(Board(), "weapon_3 weapon_1 weapon_1 weapon_1 weapon_1|. . . . .|. . . . .|. . . . .|. . . . .");
    // The purchases are counted on the spawner chain; the weapon chain only gives the base price.
    EXPECT_EQ(shop->GetSpawnCount(0), 4);
    EXPECT_EQ(weapons->GetSpawnCount(0), 0);
    EXPECT_EQ(button.currentPrice(), 157);

    // A higher opened weapon sells the next level down at its own price.
    weaponLibrary->OpenWeapon(weaponLibrary->weapons[3]);
    // The button works out its offer again on this event. Opening weapons[3], which is level 4,
    // moves the offer to index 2, which is level 3.
    board->CallEventItemSpawned();
    EXPECT_EQ(button.SpawnItemIndex(), 2);
    EXPECT_EQ(button.currentPrice(), 780);
}

TEST_F(GenerateButtonTest, TheLastCoinBuysAndAFullBoardOrShortMoneyRefuses)
{
    LoadContent();
    GenerateButton& button = MakeButton();
    money->SetValue(99);
    // SetValue alone changes the balance; the event with a change of zero makes the button
    // recolour its price.
    gameManager->CallEventMoneyChange(0);
    EXPECT_EQ(PriceText(button).color, button.notEnoughMoneyColor);
    button.GenerateItem();
    EXPECT_EQ(Money(), 99);
    // A refused purchase raises no board event.
    EXPECT_EQ(boardEvents.size(), 0u);

    money->SetValue(100);
    gameManager->CallEventMoneyChange(0);
    EXPECT_EQ(PriceText(button).color, Color(1, 1, 1, 1));
    button.GenerateItem();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(CellAt(0, 0).item()->id(), "weapon_1");

    // With this much money a refusal can come from nothing but the full board.
    money->SetValue(INT_MAX);
    for (const Ref<Cell>& cell : board->cells())
        if (!cell->hasItem()) cell->SpawnItem("weapon", 2);
    const int price = button.currentPrice();
    button.GenerateItem();
    EXPECT_EQ(Money(), INT_MAX);
    // The price has not grown, so a refused purchase is not counted.
    EXPECT_EQ(button.currentPrice(), price);
}

TEST_F(GenerateButtonTest, WithoutEnergyThePurchaseIsPaidButNothingArrives)
{
    LoadContent();
    GenerateButton& button = MakeButton();
    // The price is taken and the purchase counted even though no item is spawned: 1000 - 100
    // leaves 900, and the next price is 112.
    energy->SetValue(0);
    button.GenerateItem();
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(button.currentPrice(), 112);
    EXPECT_FALSE(CellAt(0, 0).hasItem());
}

} // namespace
