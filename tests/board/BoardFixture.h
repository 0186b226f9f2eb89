#pragma once
// A live board built in code on an in-memory store: a 5 x 5 grid from the generator, the recycle and player
// cells beside it, the merge master with every drop handler, the game manager with money and energy, and
// a small catalogue (a six-level weapon chain with weapons, a crate container chain, the purchase chain) and
// the shipped visual theme.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "board/BoardGenerateData.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/ItemLibrary.h"
#include "board/MergeBoard.h"
#include "board/MergeBoardGenerator.h"
#include "board/MergeMaster.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "platform/PrefsStore.h"
#include "support/TweenFixture.h"

class BoardTest : public TweenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the catalogue (aSwap: "Direct" or "Push") and builds the scene on the current store.
    void LoadContent(const std::string& aSwap = "Direct");
    void BuildScene();
    // Tears the scene down and builds a new one on the same store and assets: a restart of the app.
    void Restart();

    Cell& CellAt(int aX, int aY) const;
    Item* Spawn(int aX, int aY, int aLevel, ItemState aState = ItemState::Active, const std::string& aChain = "weapon");
    int Money() const { return money->Value(); }
    // "weapon_2" per cell in cells order, "." for an empty cell, rows split by "|".
    std::string Board() const;
    // Centre of a cell (or any UI object) in reference units for pointer input.
    static Vector2 ReferencePointOf(const SceneObject& aObject);
    // Frames of 1/60 s, as the headless game steps.
    void Frames60(int aCount) { Step(aCount, 1.0f / 60.0f); }

    ItemChain* weapons = nullptr;
    ItemChain* crates = nullptr;
    ItemChain* shop = nullptr;
    ItemLibrary* library = nullptr;
    WeaponLibrary* weaponLibrary = nullptr;
    GameSettings* settings = nullptr;
    VisualTheme* theme = nullptr;
    IntVariable* money = nullptr;
    IntVariable* energy = nullptr;
    Subscriptions listening;
    Ref<MergeBoard> board;
    Ref<MergeMaster> master;
    Ref<GameManager> gameManager;
    Ref<BattleMaster> battle;  // no characters until a test adds them
    Ref<SceneObject> recycleCell;
    Ref<SceneObject> playerCell;
    std::vector<std::string> boardEvents;
    // The scene's services, registered as the game's bootstrapper would, before what uses them is built.
    KeshInjectContainer services;
};
