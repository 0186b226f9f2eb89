/*
 * Checks that the character templates are registered, built from the right components and copied
 * correctly. The first two tests look at the registered templates themselves and need no flow
 * objects. The last one loads the shipped data, spawns copies and checks that their references
 * stay within their own object tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "CharacterFixture.h"
#include "battle/characters/CharacterAnimation.h"
#include "battle/characters/CharacterChest.h"
#include "battle/characters/CharacterDie.h"
#include "battle/characters/CharacterEnergy.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMove.h"
#include "battle/characters/SpriteSkeleton.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "util/StaticFunctions.h"

namespace {
class CharacterTemplatesTest : public CharacterTest {};

// Brings the hash into the form the kinds store, without dashes and in lower case: "AB-CD" would
// become "abcd".
std::string PlainMd5(const char* aText)
{
    std::string hex = StaticFunctions::md5(aText);
    // std::remove only shifts the kept characters forward; erase then cuts off the leftover tail.
    hex.erase(std::remove(hex.begin(), hex.end(), '-'), hex.end());
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return hex;
}

// The game components on the root, in order.
std::vector<std::string> ComponentNames(const SceneObject& aObject)
{
    std::vector<std::string> names;
    // Index 0 is passed over; the lists expected below begin with CharacterMaster at index 1.
    for (int i = 1; i < aObject.ComponentCount(); ++i) names.push_back(aObject.ComponentAt(i)->componentType()->name);
    return names;
}
} // namespace

TEST_F(CharacterTemplatesTest, EveryKindIsRegisteredUnderTheMd5OfItsPath)
{
    // Adding or removing a kind means changing this count.
    ASSERT_EQ(CharacterTemplates::Kinds().size(), 7u);
    for (const auto& kind : CharacterTemplates::Kinds()) {
        // The id is derived from the path, so renaming a path also requires a new id in the table.
        EXPECT_EQ(PlainMd5(kind.path), kind.guid) << kind.path;
        EXPECT_EQ(Resources::PathOfGuid(kind.guid), kind.path);
        EXPECT_NE(Resources::Load(kind.path), nullptr) << kind.path;
    }
}

TEST_F(CharacterTemplatesTest, TheHeroAndTheEnemiesCarryTheirOwnComponentsInSubscriptionOrder)
{
    const SceneObject* hero = Resources::Load(CharacterTemplates::HERO_PATH);
    const SceneObject* orc = Resources::Load("Battle/Enemies/Orc");
    ASSERT_TRUE(hero && orc);
    // The order is part of the check: components hear the hub's events in the order they
    // subscribed, so moving one can change which reaction comes first.
    EXPECT_EQ(ComponentNames(*hero), (std::vector<std::string>{"CharacterMaster", "CharacterHealth", "CharacterEnergy",
                                                               "CharacterAnimation", "CharacterDie",
                                                               "CharacterAttack", "CharacterWeapon", "CharacterArsenal"}));
    EXPECT_EQ(ComponentNames(*orc), (std::vector<std::string>{"CharacterMaster", "CharacterHealth", "CharacterMove",
                                                              "CharacterAnimation", "CharacterDie", "CharacterChest",
                                                              "CharacterAttackAI", "CharacterMoney"}));
}

TEST_F(CharacterTemplatesTest, ACopyPointsAtItsOwnModelBarsAndRayAndFindsItsKindInTheShippedContent)
{
    AssetRegistry::LoadDirectory(FB_SOURCE_DIR "/content/data");
    MakeFlow();
    CharacterMaster& hero = SpawnHero();
    CharacterMaster& wraith = Spawn("Battle/Enemies/Wraith");
    ASSERT_NE(hero.data, nullptr);
    EXPECT_TRUE(hero.data->isPlayer);
    EXPECT_EQ(wraith.data, AssetRegistry::Find<CharacterData>("EnemyWraith"));

    // Climbs from the part through its parents until it meets the owner. A reference still
    // pointing into the template would climb a different tree and give false, and so does a null
    // part.
    auto inside = [](const Component* aPart, const CharacterMaster& aOwner) {
        for (const SceneObject* o = aPart ? &aPart->gameObject() : nullptr; o; o = o->parent())
            if (o == &aOwner.gameObject()) return true;
        return false;
    };
    EXPECT_TRUE(inside(hero.model.Get(), hero));
    EXPECT_TRUE(inside(hero.GetComponent<CharacterHealth>()->progressBar.Get(), hero));
    EXPECT_TRUE(inside(hero.GetComponent<CharacterEnergy>()->progressBar.Get(), hero));
    EXPECT_TRUE(inside(wraith.model.Get(), wraith));
    EXPECT_TRUE(inside(wraith.GetComponent<CharacterMove>()->raycastPoint.Get(), wraith));
    EXPECT_TRUE(inside(wraith.GetComponent<CharacterAnimation>()->skeleton(), wraith));

    // The shipped numbers reach the copy: the wraith's health at level 2.
    wraith.CallEventSetLevel(2);
    // The expected value comes from ScaleByLevel itself, so this line pins the wraith's shipped
    // base health of 110 and not the growth formula. Changing that number in the content means
    // changing it here.
    EXPECT_EQ(wraith.GetComponent<CharacterHealth>()->Health(), CharacterData::ScaleByLevel(110, 2));
}
