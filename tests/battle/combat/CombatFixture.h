#pragma once
// The character flow with an object pool and the shipped control panel in the scene, a hero holding a
// test weapon and slimes on screen in the battle's enemy list.
#include <string>
#include <vector>

#include "../characters/CharacterFixture.h"
#include "battle/WeaponData.h"
#include "battle/combat/CombatTemplates.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "pools/AsyncPooler.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelTemplate.h"

class CombatTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        MakeLibrary(3);
        library->bulletReference = AssetReference{CombatTemplates::BULLET_GUID};
        for (int i = 0; i < 3; ++i) {
            WeaponData& w = *library->weapons[static_cast<std::size_t>(i)];
            w.damage = 10 * (i + 1);
            w.bulletSpeed = 1200;
            w.defaultAttackSpeed = 0.5f;
            w.maxAttackSpeed = 0.2f;
            w.shootPointOffset = Vector2(50, 0);
        }
        library->weapons[1]->oneHandWeapon = true;
        library->weapons[1]->weaponSpriteReference = "weapons/weapon_02";
        MakeHeroData();
        MakeSlimeData().baseHealth = 1000;
    }

    // The pool and the panel must be in the scene before the flow, which finds them there: the panel under
    // the game's UI canvas, as the main scene has it.
    void MakeCombatFlow()
    {
        pooler = &SceneObject::Create("AsyncPooler").AddComponent<AsyncPooler>();
        SceneObject& canvas = SceneObject::CreateUI("Canvas");
        Canvas& ui = canvas.AddComponent<Canvas>();
        GameControlPanelTemplate::Register();
        if (const SceneObject* panel = Resources::Load(GameControlPanelTemplate::PATH)) Instantiate(*panel, &canvas);
        MakeFlow(&ui);
    }

    CharacterMaster& Enemy(Vector3 aPosition)
    {
        CharacterMaster& slime = SpawnSlime(aPosition);
        slime.CallEventSetLevel(1);
        listening += slime.EventDamage.Connect([this, name = std::to_string(battleMaster->Enemies().size())](int aValue) {
            hits.push_back(name + ":" + std::to_string(aValue));
        });
        battleMaster->Enemies().push_back(Ref<CharacterMaster>(&slime));
        return slime;
    }

    AttackButton* Button() const { return Panel() ? Panel()->GetAttackButton() : nullptr; }
    std::string Hits() const
    {
        std::string s;
        for (const auto& h : hits) s += (s.empty() ? "" : " ") + h;
        return s;
    }

    AsyncPooler* pooler = nullptr;
    // "index:damage" per blow an enemy took, index in the battle's enemy list.
    std::vector<std::string> hits;
    Subscriptions listening;
};
