// The board survives a restart of the program: one process buys and merges through its input script and
// quits in order, a second one starts on the same data directory, and the save tool reads what is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/BoardScript.h"
#include "support/RunCommand.h"
#include "support/SeedSave.h"

namespace {
// The value column of one key in the dump ("" when the key is absent).
std::string ValueOf(const std::string& aDump, const std::string& aKey)
{
    const std::string head = "\"" + aKey + "\"\t";
    const std::size_t at = aDump.find(head);
    if (at == std::string::npos) return "";
    const std::size_t typeEnd = aDump.find('\t', at + head.size());
    const std::size_t lineEnd = aDump.find('\n', typeEnd);
    return aDump.substr(typeEnd + 1, lineEnd - typeEnd - 1);
}
} // namespace

TEST(RestartProcess, ASecondProcessFindsTheBoardThePricesAndNoSecondFirstItem)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fb-restart-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Between battles (a stage-2 save), buy with the Forge button, then drag the first item onto the bought one
    // once it has landed, at the points the live layout puts them.
    const std::optional<BoardScriptPoints> at = ProbeBoardScriptPoints(dir / "probe");
    ASSERT_TRUE(at.has_value()) << "no Forge button or first cells in the live layout";
    SeedSave(dir / "data", {{"stage", 2}});
    std::ofstream(dir / "play.txt") << ScriptTap(60, at->forge) + ScriptDrag(120, at->cell0x0, at->cell0x1);
    const std::string game = std::string(FB_BINARY_DIR) + "/forgebound --headless --data-dir " + (dir / "data").string();
    const std::string dump = std::string(FB_BINARY_DIR) + "/forgebound-save dump --data-dir " + (dir / "data").string();

    int code = -1;
    std::string out = RunCommand(game + " --frames 200 --input " + (dir / "play.txt").string(), code);
    ASSERT_EQ(code, 0) << out;
    const std::string first = RunCommand(dump, code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_EQ(ValueOf(first, "cell_Cell 0x1_chain"), "\"weapon\"");
    EXPECT_EQ(ValueOf(first, "cell_Cell 0x1_level"), "2");
    EXPECT_EQ(ValueOf(first, "cell_Cell 0x0_chain"), "");
    EXPECT_EQ(ValueOf(first, "weapon_shop_spawnCount"), "\"1\"");

    out = RunCommand(game + " --frames 60", code);
    ASSERT_EQ(code, 0) << out;
    const std::string second = RunCommand(dump, code);
    ASSERT_EQ(code, 0) << second;
    for (const char* key : {"cell_Cell 0x0_chain", "cell_Cell 0x1_chain", "cell_Cell 0x1_level", "weapon_shop_spawnCount",
                            "WeaponLibrary_LastWeaponLevel", "first_item_spawned", "stage"})
        EXPECT_EQ(ValueOf(second, key), ValueOf(first, key)) << key;
    // The money moved only by the income of the second run.
    EXPECT_GE(std::stoi(ValueOf(second, "Money_value")), std::stoi(ValueOf(first, "Money_value")));
    RunCommand(std::string(FB_BINARY_DIR) + "/forgebound-save verify --data-dir " + (dir / "data").string(), code);
    EXPECT_EQ(code, 0);
    fs::remove_all(dir);
}
