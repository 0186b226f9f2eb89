// The shipped board's cells are the generator's output: this test lays the board out from the shipped
// generate data and compares it with the main scene. Run it with FB_WRITE_BOARD_LAYOUT=1 to write the
// layout into content/scenes/main.json instead (scripts/generate-board does).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "board/BoardGenerateData.h"
#include "board/MergeBoardGenerator.h"
#include "app/GameTypes.h"
#include "platform/DataAsset.h"
#include "platform/render/Sprites.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

namespace {

const std::string LAYOUT_CONTENT = std::string(FB_SOURCE_DIR) + "/content";
const std::string SCENE = LAYOUT_CONTENT + "/scenes/main.json";

// Follows a slash-separated path one name at a time: "BoardCanvas/Board/Cells" matches BoardCanvas
// in this array, then searches its children for "Board/Cells". The first object with a matching
// name decides the result, so a later sibling of the same name is not tried. The pointer leads
// into the caller's JSON, which is what lets the test edit the scene through it.
nlohmann::json* FindObject(nlohmann::json& aObjects, const std::string& aPath)
{
    const auto slash = aPath.find('/');
    // Without a slash, find gives npos and substr returns the whole path, which is then the last
    // name.
    const std::string head = aPath.substr(0, slash);
    for (auto& o : aObjects) {
        if (o.value("name", "") != head) continue;
        if (slash == std::string::npos) return &o;
        if (!o.contains("children")) return nullptr;
        return FindObject(o["children"], aPath.substr(slash + 1));
    }
    return nullptr;
}

class BoardLayoutTest : public UiTest {};

} // namespace

TEST_F(BoardLayoutTest, TheMainSceneHoldsTheGeneratedFiveByFiveBoardWithoutItems)
{
    RegisterGameTypes();
    Sprites::SetContentRoot(LAYOUT_CONTENT);
    AssetRegistry::LoadDirectory(LAYOUT_CONTENT + "/data");
    auto* data = AssetRegistry::Find<BoardGenerateData>("BoardGenerateData");
    ASSERT_NE(data, nullptr);

    SceneObject& boardObject = MakeUI("Board", MakeCanvas().gameObject(), {790, 790});
    SceneObject& cells = MakeUI("Cells", boardObject, {750, 750});
    MergeBoardGenerator& generator = boardObject.AddComponent<MergeBoardGenerator>();
    generator._boardGenerateData = data;
    generator.cellsContainer = &Rt(cells);
    generator.GenerateBoard();
    const nlohmann::json generated = MergeBoardGenerator::CellsContent(cells);
    // A fatal check, so a board of the wrong size stops here, before the scene could be
    // overwritten.
    ASSERT_EQ(generated.size(), 25u);
    EXPECT_FLOAT_EQ(Rt(boardObject).sizeDelta().x, 790.0f);
    for (const auto& cell : generated) {
        // The shipped board has no seeded items: the first one arrives on the first start.
        EXPECT_FALSE(cell.contains("children"));
        EXPECT_EQ(cell["components"].size(), 2u);
    }

    nlohmann::json scene;
    {
        // The inner block closes the input file before the write mode below opens the same path
        // for output.
        std::ifstream in(SCENE);
        ASSERT_TRUE(in) << SCENE;
        scene = nlohmann::json::parse(in);
    }
    nlohmann::json* shipped = FindObject(scene["objects"], "BoardCanvas/Board/Cells");
    ASSERT_NE(shipped, nullptr) << "no BoardCanvas/Board/Cells in the main scene";
    if (const char* write = std::getenv("FB_WRITE_BOARD_LAYOUT"); write && std::string(write) == "1") {
        (*shipped)["children"] = generated;
        // Opening truncates the scene file, which is already parsed in memory. The skip then ends
        // the test, so a writing run reports neither a match nor a difference.
        std::ofstream out(SCENE);
        out << scene.dump(2) << "\n";
        GTEST_SKIP() << "wrote the board layout into " << SCENE;
    }
    EXPECT_EQ((*shipped)["children"], generated) << "the scene's cells differ from the generator's; run scripts/generate-board";
}
