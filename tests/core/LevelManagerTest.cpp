/*
 * Checks the choice, loading and unloading of level scenes, using small JSON scenes written to a
 * temp folder. LoadLevel and UnloadLevel only queue work: the scene and its callbacks change on a
 * later Step, which is why callbacks can still be chained onto the returned manager after the
 * call. Each loaded scene hangs under a root named after it, and its name joins a history that
 * unloading does not shorten. Failures show up as log lines, so many tests capture the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/ADebug.h"
#include "core/LevelLoader.h"
#include "core/LevelManager.h"
#include "core/LevelsPreset.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
struct LevelProbe : Component {
    // Counts the level objects that really woke, which tells a loaded scene from one merely
    // requested.
    inline static int awakened = 0;
    void Awake() override { ++awakened; }
};

class LevelManagerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ComponentRegistry::Register<LevelProbe>("LevelProbe");
        LevelProbe::awakened = 0;
        scenes = fs::temp_directory_path() / ("fb-levels-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scenes);
        fs::create_directories(scenes);
        for (const char* name : {"Forest", "Desert", "Caves", "Swamp"})
            std::ofstream(scenes / (std::string(name) + ".json"))
                << R"({"objects":[{"name":"Ground","components":[{"type":"LevelProbe"}]},{"name":"Sky"}]})";
        preset = &AssetRegistry::Create<LevelsPreset>("Levels");
        // The flag says whether the random choice may use the level. Desert, index 1, is the one
        // excluded, but it still counts as a level and keeps its index.
        preset->levels = {{"Forest", true}, {"Desert", false}, {"Caves", true}, {"Swamp", true}};
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        fs::remove_all(scenes);
    }

    // Builds a manager on a new object and activates it last, so that it wakes with its loader and
    // preset in place. The preset may be null and the loader left out, for the tests of those
    // failures.
    LevelManager& MakeManager(bool aWithLoader = true)
    {
        auto& obj = SceneObject::Create("Game");
        obj.SetActive(false);
        if (aWithLoader) obj.AddComponent<LevelLoader>().scenesDirectory = scenes.string();
        auto& m = obj.AddComponent<LevelManager>();
        m.levelsPreset = preset;
        obj.SetActive(true);
        return m;
    }
    LevelLoader& Loader(LevelManager& aManager) { return *aManager.GetComponent<LevelLoader>(); }

    fs::path scenes;
    LevelsPreset* preset = nullptr;
};
} // namespace

TEST_F(LevelManagerTest, FirstRandomDrawOverThreeEqualLevelsZeroesThePickAndRaisesTheOthers)
{
    preset->levels = {{"Forest", true}, {"Caves", true}, {"Swamp", true}};
    for (std::uint32_t seed : {1u, 7u, 12345u, 424242u}) {
        // The draw is uniform over [0, 3]; each level owns one unit of it, an earlier level winning a border.
        Random::InitState(seed);
        // Takes the same draw the manager will take after the identical seeding below, so the
        // expected index is known beforehand. This holds as long as the manager draws once, over
        // the same range.
        const float r = Random::Range(0.0f, 3.0f);
        // Each level weighs 1, so a draw of 1.7 passes the first level's unit and lands in the
        // second, index 1. A draw of exactly 1.0 stays with index 0.
        const int expected = r <= 1.0f ? 0 : (r <= 2.0f ? 1 : 2);

        LevelManager& m = MakeManager();  // a new manager builds its table anew
        Random::InitState(seed);
        EXPECT_EQ(m.GetRandomLevelIndex(), expected) << "seed " << seed;
        const auto& table = m.randomLevels();
        ASSERT_EQ(table.size(), 3u);
        // The picked level drops to 0, which rules it out of the next draw, and the other two rise
        // from 1 to 1.05.
        for (const auto& entry : table)
            EXPECT_FLOAT_EQ(entry.probability, entry.levelIndex == expected ? 0.0f : 1.05f) << "seed " << seed;
    }
}

TEST_F(LevelManagerTest, RandomChoiceSkipsExcludedLevelsAndNeverRepeatsTheLastOne)
{
    LevelManager& m = MakeManager();
    Random::InitState(99);
    std::set<int> picked;
    // No level has the index -1, so the first draw passes the repeat check.
    int last = -1;
    // Three hundred draws are plenty for all three allowed levels to turn up, which the set below
    // relies on.
    for (int i = 0; i < 300; ++i) {
        const int index = m.GetRandomLevelIndex();
        EXPECT_NE(index, 1) << "Desert is not allowed for random selection";
        EXPECT_NE(index, last) << "draw " << i;
        picked.insert(index);
        last = index;
    }
    EXPECT_EQ(picked, (std::set<int>{0, 2, 3}));
    std::vector<int> indices;
    for (const auto& e : m.randomLevels()) indices.push_back(e.levelIndex);
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 3}));  // preset order, preset indices
}

TEST_F(LevelManagerTest, RandomChoiceWithoutCandidatesPicksTheFirstLevel)
{
    preset->levels = {{"Forest", false}, {"Caves", false}};
    // With nothing to choose from, the result falls back to 0 although that level is itself marked
    // as not allowed.
    EXPECT_EQ(MakeManager().GetRandomLevelIndex(), 0);
}

TEST_F(LevelManagerTest, AnIndexOutOfBoundsOnlyWarns)
{
    LevelManager& m = MakeManager();
    LogCapture log;
    // The preset has four levels, so -1 and 4 are the nearest indices on either side of the valid
    // range 0 to 3.
    for (int index : {-1, 4, 100}) {
        m.LoadLevel(index);
        m.UnloadCurrentAndLoad(index);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Index of level out of bounds (" + std::to_string(index) + ")."));
    }
    // Gives a load that was queued by mistake time to finish, so the checks below would notice it.
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LevelManager]"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_TRUE(m.ScenesHistory().empty());
    EXPECT_FALSE(m.IsLevelLoaded());
    EXPECT_EQ(LevelProbe::awakened, 0);
}

TEST_F(LevelManagerTest, AMissingPresetOrLoaderIsAsserted)
{
    preset = nullptr;
    // The capture begins before the manager is built, so errors logged while it wakes are caught
    // too.
    LogCapture log;
    LevelManager& m = MakeManager();
    EXPECT_EQ(m.TotalLevels(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelsPreset is not set!"));
    log.Clear();
    m.LoadLevel(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelsPreset is not set!"));
    // No clearing is needed before this call, because this path words its message differently from
    // LoadLevel.
    m.UnloadCurrentAndLoad(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelsPreset is not setted!"));
    log.Clear();
    EXPECT_EQ(m.GetRandomLevelIndex(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelsPreset is not set"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelManager]"));

    log.Clear();
    // The complaint about the loader comes from waking, before any load is asked for.
    LevelManager& bare = MakeManager(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelLoader component is required"));
    bare.LoadLevel(std::string("Forest"));  // nothing to load with: nothing happens
    Step(2);
    EXPECT_FALSE(bare.IsLevelLoaded());
}

TEST_F(LevelManagerTest, LoadingCompletesOnALaterFrameUnderARootNamedAfterTheScene)
{
    Subscriptions listening;
    LevelManager& m = MakeManager();
    m.setLoadedSceneAsActive = true;
    EXPECT_EQ(m.TotalLevels(), 4);
    int finished = 0;
    int loaded = 0;
    listening += m.EventFinishLoading.Connect([&] { ++finished; });
    // The callback is attached after LoadLevel has returned and is still in time, because the load
    // does not finish until the next step.
    m.LoadLevel(2).OnLoaded([&] { ++loaded; });
    EXPECT_FALSE(m.IsLevelLoaded());
    EXPECT_EQ(scene->Find("Caves"), nullptr);

    Step();
    // The file's Ground and Sky become children of this new root, so two levels with equal object
    // names can be loaded side by side.
    SceneObject* root = scene->Find("Caves");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_NE(scene->Find("Caves/Ground"), nullptr);
    EXPECT_NE(scene->Find("Caves/Sky"), nullptr);
    EXPECT_EQ(LevelProbe::awakened, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(m.IsLevelLoaded());
    EXPECT_EQ(m.LastScene(), "Caves");
    // Follows from setLoadedSceneAsActive, switched on above.
    EXPECT_EQ(Loader(m).activeScene(), "Caves");

    m.LoadLevel(std::string("Forest"));  // the one-shot callback was used up
    Step();
    // EventFinishLoading stays connected and counts both loads, unlike the callback given to
    // OnLoaded.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(m.ScenesHistory(), (std::vector<std::string>{"Caves", "Forest"}));
    EXPECT_EQ(m.LastScene(), "Forest");
}

TEST_F(LevelManagerTest, UnloadingBeginsOnALaterFrameCallsTheChainedCallbackOnceAndDestroysTheScene)
{
    LevelManager& m = MakeManager();
    m.LoadLevel(0);
    Step();
    int unloaded = 0;
    m.UnloadLevel("Forest").OnUnloaded([&] { ++unloaded; });
    // The scene is still whole right after the request; it goes during the next step.
    EXPECT_NE(scene->Find("Forest"), nullptr);
    Step();
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(scene->Find("Forest"), nullptr);
    EXPECT_FALSE(m.IsLevelLoaded());
    EXPECT_EQ(m.ScenesHistory(), (std::vector<std::string>{"Forest"}));  // history outlives the scene

    LogCapture log;
    // A second unload finds no such scene. It warns, and the callback, already used, is not called
    // again.
    m.UnloadLevel("Forest");
    Step();
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene \"Forest\" is not loaded"));
}

TEST_F(LevelManagerTest, UnloadCurrentAndLoadSwapsTheLatestSceneInOneStep)
{
    LevelManager& m = MakeManager();
    m.LoadLevel(0);
    Step();
    // Loading adds to what is there, so Forest and Caves are both present and Caves is the latest.
    m.LoadLevel(2);
    Step();
    std::vector<std::string> seen;
    m.UnloadCurrentAndLoad(3)
        .OnUnloaded([&] { seen.push_back("unloaded, Caves " + std::string(scene->Find("Caves") ? "there" : "gone")); })
        .OnLoaded([&] { seen.push_back("loaded, Swamp " + std::string(scene->Find("Swamp") ? "there" : "gone")); });
    Step();
    // The unload callback comes first and still finds Caves, so a handler can reach the old
    // scene's objects. By the end of the step they are gone.
    EXPECT_EQ(seen, (std::vector<std::string>{"unloaded, Caves there", "loaded, Swamp there"}));
    EXPECT_EQ(scene->Find("Caves"), nullptr);
    EXPECT_NE(scene->Find("Forest"), nullptr);  // only the latest scene goes
    EXPECT_EQ(m.LastScene(), "Swamp");

    // A fixed seed makes the pick the same on each run. The Swamp check depends on that pick being
    // some other level, since a reloaded Swamp would be found again.
    Random::InitState(3);
    m.UnloadCurrentAndLoadRandom();
    Step();
    EXPECT_EQ(scene->Find("Swamp"), nullptr);
    // Forest, Caves, Swamp and the random pick: unloading removed no entry.
    EXPECT_EQ(m.ScenesHistory().size(), 4u);
    EXPECT_NE(m.LastScene(), "Desert");
}

TEST_F(LevelManagerTest, ASceneThatCannotBeReadIsLoggedAndNeverFinishes)
{
    LevelManager& m = MakeManager();
    // Valid JSON with an unregistered component type, so this load fails while the objects are
    // built; Missing fails because it has no file.
    std::ofstream(scenes / "Broken.json") << R"({"objects":[{"name":"X","components":[{"type":"NoSuchType"}]}]})";
    int loaded = 0;
    LogCapture log;
    m.LoadLevel(std::string("Broken")).OnLoaded([&] { ++loaded; });
    m.LoadLevel(std::string("Missing"));
    // Both requests were made in the same frame. The first failure must not keep the second from
    // being handled and logged.
    Step(2);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene \"Broken\" cannot be loaded"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchType"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene \"Missing\" cannot be loaded"));
    EXPECT_FALSE(m.IsLevelLoaded());
    // A failed load is not entered in the history, so LastScene cannot name a scene that is not
    // there.
    EXPECT_TRUE(m.ScenesHistory().empty());
}
