/*
 * Holds the shipped weapon data and the registered templates against each other, without running a
 * battle. The set-up loads the real content directory and picks out the weapon library. The tests
 * then read that library and the bullet and hero templates as they stand, with nothing
 * instantiated. A change to the data files can therefore fail these tests with no code changed.
 */
#include <gtest/gtest.h>

#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterTemplates.h"
#include "battle/combat/Bullet.h"
#include "battle/combat/CharacterAttack.h"
#include "battle/combat/CharacterWeapon.h"
#include "battle/combat/CombatTemplates.h"
#include "battle/combat/SpriteAttacher.h"
#include "core/GameApp.h"
#include "app/GameTypes.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "pools/PoolObject.h"
#include "support/EngineFixture.h"

namespace {
class CombatContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Preferences live in memory here, so a run neither reads nor alters stored ones.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        RegisterGameTypes();
        AssetRegistry::LoadDirectory(GameApp::DefaultContentDir() + "/data");
        library = AssetRegistry::FindFirstOfExactType<WeaponLibrary>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // library without checking it again.
        ASSERT_NE(library, nullptr);
    }
    const WeaponLibrary* library = nullptr;
};
} // namespace

TEST_F(CombatContentTest, TheBulletTemplateIsPooledAndTheLibraryNamesIt)
{
    EXPECT_EQ(library->bulletReference.guid, CombatTemplates::BULLET_GUID);
    const SceneObject* bullet = Resources::Load(CombatTemplates::BULLET_PATH);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NE(bullet->GetComponent<PoolObject>(), nullptr);
    EXPECT_NE(bullet->GetComponent<Bullet>(), nullptr);
    const SpriteRenderer* sprite = bullet->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->sprite, nullptr);
}

TEST_F(CombatContentTest, EveryWeaponShootsFasterWhenHeldAndEachLevelOutgunsTheOneBelow)
{
    ASSERT_EQ(library->weapons.size(), 12u);
    // From 0 the first weapon just needs a positive rate; each later one is measured against its
    // predecessor, so the library's order must be the order of strength.
    float lastPerSecond = 0;
    for (const WeaponData* w : library->weapons) {
        SCOPED_TRACE(w->name());
        EXPECT_GT(w->damage, 0);
        EXPECT_GT(w->bulletSpeed, 300.0f);  // world units are reference pixels
        EXPECT_GT(w->maxAttackSpeed, 0.0f);
        // Both speeds are seconds between shots, so the smaller number is the faster fire.
        EXPECT_LT(w->maxAttackSpeed, w->defaultAttackSpeed);
        EXPECT_TRUE(Sprites::Exists(w->weaponSpriteReference));
        // For example, 10 damage every 0.5 s is 20 per second, and the next weapon must then
        // exceed 24.
        const float perSecond = static_cast<float>(w->damage) / w->defaultAttackSpeed;
        EXPECT_GT(perSecond, lastPerSecond * 1.2f);
        lastPerSecond = perSecond;
    }
}

TEST_F(CombatContentTest, TheHeroHoldsItsWeaponInTheHandOfItsOwnRigAndStartsWithTheFirstWeapon)
{
    const SceneObject* hero = Resources::Load(CharacterTemplates::HERO_PATH);
    ASSERT_NE(hero, nullptr);
    const CharacterAttack* attack = hero->GetComponent<CharacterAttack>();
    const CharacterWeapon* weapon = hero->GetComponent<CharacterWeapon>();
    ASSERT_TRUE(attack && weapon);
    ASSERT_TRUE(attack->handTransform && attack->aimTarget);
    // The hand must belong to the template's own model, not to some other object.
    EXPECT_TRUE(attack->handTransform->IsChildOf(*hero->transform().Find("Model")));
    const SpriteAttacher* attacher = attack->handTransform->gameObject().GetComponent<SpriteAttacher>();
    ASSERT_NE(attacher, nullptr);
    EXPECT_NE(attacher->transform().Find(weapon->oneHandWeaponSlot), nullptr);
    EXPECT_NE(attacher->transform().Find(weapon->twoHandWeaponSlot), nullptr);
    // Compares pointers: the default has to be the library's own first asset, not an equal copy.
    EXPECT_EQ(weapon->defaultWeapon, library->weapons.front());
}
