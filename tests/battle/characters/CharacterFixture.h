/*
 * Sets up a small battle for character tests and records what a character announces. A test
 * creates its data assets first, then calls MakeFlow, then spawns characters and steps frames. The
 * order matters because MakeFlow reads the library pointer once, when it fills the settings'
 * references. HubLog turns a character's events into short text lines, so a test can compare their
 * order or count them.
 */
#pragma once
// The game's flow objects (bootstrapper, game manager, battle master, the data list) in a clean engine, and
// the shipped hero and enemy templates spawned into it against character data made in the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/characters/CharacterTemplates.h"
#include "core/Game.h"
#include "platform/ui/Canvas.h"
#include "core/GameManager.h"
#include "app/GameTypes.h"
#include "core/Settings.h"
#include "platform/DataAsset.h"
#include "platform/Instantiate.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "support/EngineFixture.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

class CharacterTest : public EngineTest {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        EngineTest::SetUp();
        // Each test gets its own store in memory, so nothing written through Prefs in one test
        // reaches the next.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        RegisterGameTypes();
        // The fixed seed gives each run the same sequence of random draws.
        Random::InitState(7);
    }

    // Weapons named W0..W{n-1}, in that order.
    WeaponLibrary& MakeLibrary(int aWeapons)
    {
        std::vector<std::pair<std::string, std::string>> docs;
        std::string list;
        for (int i = 0; i < aWeapons; ++i) {
            const std::string name = "W" + std::to_string(i);
            // The name goes into the JSON unescaped, which works because it is only a W and
            // digits.
            docs.push_back({name, R"({"type": "WeaponData", "title": ")" + name + R"(", "weaponSpriteReference": "weapons/weapon_01"})"});
            // The comma goes before each name but the first: three weapons give "W0", "W1", "W2"
            // with no trailing comma, which JSON does not allow.
            list += (i ? ", \"" : "\"") + name + "\"";
        }
        docs.push_back({"TestArsenal", R"({"type": "WeaponLibrary", "weapons": [)" + list + "]}"});
        AssetRegistry::LoadDocuments(docs);
        library = AssetRegistry::Find<WeaponLibrary>("TestArsenal");
        return *library;
    }

    CharacterData& MakeHeroData()
    {
        auto& d = AssetRegistry::Create<CharacterData>("Hero");
        d.isPlayer = true;
        d.baseHealth = 100;
        d.healthPerLevel = 5;
        d.baseEnergy = 3;
        d.energyUsageInterval = 0.5f;
        d.energyRestoreInterval = 1.5f;
        d.animations = {{"idle", "Idle"}, {"walk", "Walk"}, {"death", "Death"}};
        return d;
    }
    // Speed 120 over an animation speed of 60 gives a walk played at 2, which HubLog writes as
    // "speed 200".
    CharacterData& MakeSlimeData()
    {
        auto& d = AssetRegistry::Create<CharacterData>("EnemySlime");
        d.baseSpeed = 120;
        d.defaultAnimationSpeed = 60;
        d.baseHealth = 20;
        d.chestDropChance = 1;
        d.animations = {{"idle", "Idle"}, {"walk", "Walk"}, {"attack", "Attack"}, {"death", "Death"}};
        return d;
    }

    // The flow objects; call after the data assets exist, before spawning. aCanvas is the game's UI canvas.
    void MakeFlow(Canvas* aCanvas = nullptr)
    {
        // The tree is assembled outside the scene and added at the end, when the settings have
        // their references and the game its canvas.
        auto root = SceneObject::CreateDormant("Game");
        std::vector<DataAsset*> refs;
        // Without a MakeLibrary call the pointer is null and the list stays empty, so tests that
        // need no weapons can skip it.
        if (library) refs.push_back(library);
        root->AddComponent<Settings>()._references = refs;
        root->AddComponent<Game>().canvas = Ref<Canvas>(aCanvas);
        auto managerObject = SceneObject::CreateDormant("GameManager");
        manager = &managerObject->AddComponent<GameManager>();
        auto battle = SceneObject::CreateDormant("Battle");
        battleMaster = &battle->AddComponent<BattleMaster>();
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battle));
        game = scene->AddRoot(std::move(root)).GetComponent<Game>();
    }

    // Compares the text of the paths, not their addresses, and throws on an unknown path so that a
    // typo ends the test. The result refers into the list of kinds, so that list must outlive the
    // call.
    static const CharacterTemplates::Kind& Kind(const char* aPath)
    {
        for (const auto& k : CharacterTemplates::Kinds())
            if (std::string(k.path) == aPath) return k;
        throw std::runtime_error("no kind");
    }

    // A copy of the template, as the game makes characters.
    CharacterMaster& Spawn(const char* aPath, Vector3 aPosition = Vector3::zero)
    {
        // The fixture owns each template until the test ends; every spawn builds and keeps another
        // one.
        prototypes.push_back(CharacterTemplates::Build(Kind(aPath)));
        SceneObject& copy = Instantiate(*prototypes.back());
        copy.transform().SetPosition(aPosition);
        return *copy.GetComponent<CharacterMaster>();
    }
    CharacterMaster& SpawnHero(Vector3 aPosition = Vector3::zero) { return Spawn(CharacterTemplates::HERO_PATH, aPosition); }
    CharacterMaster& SpawnSlime(Vector3 aPosition = Vector3::zero) { return Spawn("Battle/Enemies/Slime", aPosition); }

    GameControlPanelController* Panel() const { return game->menu().Get<GameControlPanelController>(); }
    // Rounds to the nearest whole frame: 0.35 s is 21 frames. Without the added half, a quotient
    // just below 21 would be cut to 20.
    void Seconds(float aSeconds) { Step(static_cast<int>(aSeconds / FRAME + 0.5f), FRAME); }

    // These four pointers own nothing. The library is null until MakeLibrary runs, the others
    // until MakeFlow does, and Panel needs the game.
    WeaponLibrary* library = nullptr;
    GameManager* manager = nullptr;
    BattleMaster* battleMaster = nullptr;
    Game* game = nullptr;
    std::vector<std::unique_ptr<SceneObject>> prototypes;
};

// Every event of a hub, written as it is raised.
struct HubLog {
    std::vector<std::string> lines;
    // The handlers capture this log's address, so it must not be moved or copied while connected.
    // Called after spawning, it hears an event after the character's own components, so lines they
    // cause come before the event's own line.
    void Watch(CharacterMaster& aMaster)
    {
        listening += aMaster.EventPlayAnimation.Connect([this](const std::string& aName, bool aLoop) { lines.push_back("play " + aName + (aLoop ? " loop" : " once")); });
        listening += aMaster.EventAddAnimation.Connect([this](const std::string& aName, int aTrack, bool) { lines.push_back("add " + aName + " " + std::to_string(aTrack)); });
        listening += aMaster.EventRemoveAnimation.Connect([this](int aTrack) { lines.push_back("remove " + std::to_string(aTrack)); });
        // Hundredths, cut to a whole number, keep the text free of decimals: 1.5 becomes "speed
        // 150".
        listening += aMaster.EventUpdateAnimationSpeed.Connect([this](float aSpeed) { lines.push_back("speed " + std::to_string(static_cast<int>(aSpeed * 100))); });
        listening += aMaster.EventAnimationEvent.Connect([this](const std::string& aName) { lines.push_back("event " + aName); });
        listening += aMaster.EventAttack.Connect([this](SceneObject* aTarget) { lines.push_back("attack " + (aTarget ? aTarget->GetName() : std::string("none"))); });
        listening += aMaster.EventDie.Connect([this] { lines.push_back("die"); });
        listening += aMaster.EventResurrect.Connect([this] { lines.push_back("resurrect"); });
        listening += aMaster.EventStartAttack.Connect([this] { lines.push_back("start attack"); });
        listening += aMaster.EventStopAttack.Connect([this] { lines.push_back("stop attack"); });
        listening += aMaster.EventOutOfEnergy.Connect([this] { lines.push_back("out of energy"); });
    }
    // Only whole lines match: "play death" does not count "play death once".
    int Count(const std::string& aLine) const
    {
        int n = 0;
        for (const auto& l : lines) n += l == aLine;
        return n;
    }
    std::string Joined() const
    {
        std::string s;
        for (const auto& l : lines) s += (s.empty() ? "" : ", ") + l;
        return s;
    }
    // Declared after the lines, so it is destroyed before them.
    Subscriptions listening;
};
