/*
 * Checks that saveable assets put their fields in the prefs store under the asset's name, an
 * underscore and the field's name, and take them back when an asset of that name is registered.
 * The tests read and write the store directly through Prefs::Store(), so they pin the stored text
 * as well as the values in memory. The last test runs the timer service as a scene component, with
 * time moved by hand.
 */
#include <gtest/gtest.h>

#include "persistence/IntVariable.h"
#include "persistence/SaveableTimer.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/WallClock.h"
#include "support/EngineFixture.h"

namespace {
enum class Mood { Calm, Angry };
}
// The items follow the order of the enumerators, Calm 0 and Angry 1, and count has to match them.
// The name itself is what gets stored, so a renamed item no longer matches values saved before.
template <>
struct EnumNames<Mood> {
    static constexpr const char* items[] = {"Calm", "Angry"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

namespace {
struct Everything : SaveableScriptable {
    std::string text = "t";
    int count = 1;
    float ratio = 0.5f;
    bool flag = true;
    Vector3 where{1, 2, 3};
    Color tint{1, 0.5f, 0, 1};
    Mood mood = Mood::Calm;
    std::vector<int> spawnCount{0, 3, 1};
    std::vector<float> weights{0.5f, 2};
    void DeclareFields(Fields& f) override
    {
        f.Saved("text", text).Saved("count", count).Saved("ratio", ratio).Saved("flag", flag).Saved("where", where);
        f.Saved("tint", tint).Saved("mood", mood).Saved("spawnCount", spawnCount).Saved("weights", weights);
    }
    // Leaves ratio, where, tint and weights at their defaults, so a single Save() shows both
    // changed and untouched fields in the store.
    void Change()
    {
        text = "hello";
        count = 9;
        flag = false;
        mood = Mood::Angry;
        spawnCount = {};
        Save();
    }
};
} // namespace

using SaveableAssets = EngineTest;

TEST_F(SaveableAssets, IntVariableStartsAtItsInitialValueSavesEveryWriteAndReloads)
{
    Subscriptions listening;
    auto* var = new IntVariable();
    var->initialValue = 100;
    AssetRegistry::Add(std::unique_ptr<DataAsset>(var), "Money");
    EXPECT_EQ(var->Value(), 100);
    int announced = 0;
    listening += var->OnValueChanged.Connect([&](int v) { announced = v; });
    var->SetValue(250);
    EXPECT_EQ(announced, 250);
    EXPECT_EQ(Prefs::Store().GetInt("Money_value", -1), 250);

    // The same asset loaded again (a restart) reads the saved value over its initial value.
    auto* again = new IntVariable();
    again->initialValue = 100;
    AssetRegistry::Add(std::unique_ptr<DataAsset>(again), "Money2");
    // This key is in the store before Add, so Money3 takes 42 over its 100, while Money2 has no
    // key and keeps 100.
    Prefs::Store().SetInt("Money3_value", 42);
    auto* third = new IntVariable();
    third->initialValue = 100;
    AssetRegistry::Add(std::unique_ptr<DataAsset>(third), "Money3");
    EXPECT_EQ(again->Value(), 100);
    EXPECT_EQ(third->Value(), 42);
}

TEST_F(SaveableAssets, EveryFieldFormatIsWrittenAndReadAsTheSaveRecordSays)
{
    auto& a = AssetRegistry::Create<Everything>("Box");
    a.Change();
    auto& s = Prefs::Store();
    EXPECT_EQ(s.GetString("Box_text", ""), "hello");
    EXPECT_EQ(s.GetInt("Box_count", 0), 9);
    // A bool is stored as an int; the default of -1 tells a stored false from a missing key.
    EXPECT_EQ(s.GetInt("Box_flag", -1), 0);
    EXPECT_EQ(s.GetString("Box_where", ""), "1 2 3");
    // Green is 0.5 * 255 = 127.5, rounded to 128, which is 80 in hex. Alpha is not part of the
    // text.
    EXPECT_EQ(s.GetString("Box_tint", ""), "FF8000");
    EXPECT_EQ(s.GetString("Box_mood", ""), "Angry");
    // The default "x" proves that an empty list is written as an empty string and not left out.
    EXPECT_EQ(s.GetString("Box_spawnCount", "x"), "");
    EXPECT_EQ(s.GetString("Box_weights", ""), "0.5 2");

    s.SetString("Box2_where", "4 5");        // too few parts: zero vector
    s.SetString("Box2_mood", "Furious");     // unknown name: unchanged
    s.SetString("Box2_spawnCount", "0 3 x"); // unparsable item: 0
    auto& b = AssetRegistry::Create<Everything>("Box2");
    EXPECT_EQ(b.where, Vector3::zero);
    EXPECT_EQ(b.mood, Mood::Calm);
    EXPECT_EQ(b.spawnCount, (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(b.text, "t");  // missing key keeps the value
}

TEST_F(SaveableAssets, TimerServiceRunsInTheSceneAndRelaysCompletions)
{
    Subscriptions listening;
    auto clock = std::make_unique<ManualWallClock>(WallClock::TicksOf(2026, 1, 1));
    // Use takes the clock over, so the raw pointer is fetched before the move.
    ManualWallClock* c = clock.get();
    WallClock::Use(std::move(clock));
    EXPECT_FALSE(SaveableTimer::Initialized());
    SceneObject::Create("timers").AddComponent<SaveableTimer>();
    EXPECT_TRUE(SaveableTimer::Initialized());
    std::vector<std::string> done;
    listening += SaveableTimer::OnComplete().Connect([&](const std::string& n) { done.push_back(n); });
    SaveableTimer::StartTimer("timer_crate_1", 10, true);
    c->AdvanceSeconds(35);
    Step();
    EXPECT_EQ(done.size(), 3u);
    EXPECT_TRUE(SaveableTimer::IsActiveTimer("timer_crate_1"));
    EXPECT_NE(Prefs::Store().GetString("timers", "").find("timer_crate_1"), std::string::npos);
}
