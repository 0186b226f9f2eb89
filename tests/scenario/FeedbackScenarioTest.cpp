// What the player feels in the real game, played through the input queue: prices and the income label that
// follow the money and the board by themselves, refusals that answer with the deny sound and a shake of the
// control that said no, the board panel that lets go of an item that has left, the weapon numbers behind
// the "i" button, and the card that marks a newly opened weapon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "board/MergeBoardInfo.h"
#include "board/PlayerCell.h"
#include "board/RecycleCell.h"
#include "core/Game.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/GameManagerMoney.h"
#include "platform/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LayoutSpots.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/BoardController.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/InGameController.h"
#include "ui/InGameView.h"
#include "ui/Menu.h"
#include "ui/NewWeaponCelebration.h"
#include "ui/ShopController.h"
#include "ui/ShopItem.h"
#include "util/Strings.h"
#include "platform/Text.h"

namespace {
class Feedback : public PlayedGame {
protected:
    // Between battles (a stage-2 save): the board, the Forge and the shop are in reach.
    void BootAndSettle()
    {
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        panel = game->menu().Get<GameControlPanelController>();
        boardPanel = game->menu().Get<BoardController>();
        ASSERT_TRUE(panel && panel->view() && boardPanel && boardPanel->view());
        forge = panel->GetGenerateButton() ? panel->GetGenerateButton()->GetComponent<GenerateButton>() : nullptr;
        board = MergeBoard::Instance();
        income = app->scene().FindObjectOfType<GameManagerMoney>();
        ASSERT_TRUE(forge && board && income);
        ASSERT_TRUE(forge->gameObject().activeInHierarchy());
        ASSERT_NE(board->cells()[0]->item(), nullptr);
        weaponChain = board->cells()[0]->item()->chain;
        ASSERT_NE(weaponChain, nullptr);
    }
    void SetMoney(int aValue)
    {
        GameManager::Instance()->CallEventMoneyChange(aValue - Money());
        Run(1);
    }
    bool Playing(const std::string& aClip) const
    {
        std::vector<AudioSource*> sources;
        app->scene().FindObjectsOfType(sources);
        return std::any_of(sources.begin(), sources.end(), [&](const AudioSource* s) {
            return s->clip() && s->clip()->name() == aClip && s->isPlaying();
        });
    }
    // Two taps on the Forge; the cells that then hold a level-1 item.
    std::vector<Cell*> BuyTwo()
    {
        Tap(forge->gameObject());
        Run(40);
        Tap(forge->gameObject());
        Run(40);
        std::vector<Cell*> ones;
        for (const Ref<Cell>& cell : board->cells())
            if (cell->item() && cell->item()->level == 1) ones.push_back(cell.Get());
        return ones;
    }
    // Fills every empty cell with a level-1 crate, which merges with nothing on the board.
    void FillTheBoard()
    {
        for (const Ref<Cell>& cell : board->cells())
            if (!cell->hasItem()) {
                ASSERT_NE(cell->SpawnItem("crate", 1), nullptr);
            }
        Run(40);
        ASSERT_TRUE(board->IsFull());
    }
    // What the next frames show of a refusal on aControl: the deny sound, and a shake that ends at rest.
    struct Felt {
        bool denied = false;
        float maxTilt = 0.0f;  // degrees away from the control's rest
        bool backAtRest = false;
    };
    Felt Watch(const Transform& aControl, Quaternion aRest, Vector3 aRestScale)
    {
        Felt felt;
        for (int i = 0; i < 30; ++i) {
            Run(1);
            felt.denied = felt.denied || Playing("deny");
            felt.maxTilt = std::max(felt.maxTilt, Quaternion::Angle(aControl.localRotation(), aRest));
        }
        Run(30);
        felt.backAtRest = Quaternion::Angle(aControl.localRotation(), aRest) < 0.01f &&
                          (aControl.localScale() - aRestScale).magnitude() < 1e-3f;
        if (!felt.backAtRest)
            ADD_FAILURE() << "left at " << Quaternion::Angle(aControl.localRotation(), aRest) << " degrees, scale "
                          << aControl.localScale().x << " against " << aRestScale.x;
        return felt;
    }
    std::string IncomeLabel() const { return panel->view()->mpsText->text; }

    Game* game = nullptr;
    GameControlPanelController* panel = nullptr;
    BoardController* boardPanel = nullptr;
    GenerateButton* forge = nullptr;
    MergeBoard* board = nullptr;
    GameManagerMoney* income = nullptr;
    ItemChain* weaponChain = nullptr;
};

TEST_F(Feedback, AnIncomePayoutTurnsTheForgePriceFromRedToNormalWithoutATap)
{
    options.seed = 7;  // the same coins every run
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    const int interval = Settings::GetReference<GameSettings>()->mpsInterval;
    const int payout = income->moneyPerSeconds() * interval;
    // Coins of the enemies at the barricade trickle in too (one at a time, a few frames apart), so the
    // money is set a few coins below the price shortly before a payout is due.
    constexpr int GAP = 5;
    ASSERT_GT(payout, GAP);
    const int price = forge->currentPrice();
    const Text& label = *forge->priceText;
    const auto runUntilPayout = [&](int aMaxFrames) {
        for (int i = 0; i < aMaxFrames; ++i) {
            const int before = Money();
            Run(1);
            if (Money() - before >= payout) return true;
        }
        return false;
    };
    bool crossedByPayout = false;
    for (int attempt = 0; attempt < 3 && !crossedByPayout; ++attempt) {
        ASSERT_TRUE(runUntilPayout(60 * (interval + 1)));
        Run(60 * interval - 6);
        SetMoney(price - GAP);
        ASSERT_EQ(label.color, forge->notEnoughMoneyColor);
        // No input at all from here.
        for (int i = 0; i < 60 && Money() < price; ++i) {
            const int before = Money();
            Run(1);
            if (Money() < price) {
                ASSERT_EQ(label.color, forge->notEnoughMoneyColor);
            } else {
                // Only a frame with the payout alone proves it: a coin's own event would also repaint.
                crossedByPayout = Money() - before == payout;
            }
        }
        ASSERT_GE(Money(), price) << "no payout came";
        if (crossedByPayout) {
            EXPECT_NE(label.color, forge->notEnoughMoneyColor);
        }
    }
    EXPECT_TRUE(crossedByPayout) << "a coin crossed the price, or came with the payout, three times over";
}

TEST_F(Feedback, ASaleUpdatesTheIncomeLabelOneSecondLater)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    SetMoney(1000);
    Tap(forge->gameObject());
    Run(40 + 61);
    ASSERT_EQ(income->ComputeMoneyPerSeconds(), 2);  // two level-1 weapons
    ASSERT_EQ(IncomeLabel(), "2");

    RecycleCell* recycle = app->scene().FindObjectOfType<RecycleCell>();
    ASSERT_NE(recycle, nullptr);
    finger.Drag(PointOf(board->cells()[1]->gameObject()), PointOf(recycle->gameObject()));
    ASSERT_FALSE(board->cells()[1]->hasItem());
    // The board change is heard at once; the figure follows one second later, not at the next payout.
    Run(50);
    EXPECT_EQ(IncomeLabel(), "2");
    Run(12);
    EXPECT_EQ(IncomeLabel(), "1");
    EXPECT_EQ(income->moneyPerSeconds(), 1);
}

TEST_F(Feedback, HandingAWeaponToTheHeroAlsoUpdatesTheIncome)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    PlayerCell* hero = app->scene().FindObjectOfType<PlayerCell>();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(IncomeLabel(), "1");
    finger.Drag(PointOf(board->cells()[0]->gameObject()), PointOf(hero->gameObject()));
    ASSERT_FALSE(board->cells()[0]->hasItem());
    Run(70);
    EXPECT_EQ(IncomeLabel(), "0");
}

TEST_F(Feedback, TheForgeOnAFullBoardSaysNoWithTheDenySoundAndAShake)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    SetMoney(100000);
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    Transform& control = forge->transform();
    const Quaternion rest = control.localRotation();
    const Vector3 restScale = control.localScale();
    const int money = Money();
    finger.Tap(PointOf(forge->gameObject()), 2);
    const Felt felt = Watch(control, rest, restScale);
    EXPECT_TRUE(felt.denied);
    EXPECT_GT(felt.maxTilt, 1.0f);
    EXPECT_TRUE(felt.backAtRest);
    EXPECT_GE(Money(), money);  // nothing charged (the income may have paid)
    EXPECT_FALSE(Playing("buy"));
}

TEST_F(Feedback, TheForgeShortOfMoneySaysNoTheSameWay)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    SetMoney(0);
    Transform& control = forge->transform();
    const Quaternion rest = control.localRotation();
    const Vector3 restScale = control.localScale();
    finger.Tap(PointOf(forge->gameObject()), 2);
    const Felt felt = Watch(control, rest, restScale);
    EXPECT_TRUE(felt.denied);
    EXPECT_GT(felt.maxTilt, 1.0f);
    EXPECT_TRUE(felt.backAtRest);
    EXPECT_EQ(board->cells()[1]->item(), nullptr);
}

TEST_F(Feedback, AShopWeaponOnAFullBoardSaysNoOnItsBuyButton)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    SetMoney(100000);
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    ShopController* shop = game->menu().Get<ShopController>();
    ASSERT_TRUE(shop && shop->view());
    Tap(panel->view()->shopButton->gameObject());
    Run(30);
    ASSERT_TRUE(shop->view()->IsVisible());
    ShopItem& row = *shop->view()->weaponItems.at(0);
    ASSERT_TRUE(row.button && row.button->gameObject().activeInHierarchy() && row.button->interactable);
    Transform& control = row.button->transform();
    const Quaternion rest = control.localRotation();
    const Vector3 restScale = control.localScale();
    const int money = Money();
    finger.Tap(PointOf(row.button->gameObject()), 2);
    const Felt felt = Watch(control, rest, restScale);
    EXPECT_TRUE(felt.denied);
    EXPECT_GT(felt.maxTilt, 1.0f);
    EXPECT_TRUE(felt.backAtRest);
    EXPECT_GE(Money(), money);
}

TEST_F(Feedback, TwoTopLevelWeaponsRefuseEachOtherAndTheTargetShakes)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    const int top = weaponChain->levelCount();
    Cell& from = *board->cells()[3];
    Cell& to = *board->cells()[7];
    ASSERT_NE(from.SpawnItem(weaponChain->id, top), nullptr);
    ASSERT_NE(to.SpawnItem(weaponChain->id, top), nullptr);
    Run(40);
    Item* dragged = from.item();
    Item* target = to.item();
    Transform& control = target->transform();
    const Quaternion rest = control.localRotation();
    const Vector3 restScale = control.localScale();
    finger.Drag(PointOf(from.gameObject()), PointOf(to.gameObject()));
    const Felt felt = Watch(control, rest, restScale);
    EXPECT_TRUE(felt.denied);
    EXPECT_GT(felt.maxTilt, 1.0f);
    EXPECT_TRUE(felt.backAtRest);
    // Nothing moved: each stays in its own cell.
    EXPECT_EQ(from.item(), dragged);
    EXPECT_EQ(to.item(), target);
}

TEST_F(Feedback, TheHerosCellRefusesACrateWithTheDenySoundAndAShake)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    Cell& from = *board->cells()[4];
    ASSERT_NE(from.SpawnItem("crate", 1), nullptr);
    Run(40);
    Item* crate = from.item();
    PlayerCell* hero = app->scene().FindObjectOfType<PlayerCell>();
    ASSERT_NE(hero, nullptr);
    Transform& control = hero->transform();
    const Quaternion rest = control.localRotation();
    const Vector3 restScale = control.localScale();
    finger.Drag(PointOf(from.gameObject()), PointOf(hero->gameObject()));
    const Felt felt = Watch(control, rest, restScale);
    EXPECT_TRUE(felt.denied);
    EXPECT_GT(felt.maxTilt, 1.0f);
    EXPECT_TRUE(felt.backAtRest);
    EXPECT_EQ(from.item(), crate);
}

TEST_F(Feedback, ADropOnNothingJustGoesBackWithoutTheDenySound)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    Item* item = board->cells()[0]->item();
    // Onto the open screen above the board's panel and below the top bar.
    InGameController* hud = game->menu().Get<InGameController>();
    ASSERT_TRUE(hud && hud->view() && hud->view()->topBar && boardPanel->view()->panelBoard);
    const Vector2 nothing = LayoutSpots::AboveBoard(board->gameObject(), &boardPanel->view()->panelBoard->gameObject(),
                                                    &hud->view()->topBar->gameObject());
    ASSERT_EQ(PointerInput::Raycast(app->scene(), nothing), nullptr);
    finger.Drag(PointOf(board->cells()[0]->gameObject()), nothing);
    bool denied = false;
    for (int i = 0; i < 30; ++i) {
        Run(1);
        denied = denied || Playing("deny");
    }
    EXPECT_FALSE(denied);
    EXPECT_EQ(board->cells()[0]->item(), item);
}

TEST_F(Feedback, AMergeThatOpensAWeaponShowsItsCardThenTheCardFliesToTheHero)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    NewWeaponCelebration* moment = app->scene().FindObjectOfType<NewWeaponCelebration>();
    ASSERT_TRUE(weapons && moment && moment->card());
    ASSERT_EQ(weapons->LastWeaponLevel(), 0);
    EXPECT_FALSE(moment->card()->activeSelf());
    SetMoney(10000);
    Tap(forge->gameObject());
    Run(40);
    finger.Drag(PointOf(board->cells()[1]->gameObject()), PointOf(board->cells()[0]->gameObject()));
    Run(20);  // the card has popped up by now
    int shown = 20;
    ASSERT_EQ(weapons->LastWeaponLevel(), 1);
    const WeaponData* opened = weapons->weapons[1];
    ASSERT_TRUE(moment->card()->activeInHierarchy());
    EXPECT_EQ(moment->nameText()->text, Strings::Get(opened->title));
    EXPECT_NE(moment->weaponImage()->sprite, nullptr);
    EXPECT_TRUE(Playing(NewWeaponCelebration::FANFARE_SOUND));
    Shot("new-weapon.png");
    // The hero has the new weapon in hand while the card is up.
    BattleMaster* battle = app->scene().FindObjectOfType<BattleMaster>();
    ASSERT_TRUE(battle && !battle->PlayerCharacters().empty());
    EXPECT_EQ(battle->PlayerCharacters().front()->ActiveWeaponData(), opened);

    // It flies into the hero's cell and goes.
    PlayerCell* hero = app->scene().FindObjectOfType<PlayerCell>();
    ASSERT_NE(hero, nullptr);
    const int flightStarts = static_cast<int>((NewWeaponCelebration::POP_DURATION + NewWeaponCelebration::HOLD_DURATION) * 60);
    Run(flightStarts + 5 - shown);
    shown = flightStarts + 5;
    ASSERT_TRUE(moment->card()->activeSelf());
    const float before = (moment->card()->transform().position() - hero->transform().position()).magnitude();
    Run(static_cast<int>(NewWeaponCelebration::FLIGHT_DURATION * 60) - 10);
    if (moment->card()->activeSelf()) {
        const float nearer = (moment->card()->transform().position() - hero->transform().position()).magnitude();
        EXPECT_LT(nearer, before);
    }
    Run(30);
    EXPECT_FALSE(moment->card()->activeSelf());

    // A merge below the opened level is no news.
    const std::vector<Cell*> ones = BuyTwo();
    ASSERT_GE(ones.size(), 2u);
    finger.Drag(PointOf(ones[0]->gameObject()), PointOf(ones[1]->gameObject()));
    Run(20);
    EXPECT_FALSE(moment->card()->activeSelf());
}

TEST_F(Feedback, TheBoardPanelLetsGoOfASoldItemAndTheInfoButtonShowsTheWeaponsNumbers)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    BoardView& view = *boardPanel->view();
    Item* item = board->cells()[0]->item();
    ASSERT_EQ(item->level, 1);
    Tap(item->gameObject());
    Run(10);
    ASSERT_EQ(view.textTitle->text, item->title());
    ASSERT_EQ(view.textDescription->text, item->description());
    ASSERT_TRUE(view.buttonInfo->gameObject().activeInHierarchy());

    // "i": the weapon's numbers and the next level's; again: the story.
    const WeaponData& weapon = *item->itemData()->weaponData;
    Tap(view.buttonInfo->gameObject());
    Run(2);
    EXPECT_EQ(view.textDescription->text, MergeBoardInfo::NumbersText(weapon));
    Shot("board-info-numbers.png");
    EXPECT_NE(view.textDescription->text.find("Damage " + ToText(weapon.damage)), std::string::npos);
    EXPECT_NE(view.textDescription->text.find(Strings::Get(Settings::GetReference<WeaponLibrary>()->weapons[1]->title)), std::string::npos);
    Tap(view.buttonInfo->gameObject());
    Run(2);
    EXPECT_EQ(view.textDescription->text, item->description());

    // Sold by a drag to the furnace: the panel goes back to its hint, the sell button with it.
    RecycleCell* recycle = app->scene().FindObjectOfType<RecycleCell>();
    ASSERT_NE(recycle, nullptr);
    finger.Drag(PointOf(board->cells()[0]->gameObject()), PointOf(recycle->gameObject()));
    Run(5);
    EXPECT_EQ(view.textTitle->text, "");
    EXPECT_EQ(view.textDescription->text, Strings::Get(BoardController::DEFAULT_DESCRIPTION));
    EXPECT_FALSE(view.buttonInfo->gameObject().activeSelf());
    EXPECT_FALSE(view.buttonSell->gameObject().parent()->activeSelf());
    EXPECT_EQ(board->selectedCell(), nullptr);
}

TEST_F(Feedback, AfterAMergeThePanelTellsOfTheNewItemNotOfTheMergedOnes)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    BoardView& view = *boardPanel->view();
    SetMoney(10000);
    Tap(forge->gameObject());
    Run(40);
    Tap(board->cells()[0]->item()->gameObject());
    Run(10);
    ASSERT_EQ(board->selectedCell(), board->cells()[0].Get());
    finger.Drag(PointOf(board->cells()[1]->gameObject()), PointOf(board->cells()[0]->gameObject()));
    Run(20);
    Item* made = board->cells()[0]->item();
    ASSERT_TRUE(made && made->level == 2);
    EXPECT_EQ(view.textTitle->text, made->title());
    EXPECT_EQ(view.textDescription->text, made->description());

    // The selected item dragged onto its twin: the panel moves on to what the merge made, in the cell the
    // drop selects.
    const std::vector<Cell*> ones = BuyTwo();
    ASSERT_EQ(ones.size(), 2u);
    Tap(ones[0]->item()->gameObject());
    Run(10);
    ASSERT_EQ(view.textTitle->text, ones[0]->item()->title());
    finger.Drag(PointOf(ones[0]->gameObject()), PointOf(ones[1]->gameObject()));
    Run(20);
    EXPECT_FALSE(ones[0]->hasItem());
    ASSERT_TRUE(ones[1]->item() && ones[1]->item()->level == 2);
    EXPECT_EQ(view.textTitle->text, ones[1]->item()->title());
    EXPECT_EQ(board->selectedCell(), ones[1]);
}

TEST_F(Feedback, TheInfoButtonStaysAwayForAnItemWithoutAWeapon)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    Cell& cell = *board->cells()[2];
    ASSERT_NE(cell.SpawnItem("crate", 1), nullptr);
    Run(40);
    Tap(cell.item()->gameObject());
    Run(10);
    EXPECT_EQ(boardPanel->view()->textTitle->text, cell.item()->title());
    EXPECT_FALSE(boardPanel->view()->buttonInfo->gameObject().activeSelf());
}

TEST_F(Feedback, TheWeaponNumbersAreTheShotsAndDamageOfTheHerosPace)
{
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    // The slingshot: 11 a shot, one shot every 0.55 s; the top weapon has nothing after it.
    const WeaponData& first = *weapons->weapons.front();
    ASSERT_EQ(first.damage, 11);
    ASSERT_FLOAT_EQ(first.defaultAttackSpeed, 0.55f);
    const std::string text = MergeBoardInfo::NumbersText(first);
    EXPECT_EQ(text.substr(0, text.find("<br>")), "Damage 11 · 1.8 shots/s · 20 damage/s");
    EXPECT_NE(MergeBoardInfo::NumbersText(*weapons->weapons.back()).find("No weapon comes after this one."), std::string::npos);
}

TEST_F(Feedback, AGameInRussianShowsTheNumbersInRussianWithADecimalComma)
{
    locale = "ru_RU.UTF-8";
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    const WeaponData& first = *Settings::GetReference<WeaponLibrary>()->weapons.front();
    const std::string text = MergeBoardInfo::NumbersText(first);
    EXPECT_EQ(text.substr(0, text.find("<br>")), "Урон 11 · 1,8 выстр./с · 20 урона/с");
    NewWeaponCelebration* moment = app->scene().FindObjectOfType<NewWeaponCelebration>();
    ASSERT_NE(moment, nullptr);
    moment->Celebrate(first);
    EXPECT_EQ(moment->nameText()->text, Strings::Get(first.title));
    EXPECT_NE(Strings::Get(first.title), first.title);  // a translated name, not the key
}
} // namespace
