// Languages, numbers and fitting text in the real game: the system locale picks the language and the decimal
// separator, the settings switch the language at once and keep the choice, every money label prints its own
// format and fits up to the largest amount, and no text of any view, item, weapon or supply leaves its
// rectangle in any language.
#include <cmath>
#include <string>
#include <vector>

#include "battle/WeaponLibrary.h"
#include "board/GenerateButton.h"
#include "board/ItemChain.h"
#include "board/ItemLibrary.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "economy/ConsumableData.h"
#include "economy/ConsumableLibrary.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/DataAsset.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/ArsenalController.h"
#include "ui/BoardController.h"
#include "ui/GameControlPanelController.h"
#include "ui/InGameController.h"
#include "ui/Menu.h"
#include "ui/SettingsController.h"
#include "ui/ShopController.h"
#include "ui/TutorialController.h"
#include "ui/TutorialView.h"
#include "util/IntExtension.h"
#include "util/Strings.h"

namespace {

// How far a text runs past its rectangle (0 when it fits).
float Overflow(const Text& aText)
{
    const RectTransform* rect = aText.rectTransform();
    if (!rect || aText.text.empty()) return 0;
    const TextLayoutResult& l = aText.layout();
    const float w = std::fabs(rect->rect().width), h = std::fabs(rect->rect().height);
    return std::max(l.width - w, l.height - h);
}

std::string PathOf(const SceneObject& aObject)
{
    std::string path = aObject.GetName();
    for (const SceneObject* p = aObject.parent(); p; p = p->parent()) path = p->GetName() + "/" + path;
    return path;
}

class Languages : public PlayedGame {
protected:
    // Between battles (a stage-2 save), where the board and the Forge button are on the panel.
    void BootBetweenBattles()
    {
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        panel = game->menu().Get<BoardController>();
        controls = game->menu().Get<GameControlPanelController>();
        inGame = game->menu().Get<InGameController>();
        ASSERT_TRUE(panel && panel->view() && controls && controls->view() && inGame && inGame->view());
    }
    // The game closed, its save wiped, and booted again between battles under another system locale.
    void BootFreshIn(const std::string& aLocale)
    {
        app.reset();
        Context::Reset();
        std::filesystem::remove_all(dir / "data");
        locale = aLocale;
        BootBetweenBattles();
    }
    Text& Caption(Button& aButton, const char* aChild = "Caption") const
    {
        return *aButton.gameObject().FindChild(aChild)->GetComponent<Text>();
    }
    Text& ForgePrice() const { return *controls->GetGenerateButton()->GetComponent<GenerateButton>()->priceText.Get(); }

    // Every text in the scene, shown or waiting in a hidden view: its path and how far it runs over.
    std::vector<std::string> Overflowing()
    {
        Canvas::ForceUpdateCanvases();
        std::vector<std::string> over;
        std::vector<Text*> texts;
        app->scene().FindObjectsOfType<Text>(texts, true);
        for (Text* t : texts) {
            if (const float o = Overflow(*t); o > 0.5f)
                over.push_back(PathOf(t->gameObject()) + " \"" + t->text + "\" by " + std::to_string(o));
        }
        return over;
    }

    Game* game = nullptr;
    BoardController* panel = nullptr;
    GameControlPanelController* controls = nullptr;
    InGameController* inGame = nullptr;
};

std::string JoinedLines(const std::vector<std::string>& aLines)
{
    std::string all;
    for (const std::string& l : aLines) all += l + "\n";
    return all;
}

} // namespace

TEST_F(Languages, TheSystemLocaleChoosesTheLanguageAndTheDecimalSeparator)
{
    struct Case {
        const char* locale;
        const char* hint;
        const char* forge;
        const char* oneAndAHalfK;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "Tap an item to learn about it", "Forge", "1.5k"},
        {"ru_RU.UTF-8", "Коснитесь предмета, чтобы получить информацию о нем", "Ковать", "1,5k"},
        // A language the game does not speak falls back to English, but numbers still follow the locale.
        {"de_DE.UTF-8", "Tap an item to learn about it", "Forge", "1,5k"},
        {"C", "Tap an item to learn about it", "Forge", "1.5k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_NO_FATAL_FAILURE(BootFreshIn(c.locale));
        EXPECT_EQ(panel->view()->textDescription->text, c.hint);
        EXPECT_EQ(Caption(*controls->GetGenerateButton()).text, c.forge);
        EXPECT_EQ(IntExtension::Round(1500), c.oneAndAHalfK);
        EXPECT_TRUE(Strings::Missing().empty()) << JoinedLines(Strings::Missing());
    }
}

TEST_F(Languages, TheSettingsSwitchTheLanguageAtOnceAndTheChoiceSurvivesARestart)
{
    ASSERT_NO_FATAL_FAILURE(BootBetweenBattles());
    SettingsController* settings = game->menu().Get<SettingsController>();
    ASSERT_TRUE(settings && settings->view());
    Tap(inGame->view()->settingsButton->gameObject());
    Run(30);
    ASSERT_TRUE(settings->view()->IsVisible());
    Text& languageName = *settings->view()->languageText.Get();
    EXPECT_EQ(languageName.text, "English");

    Tap(settings->view()->languageButton->gameObject());
    EXPECT_EQ(languageName.text, "Русский");
    // Everything already on screen follows at once: the dialog itself and the play screen under it.
    EXPECT_EQ(settings->view()->versionText->text.rfind("Версия ", 0), 0u) << settings->view()->versionText->text;
    EXPECT_EQ(Caption(*controls->GetGenerateButton()).text, "Ковать");
    EXPECT_EQ(panel->view()->textDescription->text, "Коснитесь предмета, чтобы получить информацию о нем");
    EXPECT_EQ(inGame->view()->stageText->text, "Этап 2");
    EXPECT_EQ(SaveBoxLoader::Load().language, "ru");
    Run(10);
    EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
    Shot("settings-ru.png");

    Tap(settings->view()->closeButton->gameObject());
    Run(30);
    app->Shutdown();
    app.reset();
    Context::Reset();
    // The player's choice outranks the system's locale.
    BootPastTheStart();
    game = app->scene().FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Strings::Language(), "ru");
    EXPECT_EQ(game->menu().Get<BoardController>()->view()->textDescription->text,
              "Коснитесь предмета, чтобы получить информацию о нем");
}

// The counter at the top shows every digit while they fit at full size, the income badge and the sell price
// every digit (shrinking when they must), the Forge price the short form; all of them fit up to 2^31 - 1.
TEST_F(Languages, EveryMoneyLabelKeepsItsFormatAndFitsUpToTheLargestAmountInBothLanguages)
{
    struct Row {
        int amount;
        const char* counter;
        const char* digits;
        const char* shortForm;
    };
    struct Locale {
        const char* name;
        std::vector<Row> rows;
    };
    const Locale locales[] = {
        {"en_US.UTF-8",
         {{0, "0", "0", "0"},
          {999, "999", "999", "0.9k"},
          {1000, "1000", "1000", "1k"},
          {999999, "999999", "999999", "0.9M"},
          {1000000, "1M", "1000000", "1M"},
          {2147483647, "2.1B", "2147483647", "2.1B"}}},
        {"ru_RU.UTF-8",
         {{0, "0", "0", "0"},
          {999, "999", "999", "0,9k"},
          {1000, "1000", "1000", "1k"},
          {999999, "999999", "999999", "0,9M"},
          {1000000, "1M", "1000000", "1M"},
          {2147483647, "2,1B", "2147483647", "2,1B"}}},
    };
    for (const Locale& l : locales) {
        SCOPED_TRACE(l.name);
        ASSERT_NO_FATAL_FAILURE(BootFreshIn(l.name));
        Text& counter = *inGame->view()->coinsText.Get();
        Text& badge = *controls->view()->mpsText.Get();
        Text& sell = *panel->view()->textSellPrice.Get();
        Text& forge = ForgePrice();
        for (const Row& r : l.rows) {
            SCOPED_TRACE(r.amount);
            GameManager::Instance()->money->SetValue(r.amount);
            controls->view()->SetMPSValue(r.amount);
            panel->SetSellPrice(r.amount);
            // The Forge label prints its price with the game's short amount text, whatever the price is.
            forge.SetText(IntExtension::Round(r.amount));
            Run(1);
            EXPECT_EQ(counter.text, r.counter);
            EXPECT_EQ(badge.text, r.digits);
            EXPECT_EQ(sell.text, r.digits);
            EXPECT_EQ(forge.text, r.shortForm);
            for (const Text* t : {&counter, &badge, &sell, &forge}) {
                EXPECT_LE(Overflow(*t), 0.5f) << PathOf(t->gameObject()) << " \"" << t->text << "\"";
                EXPECT_EQ(t->layout().lines.size(), 1u) << PathOf(t->gameObject()) << " \"" << t->text << "\"";
            }
        }
    }
}

// Every view of the game, and every item, weapon and supply text where the game shows it (the board panel,
// the shop rows, the arsenal cards), in every language.
TEST_F(Languages, NoTextLeavesItsRectangleInAnyViewForAnyItemWeaponOrSupplyInAnyLanguage)
{
    ASSERT_NO_FATAL_FAILURE(BootBetweenBattles());
    const ItemLibrary* items = AssetRegistry::FindFirstOfExactType<ItemLibrary>();
    WeaponLibrary* weapons = AssetRegistry::FindFirstOfExactType<WeaponLibrary>();
    ASSERT_TRUE(items && weapons);
    // Every weapon opened, so the shop and the arsenal show every row.
    for (WeaponData* w : weapons->weapons) weapons->OpenWeapon(w);
    ShopController* shop = game->menu().Get<ShopController>();
    ArsenalController* arsenal = game->menu().Get<ArsenalController>();
    ASSERT_TRUE(shop && arsenal);
    // Every view built and shown once, so its lists are filled and laid out.
    arsenal->Show(true);
    Run(5);
    arsenal->Hide(true);
    for (int tab : {0, 1}) {
        shop->Show(tab);
        Run(5);
        EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
        shop->Hide(true);
    }
    for (const std::string& language : Strings::Languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Strings::SetLanguage(language));
        arsenal->Show(true);
        Run(5);
        EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
        arsenal->Hide(true);
        for (int tab : {0, 1}) {
            shop->Show(tab);
            Run(5);
            EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
            shop->Hide(true);
        }
        for (const ItemChain* chain : items->chains)
            for (int level = 1; level <= chain->levelCount(); ++level) {
                panel->SetTitle(chain->GetItemTitle(level)).SetDescription(chain->GetItemDescription(level)).ShowSellButton(true);
                const std::vector<std::string> over = Overflowing();
                EXPECT_TRUE(over.empty()) << chain->id << " level " << level << ":\n" << JoinedLines(over);
            }
        panel->Reset();
        EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
        // The tutorial's hints, at the size the tutorials show them.
        TutorialView& tutorial = *game->menu().Get<TutorialController>()->view();
        for (const char* hint : {"tutorial.tap_hold", "tutorial.release", "tutorial.buy", "tutorial.merge"}) {
            tutorial.ShowText(Vector3::zero, hint, Color::white, 70);
            EXPECT_EQ(tutorial.hintText->text, Strings::Get(hint));
            EXPECT_TRUE(Overflowing().empty()) << hint << ":\n" << JoinedLines(Overflowing());
        }
        tutorial.hintText->gameObject().SetActive(false);
    }
    EXPECT_TRUE(Strings::Missing().empty()) << JoinedLines(Strings::Missing());
}

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"

// The play screen in each language: at the start, then a full board with the largest money and a weapon's
// story in the panel, then a crate's. FB_SCREENSHOT_DIR=docs/screenshots writes the frames there.
TEST_F(Languages, APlayerReadsThePlayScreenInTheirLanguageWithLargeNumbersFitting)
{
    for (const char* l : {"en_US.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(l);
        ASSERT_NO_FATAL_FAILURE(BootFreshIn(l));
        const std::string language = Strings::Language();
        EXPECT_EQ(language, std::string(l).substr(0, 2));
        Shot(("start-" + language + ".png").c_str());

        MergeBoard* board = MergeBoard::Instance();
        ASSERT_NE(board, nullptr);
        const auto& cells = board->cells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (Item* old = cells[i]->item()) Destroy(old->gameObject());
            if (i == 3) {
                cells[i]->SpawnItem("crate", 2);
            } else {
                cells[i]->SpawnItem("weapon", 12 - static_cast<int>(i % 4));
            }
        }
        GameManager::Instance()->money->SetValue(2147483647);
        Run(150);
        // The largest amount in every money label at once: the counter, the badge and (below) the sell price.
        controls->view()->SetMPSValue(2147483647);
        Tap(cells[0]->gameObject());
        Run(40);
        ASSERT_EQ(board->selectedCell(), cells[0].Get());
        BoardView& panelView = *panel->view();
        EXPECT_EQ(panelView.textTitle->text, cells[0]->item()->title());
        EXPECT_EQ(panelView.textDescription->text, cells[0]->item()->description());
        EXPECT_EQ(inGame->view()->coinsText->text, IntExtension::Round(2147483647));
        panel->SetSellPrice(2147483647);
        EXPECT_EQ(panelView.textSellPrice->text, "2147483647");
        EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
        Shot(("board-" + language + ".png").c_str());

        Tap(cells[3]->gameObject());
        Run(40);
        EXPECT_EQ(panelView.textDescription->text, Strings::Get("crate_02.story"));
        EXPECT_TRUE(Overflowing().empty()) << JoinedLines(Overflowing());
        Shot(("info-panel-" + language + ".png").c_str());
    }
}
