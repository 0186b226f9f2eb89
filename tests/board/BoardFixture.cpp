/*
 * Builds a playable board in code from JSON documents made on the spot, so that tests do not
 * depend on the shipped scene. SetUp only prepares the sprite root and an in-memory store;
 * LoadContent then registers the assets, keeps pointers to them and calls BuildScene, which
 * creates the objects and registers the services they look up. Restart runs BuildScene again on
 * the same assets and store. The remaining helpers place items and read the board back, while
 * board events are recorded as text in the order they are raised.
 */
#include "board/BoardFixture.h"

#include "platform/ui/PointerInput.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/BoardTemplates.h"
#include "board/ItemSpawner.h"
#include "board/MergeBoardSave.h"
#include "board/MergeBoardUnlockNearItems.h"
#include "board/MergeMasterContainer.h"
#include "board/MergeMasterEmptyCell.h"
#include "board/MergeMasterMerge.h"
#include "board/MergeMasterPlayer.h"
#include "board/MergeMasterRecycleCell.h"
#include "board/MergeMasterSwapDirect.h"
#include "board/MergeMasterSwapPush.h"
#include "board/PlayerCell.h"
#include "board/RecycleCell.h"
#include "app/GameTypes.h"
#include "persistence/SaveableTimer.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayout.h"
#include "platform/Text.h"

// Builds no scene: a test calls LoadContent itself, and may put another prefs store in place
// before that.
void BoardTest::SetUp()
{
    TweenTest::SetUp();
    Sprites::SetContentRoot(FB_SOURCE_DIR "/content");
    Prefs::Use(std::make_unique<MemoryPrefsStore>());
}

void BoardTest::TearDown()
{
    // The injector holds the address of services, a member of this fixture, so it is cleared
    // before the fixture goes away.
    KeshInject::SetInjector(nullptr);
    boardEvents.clear();
    TweenTest::TearDown();
}

void BoardTest::LoadContent(const std::string& aSwap)
{
    RegisterGameTypes();
    std::vector<std::pair<std::string, std::string>> docs;
    std::string weaponList;
    std::string levels;
    // Indexed by level minus one: level 3 costs prices[2], which is 780.
    const int prices[] = {100, 280, 780, 2200, 6100, 17000};
    for (int i = 1; i <= 6; ++i) {
        const std::string name = Format("Weapon_{0}", i);
        // The zero before the number is fixed text, so the sprite names come out right for
        // one-digit levels only: level 2 gives weapons/weapon_02.
        docs.push_back({name, Format(R"({"type": "WeaponData", "title": "W{0}", "weaponSpriteReference": "weapons/weapon_0{0}"})", i)});
        weaponList += (i > 1 ? ", \"" : "\"") + name + "\"";
        // The first slot is the separator, empty for level 1, and the bare brace after it opens
        // the JSON object. Level 2 appends a comma and an object with weaponData Weapon_2,
        // generatePrice 280 and title W2.
        levels += Format(R"({0}{"weaponData": "{1}", "generatePrice": {2}, "sprite": "weapons/weapon_0{3}", "_title": "W{3}"})",
                         i > 1 ? ", " : "", name, prices[i - 1], i);
    }
    docs.push_back({"WeaponLibrary", R"({"type": "WeaponLibrary", "weapons": [)" + weaponList + "]}"});
    docs.push_back({"Weapons", R"({"type": "ItemChain", "id": "weapon", "_title": "Weapons", "items": [)" + levels + "]}"});
    docs.push_back({"Crates", R"({"type": "ItemChain", "id": "crate", "_title": "Crates", "isContainer": true, "activateLevel": 1,
        "spawnChains": ["Weapons"], "chainChanceCaster": "Any", "levelChanceCaster": "AnyLevel",
        "initialChargeCount": 2, "chargeCountCaster": "PlusOne", "initialCooldown": 60, "cooldownCaster": "MinusTen",
        "items": [{"sprite": "items/crate_01", "_title": "C1", "generatePrice": 300},
                  {"sprite": "items/crate_02", "_title": "C2", "generatePrice": 900}]})"});
    // This chain has no items of its own; it draws from Weapons through the same two casters as
    // the crates.
    docs.push_back({"Shop", R"({"type": "ItemChain", "id": "weapon_shop", "_title": "Shop", "activateLevel": 1,
        "spawnChains": ["Weapons"], "chainChanceCaster": "Any", "levelChanceCaster": "AnyLevel", "items": []})"});
    docs.push_back({"Any", R"({"type": "RandomChain"})"});
    docs.push_back({"AnyLevel", R"({"type": "RandomItemLevel"})"});
    docs.push_back({"PlusOne", R"({"type": "ContainerChargeSimpleIncrease", "increaseByLevel": 1})"});
    docs.push_back({"MinusTen", R"({"type": "ContainerCooldownSimpleDecrease", "decreaseByLevel": 10})"});
    docs.push_back({"Library", R"({"type": "ItemLibrary", "_itemTemplate": "board-item", "mergeSoundName": "merge",
        "chains": ["Weapons", "Crates", "Shop"]})"});
    // The shipped theme, so the board moves and shows its states as the game does.
    for (const auto& entry : std::filesystem::directory_iterator(FB_SOURCE_DIR "/content/data/board/theme")) {
        // Each theme file becomes a document named after its file name without the extension,
        // which is how other documents and the BoardTheme lookup below refer to it. The directory
        // order does not matter, since nothing is resolved until the single load.
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        docs.push_back({entry.path().stem().string(), text.str()});
    }
    // aSwap is pasted into the JSON as it is, so it must be a plain word that the swapType setting
    // knows.
    docs.push_back({"Tuning", R"({"type": "GameSettings", "swapType": ")" + aSwap + R"(", "firstChainId": "weapon",
        "activeVisualTheme": "BoardTheme",
        "buySoundName": "buy", "chestSoundName": "chest"})"});
    docs.push_back({"Money", R"({"type": "IntVariable", "initialValue": 1000})"});
    docs.push_back({"Energy", R"({"type": "IntVariable", "initialValue": 5})"});
    docs.push_back({"Grid", R"({"type": "BoardGenerateData", "cellTemplates": ["board-cell-light", "board-cell-dark"],
        "boardSize": [5, 5], "borderOffset": [20, 20]})"});
    // All documents go in with one call because they name each other in both directions: Crates,
    // for example, refers to PlusOne, which is added after it.
    AssetRegistry::LoadDocuments(docs);
    weapons = AssetRegistry::Find<ItemChain>("Weapons");
    crates = AssetRegistry::Find<ItemChain>("Crates");
    shop = AssetRegistry::Find<ItemChain>("Shop");
    library = AssetRegistry::Find<ItemLibrary>("Library");
    weaponLibrary = AssetRegistry::Find<WeaponLibrary>("WeaponLibrary");
    settings = AssetRegistry::Find<GameSettings>("Tuning");
    theme = AssetRegistry::Find<VisualTheme>("BoardTheme");
    money = AssetRegistry::Find<IntVariable>("Money");
    energy = AssetRegistry::Find<IntVariable>("Energy");
    // A missing document is reported here, and the assertion returns before BuildScene would hand
    // a null pointer to the scene.
    ASSERT_TRUE(weapons && crates && shop && library && weaponLibrary && settings && theme && money && energy);
    BuildScene();
}

// Needs the asset pointers from LoadContent and an active scene. Each service is registered right
// after it is created, so that what is built later can find it. The prepare-level event is not
// raised here; a test that wants the first item or the saved board calls it afterwards.
void BoardTest::BuildScene()
{
    KeshInject::SetInjector(&services);
    SceneObject& game = SceneObject::Create("Game");
    Settings& registry = game.AddComponent<Settings>();
    registry._references = {settings, library, weaponLibrary};
    // Called by hand after _references is filled, so that this call sees all three assets.
    registry.Awake();
    game.AddComponent<SaveableTimer>();
    SceneObject& managerObject = SceneObject::Create("GameManager", &game);
    GameManager& manager = managerObject.AddComponent<GameManager>();
    manager.money = money;
    manager.energy = energy;
    // The money handler belongs to the economy; here the requested change is applied at once.
    listening += manager.EventMoneyChange.Connect(&manager, [this](int aDelta) {
        // The Ref is assigned only after this connection is made and empties when the manager is
        // destroyed, hence the check.
        if (GameManager* gm = gameManager.Get()) gm->AddMoney(aDelta);
    });
    gameManager = &manager;
    services.RegisterSingleton<GameManager>(manager);

    battle = &SceneObject::Create("Battle").AddComponent<BattleMaster>();
    services.RegisterSingleton<BattleMaster>(*battle);

    Canvas& canvas = MakeCanvas("BoardCanvas");
    canvas.gameObject().AddComponent<GraphicRaycaster>();
    // The outer size leaves the 20-unit border of the Grid document around the cells: 750 + 2 * 20
    // = 790.
    SceneObject& boardObject = MakeUI("Board", canvas.gameObject(), {790, 790});
    Rt(boardObject).SetAnchoredPosition({0, -500});
    MergeBoard& mergeBoard = boardObject.AddComponent<MergeBoard>();
    board = &mergeBoard;
    services.RegisterSingleton<MergeBoard>(mergeBoard);
    SceneObject& cells = MakeUI("Cells", boardObject, {750, 750});
    MergeBoardGenerator& generator = boardObject.AddComponent<MergeBoardGenerator>();
    generator._boardGenerateData = AssetRegistry::Find<BoardGenerateData>("Grid");
    generator.cellsContainer = &Rt(cells);
    // The generator is needed once. CollectCells has to follow it, because the cells exist only
    // after GenerateBoard.
    generator.GenerateBoard();
    Destroy(generator);
    mergeBoard.CollectCells();
    boardObject.AddComponent<MergeBoardSave>();
    boardObject.AddComponent<MergeBoardUnlockNearItems>();

    SceneObject& recycle = MakeUI("RecycleCell", canvas.gameObject(), {150, 150});
    // Taking positions as centres, the board's top edge is at -500 + 395 = -105 and this cell ends
    // at -20 - 75 = -95, so the two do not overlap and a drop hits one or the other.
    Rt(recycle).SetAnchoredPosition({320, -20});
    recycle.AddComponent<Image>();
    recycle.AddComponent<RecycleCell>();
    recycleCell = &recycle;
    SceneObject& player = MakeUI("PlayerCell", canvas.gameObject(), {150, 150});
    Rt(player).SetAnchoredPosition({-320, -20});
    player.AddComponent<Image>();
    player.AddComponent<PlayerCell>();
    playerCell = &player;

    SceneObject& masterObject = SceneObject::Create("MergeMaster");
    master = &masterObject.AddComponent<MergeMaster>();
    services.RegisterSingleton<MergeMaster>(*master);
    masterObject.AddComponent<MergeMasterMerge>();
    // Both swap handlers are added whichever one aSwap names; the choice is left to the handlers
    // and the settings.
    masterObject.AddComponent<MergeMasterSwapDirect>();
    masterObject.AddComponent<MergeMasterSwapPush>();
    masterObject.AddComponent<MergeMasterRecycleCell>();
    masterObject.AddComponent<MergeMasterPlayer>();
    masterObject.AddComponent<MergeMasterEmptyCell>();
    masterObject.AddComponent<MergeMasterContainer>();

    listening += mergeBoard.EventItemSpawned.Connect(&mergeBoard, [this] { boardEvents.push_back("spawned"); });
    // Records the cell and the id of the merged item, such as "merged Cell 1x1 weapon_3", so a
    // test can compare the whole sequence of events.
    listening += mergeBoard.EventItemMerged.Connect(&mergeBoard, [this](Cell& aCell) {
        const Item* item = aCell.item();
        boardEvents.push_back("merged " + aCell.gameObject().GetName() + " " + (item ? item->id() : std::string("none")));
    });
    listening += mergeBoard.EventItemRemoved.Connect(&mergeBoard, [this] { boardEvents.push_back("removed"); });
    listening += mergeBoard.EventBoardChanged.Connect(&mergeBoard, [this] { boardEvents.push_back("changed"); });
    // Lays the canvases out now, so that cell positions can be used for pointer input before a
    // frame has run.
    Canvas::ForceUpdateCanvases();
}

void BoardTest::Restart()
{
    // Pausing makes the board save itself, so it must come before the old scene is dropped;
    // without it the new scene would see only what was saved earlier.
    scene->SetPaused(true);
    scene.reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    Tweens::Attach(*scene);
    boardEvents.clear();
    BuildScene();
}

// Returns a reference, so a position off the board throws and fails the test instead of giving
// null.
Cell& BoardTest::CellAt(int aX, int aY) const
{
    for (const Ref<Cell>& cell : board->cells())
        if (cell && cell->position == Vector2Int(aX, aY)) return *cell.Get();
    throw std::runtime_error(Format("no cell at {0}, {1}", aX, aY));
}

// Levels count from 1. An unknown chain gives null, while a position off the board throws from
// CellAt.
Item* BoardTest::Spawn(int aX, int aY, int aLevel, ItemState aState, const std::string& aChain)
{
    ItemChain* chain = library->GetChain(aChain);
    if (!chain) return nullptr;
    return ItemSpawner::Create(CellAt(aX, aY).gameObject(), ItemLink(chain, aLevel), aState);
}

std::string BoardTest::Board() const
{
    std::string s;
    for (const Ref<Cell>& cell : board->cells()) {
        // The separator goes before each cell but the first, and column 0 starts a new row. This
        // relies on cells() being in row order; an empty row reads ". . . . .".
        if (!s.empty()) s += cell->position.x == 0 ? "|" : " ";
        const Item* item = cell->item();
        s += item ? item->id() : ".";
    }
    return s;
}

Vector2 BoardTest::ReferencePointOf(const SceneObject& aObject) { return PointerInput::ReferencePointOf(aObject); }
