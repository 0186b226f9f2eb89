// The arsenal in the real game with a hero standing by: locked and open cards, the equipped weapon's
// highlight that follows every change, and the hero's arsenal button working only between battles.
#include <cstdlib>

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterArsenal.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Image.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/ArsenalController.h"
#include "ui/ArsenalItem.h"
#include "ui/Menu.h"

namespace {
class ArsenalScreen : public PlayedGame {
protected:
    // Between battles (a stage-2 save), with the hero the game spawned; a tap on the hero is its arsenal button.
    void BootWithAHero()
    {
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        arsenal = game->menu().Get<ArsenalController>();
        battle = app->scene().FindObjectOfType<BattleMaster>();
        weapons = Settings::GetReference<WeaponLibrary>();
        ASSERT_TRUE(arsenal && arsenal->view() && battle && weapons);
        ASSERT_EQ(battle->BattleState(), BattleState::Idle);
        ASSERT_FALSE(battle->PlayerCharacters().empty());
        hero = battle->PlayerCharacters()[0].Get();
        ASSERT_NE(hero, nullptr);
        const CharacterArsenal* heroArsenal = hero->GetComponent<CharacterArsenal>();
        ASSERT_NE(heroArsenal, nullptr);
        arsenalButton = heroArsenal->arsenalButton.Get();
        ASSERT_NE(arsenalButton, nullptr);
    }
    ArsenalItem& Card(int aIndex) const { return *arsenal->view()->arsenalItems[static_cast<std::size_t>(aIndex)]; }
    bool Highlighted(int aIndex) const { return Card(aIndex).backgroundImage->color == Card(aIndex).activeColor; }

    ArsenalController* arsenal = nullptr;
    BattleMaster* battle = nullptr;
    WeaponLibrary* weapons = nullptr;
    CharacterMaster* hero = nullptr;
    Button* arsenalButton = nullptr;
};

TEST_F(ArsenalScreen, OpenedWeaponsCanBeChosenAndTheHighlightFollowsTheHero)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootWithAHero());
    weapons->OpenWeapon(weapons->weapons[2]);
    hero->CallEventChangeWeapon(weapons->weapons[0]);
    arsenalButton->Click();  // idle: the arsenal opens
    Run(30);
    ASSERT_TRUE(arsenal->view()->IsVisible());
    ASSERT_EQ(arsenal->view()->arsenalItems.size(), weapons->weapons.size());
    ASSERT_GT(weapons->weapons.size(), 5u);
    for (int i = 0; i < static_cast<int>(weapons->weapons.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Card(i).locker->activeSelf(), i > 2);
        EXPECT_EQ(Card(i).button->interactable, i <= 2);
    }
    EXPECT_TRUE(Highlighted(0));

    int equips = 0;
    listening += hero->EventChangeWeapon.Connect(hero, [&equips](const WeaponData*) { ++equips; });
    Tap(Card(1).gameObject());
    EXPECT_EQ(hero->ActiveWeaponData(), weapons->weapons[1]);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(0));
    Tap(Card(1).gameObject());  // the equipped card equips again
    EXPECT_EQ(equips, 2);
    Tap(Card(5).gameObject());  // locked
    EXPECT_EQ(hero->ActiveWeaponData(), weapons->weapons[1]);

    arsenal->Show(false);  // ignored while shown
    Tap(arsenal->view()->closeButton->gameObject());
    Run(30);
    ASSERT_TRUE(arsenal->view()->IsHidden());
    // Changed elsewhere (a merge, the player cell): the next show highlights it.
    hero->CallEventChangeWeapon(weapons->weapons[2]);
    arsenalButton->Click();
    Run(30);
    EXPECT_TRUE(Highlighted(2));
    EXPECT_FALSE(Highlighted(1));
    if (const char* shots = std::getenv("FB_SCREENSHOT_DIR")) {
        SdlGraphics::EnsureRasterizers();
        EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/arsenal.png"));
    }
}

TEST_F(ArsenalScreen, TheArsenalButtonDoesNothingDuringABattle)
{
    ASSERT_NO_FATAL_FAILURE(BootWithAHero());
    battle->CallEventChangeBattleState(BattleState::Battle);
    arsenalButton->Click();
    Run(30);
    EXPECT_TRUE(arsenal->view()->IsHidden());
    battle->CallEventChangeBattleState(BattleState::Idle);
}
} // namespace
