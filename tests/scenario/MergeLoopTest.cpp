// The merge half of the game, played through the input path on the real content: buy, merge, earn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "board/GenerateButton.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "economy/GameManagerMoney.h"
#include "persistence/IntVariable.h"
#include "platform/Context.h"
#include "platform/Prefs.h"
#include "support/BoardScript.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"

namespace fs = std::filesystem;

namespace {
class MergeLoop : public PlayedGame {
protected:
    void BootWithInput(const std::string& aScript)
    {
        std::ofstream(dir / "input.txt") << aScript;
        options.inputFile = (dir / "input.txt").string();
        Boot();
    }
    std::string Analytics() const
    {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The shipped content with enemies that pay nothing: between battles the idle enemies' coins would mix
    // with the income this test counts.
    void UseUnpaidEnemies()
    {
        const fs::path copy = dir / "content";
        fs::copy(fs::path(FB_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(copy / "data" / "battle" / "characters")) {
            nlohmann::json j;
            std::ifstream(entry.path()) >> j;
            j["baseRewardAmount"] = 0;
            std::ofstream(entry.path()) << j.dump(2);
        }
        options.contentDir = copy.string();
    }
};
} // namespace

// Between battles (a stage-2 save): the Forge button, then a drag of the first item onto the bought one once it
// has landed, at the points the live layout puts them.
TEST_F(MergeLoop, BuyMergeAndEarnWithTheMouse)
{
    const std::optional<BoardScriptPoints> at = ProbeBoardScriptPoints(dir / "probe");
    ASSERT_TRUE(at.has_value()) << "no Forge button or first cells in the live layout";
    SeedSave(dir / "data", {{"stage", 2}});
    UseUnpaidEnemies();
    BootWithInput(ScriptTap(60, at->forge) + ScriptDrag(100, at->cell0x0, at->cell0x1));
    Run(30);
    const int start = Money();
    auto* income = app->scene().FindObjectOfType<GameManagerMoney>();
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->moneyPerSeconds(), 1);  // the first item, level 1
    auto* forge = app->scene().FindObjectOfType<GenerateButton>();
    ASSERT_NE(forge, nullptr);
    const int price = forge->currentPrice();
    Run(35);  // the buy tap: the Forge's price is paid, a second level-1 item appears
    EXPECT_EQ(Money(), start - price);
    Run(100);  // once the new item has landed, the drag merges them into one level-2 item; the income follows a second later
    EXPECT_EQ(income->moneyPerSeconds(), 2);
    EXPECT_NE(Analytics().find("\"weapon_open\""), std::string::npos);
    const int before = Money();
    Run(600);  // an interval of 10 s pays 2 per second in one lump
    EXPECT_EQ(Money(), before + 20);
}
