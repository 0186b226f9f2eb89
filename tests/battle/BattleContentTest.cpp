/*
 * Loads the shipped main scene and checks the battle content against the rules the battle relies
 * on: the settings and starting balances, the make-up of every stage, and the data, sprites and
 * sounds of each enemy kind. The fixture loads the scene before each test, which registers the
 * assets the tests then look up and gives the folder for their file checks. Stages and assets are
 * tied together by the kind name in each group's comment field, so that text has to match the list
 * of kinds below.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "battle/BattleData.h"
#include "battle/CharacterData.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "app/GameTypes.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/ShippedScene.h"

namespace fs = std::filesystem;

namespace {
// Spelled in lower case as in the stages' comment fields and the sprite file names; a kind used by
// a stage but absent here fails the stage test.
const char* const ENEMY_KINDS[] = {"slime", "goblin", "skeleton", "orc", "wraith", "golem"};

std::string Capitalized(std::string aText)
{
    // The cast to unsigned char matters because toupper is undefined for negative char values. An
    // empty text is returned as it is.
    if (!aText.empty()) aText[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(aText[0])));
    return aText;
}

class BattleContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the load works on the scene inherited from EngineTest.
        EngineTest::SetUp();
        content = LoadShippedScene(*scene);
    }
    // Takes a path under sprites without its extension, folders included.
    bool SpriteExists(const std::string& aPath) const { return fs::exists(content + "/sprites/" + aPath + ".svg"); }

    std::string content;
};
} // namespace

TEST_F(BattleContentTest, TheMainSceneListsTheTuningAndBattleDataAndHoldsMoneyAndEnergy)
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->swapType, SwapType::Direct);
    EXPECT_EQ(settings->stateAfterUnlock, ItemState::Frozen);
    EXPECT_FALSE(settings->buySoundName.empty());
    EXPECT_TRUE(fs::exists(content + "/audio/" + settings->buySoundName + ".wav"));
    EXPECT_TRUE(fs::exists(content + "/audio/" + settings->chestSoundName + ".wav"));
    ASSERT_NE(Settings::GetReference<BattleData>(), nullptr);

    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->money, nullptr);
    ASSERT_NE(manager->energy, nullptr);
    EXPECT_EQ(manager->money->name(), "Money");
    EXPECT_GE(manager->money->Value(), 100);
    EXPECT_EQ(manager->energy->name(), "Energy");
    EXPECT_EQ(manager->energy->Value(), 1);
}

TEST_F(BattleContentTest, EveryStageHasRoomsOfSpawnableGroupsOfKnownEnemyKinds)
{
    const BattleData* battle = Settings::GetReference<BattleData>();
    ASSERT_NE(battle, nullptr);
    // GetStage counts from 1, so the loop below runs up to and including StageCount.
    ASSERT_GE(battle->StageCount(), 10);
    EXPECT_TRUE(SpriteExists(battle->defaultRoomIcon)) << battle->defaultRoomIcon;
    const std::set<std::string> kinds(std::begin(ENEMY_KINDS), std::end(ENEMY_KINDS));
    for (int n = 1; n <= battle->StageCount(); ++n) {
        const StageData* stage = battle->GetStage(n);
        ASSERT_NE(stage, nullptr);
        const std::string where = stage->name();
        EXPECT_GT(stage->chestReward, 0) << where;
        // An ASSERT ends the whole test, leaving later stages unchecked, while a failed EXPECT
        // lets the loop go on.
        ASSERT_FALSE(stage->idleEnemies.empty()) << where;
        for (const auto& idle : stage->idleEnemies) {
            EXPECT_GT(idle.chance, 0) << where;
            EXPECT_GE(idle.enemyLevel, 1) << where;
            EXPECT_TRUE(kinds.count(idle.comment)) << where << ": " << idle.comment;
        }
        EXPECT_GE(stage->battleEnemies.size(), 3u) << where;
        for (const auto& room : stage->battleEnemies) {
            // A room without a group would never complete.
            ASSERT_FALSE(room.enemies.empty()) << where;
            // A room may leave its icon empty; checking it anyway would look for a file named just
            // ".svg".
            if (!room.roomIcon.empty()) {
                EXPECT_TRUE(SpriteExists(room.roomIcon)) << where << ": " << room.roomIcon;
            }
            for (const auto& group : room.enemies) {
                EXPECT_GE(group.count, 1) << where;
                EXPECT_GE(group.enemyLevel, 1) << where;
                EXPECT_GE(group.delay, 0.0f) << where;
                // x is the low end of the interval and y the high end; equal ends are allowed,
                // zero is not.
                EXPECT_GT(group.interval.x, 0.0f) << where;
                EXPECT_LE(group.interval.x, group.interval.y) << where;
                EXPECT_TRUE(kinds.count(group.comment)) << where << ": " << group.comment;
            }
        }
    }
}

TEST_F(BattleContentTest, EachEnemyKindHasItsDataAndSpriteAndStagesGetTougher)
{
    for (const char* kind : ENEMY_KINDS) {
        // "slime" becomes "EnemySlime", the name the asset is registered under.
        const auto* data = AssetRegistry::Find<CharacterData>("Enemy" + Capitalized(kind));
        ASSERT_NE(data, nullptr) << kind;
        EXPECT_FALSE(data->isPlayer) << kind;
        EXPECT_GT(data->baseSpeed, 0.0f) << kind;
        EXPECT_GT(data->baseHealth, 0) << kind;
        EXPECT_GT(data->baseDamage, 0) << kind;
        EXPECT_GT(data->baseRewardAmount, 0) << kind;
        for (const char* animation : {"idle", "walk", "attack", "death"})
            EXPECT_TRUE(data->GetSkeletonAnimationName(animation).has_value()) << kind << " " << animation;
        EXPECT_TRUE(fs::exists(content + "/sprites/battle/enemy_" + kind + ".svg")) << kind;
        for (const std::string* sound : {&data->hitSound, &data->dieSound, &data->attackSound})
            EXPECT_TRUE(fs::exists(content + "/audio/" + *sound + ".wav")) << kind << " " << *sound;
    }
    const auto* hero = AssetRegistry::Find<CharacterData>("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->isPlayer);
    // Unlike the enemies, the hero is not required to have an attack animation.
    for (const char* animation : {"idle", "walk", "death"})
        EXPECT_TRUE(hero->GetSkeletonAnimationName(animation).has_value()) << animation;

    // The enemies of every stage together hold more health than those of the stage before.
    const BattleData* battle = Settings::GetReference<BattleData>();
    // Starting from zero makes the first stage need some health too.
    long long previous = 0;
    for (int n = 1; n <= battle->StageCount(); ++n) {
        long long total = 0;
        for (const auto& room : battle->GetStage(n)->battleEnemies)
            for (const auto& group : room.enemies) {
                const auto* data = AssetRegistry::Find<CharacterData>("Enemy" + Capitalized(group.comment));
                ASSERT_NE(data, nullptr);
                // Widening the count first keeps the product in 64 bits. Three enemies of 20
                // health and two of 50 would add 160.
                total += static_cast<long long>(group.count) * data->GetHealth(group.enemyLevel);
            }
        // The comparison is strict, so a stage that only equals the one before fails.
        EXPECT_GT(total, previous) << "stage " << n;
        previous = total;
    }
}
