/*
 * Wires the scene's services together and sets the game going. Configure puts this component, the
 * canvas, the services found in the scene and a SharedData of its own into the container, then
 * builds the menu of screens. Start installs the timer owner check, subscribes to the remote
 * configuration and raises the start event. The first configuration update sets the advert pacing
 * and ends the subscription.
 */
#include "core/Game.h"

#include "audio/SoundManager.h"
#include "core/ADebug.h"
#include "battle/BattleMaster.h"
#include "board/MergeBoard.h"
#include "board/ItemCharges.h"
#include "board/MergeMaster.h"
#include "core/GameManager.h"
#include "economy/GameManagerMoney.h"
#include "core/LevelManager.h"
#include "core/SharedData.h"
#include "economy/ConsumableLibrary.h"
#include "persistence/SaveableTimer.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "pools/AsyncPooler.h"
#include "ui/ArsenalController.h"
#include "ui/BoardController.h"
#include "ui/DebriefingController.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameOverController.h"
#include "ui/InGameController.h"
#include "ui/LobbyController.h"
#include "ui/Menu.h"
#include "ui/SettingsController.h"
#include "ui/ShopController.h"
#include "ui/TransitionController.h"
#include "ui/TutorialController.h"
#include "platform/Time.h"
#include "services/AdWrapper.h"
#include "services/RemoteConfig.h"
#include "platform/Text.h"

namespace {
// The scene's T among objects that are active or about to be: the bootstrapper wakes before the objects
// after it in the scene are activated, so an activity check would miss them.
template <class T>
T* FindInScene(const SceneObject& aObject)
{
    // An inactive object hides its whole branch, so nothing below it is searched. The walk is
    // depth first, an object's own component before its children's, and the first match ends it.
    if (aObject.IsDestroyed() || !aObject.activeSelf()) return nullptr;
    if (T* t = aObject.GetComponent<T>()) return t;
    for (int i = 0; i < aObject.childCount(); ++i)
        if (T* t = FindInScene<T>(*aObject.GetChild(i))) return t;
    return nullptr;
}

template <class T>
T* FindInScene(const Scene* aScene)
{
    if (!aScene) return nullptr;
    for (int i = 0; i < aScene->rootCount(); ++i)
        if (T* t = FindInScene<T>(*aScene->GetRoot(i))) return t;
    return nullptr;
}

// A service the scene lacks is not registered, and the caller gets null.
template <class T>
T* RegisterFound(IInjectContainer& aContainer, const Scene* aScene)
{
    T* found = FindInScene<T>(aScene);
    if (found) aContainer.RegisterSingleton<T>(*found);
    return found;
}
} // namespace

// Defined here because the header only forward-declares SharedData and Menu, and unique_ptr needs
// the complete types to delete them.
Game::Game() = default;
Game::~Game() = default;

LevelManager* Game::levelManager() const { return _levelManager.Get(); }

void Game::DeclareFields(Fields& aFields) { aFields.Authored("canvas", canvas); }

Transform* GameCanvasTransform(const Game* aGame)
{
    if (!aGame) return nullptr;
    Canvas* c = aGame->canvas.Get();
    return c ? &c->transform() : nullptr;
}

void Game::Configure(IInjectContainer& aContainer)
{
    aContainer.RegisterSingleton<Game>(*this);
    if (Canvas* c = canvas.Get()) aContainer.RegisterSingleton<Canvas>(*c);
    // Looked up on this same object, unlike the services below, which may sit in any active branch
    // of the scene.
    _levelManager = GetComponent<LevelManager>();
    if (LevelManager* levels = _levelManager.Get()) aContainer.RegisterSingleton<LevelManager>(*levels);
    const Scene* scene = gameObject().scene();
    RegisterFound<AsyncPooler>(aContainer, scene);
    RegisterFound<SoundManager>(aContainer, scene);
    _gameManager = RegisterFound<GameManager>(aContainer, scene);
    RegisterFound<GameManagerMoney>(aContainer, scene);
    RegisterFound<BattleMaster>(aContainer, scene);
    RegisterFound<MergeMaster>(aContainer, scene);
    RegisterFound<MergeBoard>(aContainer, scene);
    // Made and owned by this component; the other services registered here are found, not created.
    _sharedData = std::make_unique<SharedData>();
    aContainer.RegisterSingleton<SharedData>(*_sharedData);
    InitializeUI();
}

// menu() dereferences _menu unchecked, so before this has run only hasMenu() may be asked.
void Game::InitializeUI()
{
    _menu = std::make_unique<Menu>();
    Menu& m = *_menu;
    m.Create<TransitionController>();
    m.Create<InGameController>();
    m.Create<GameOverController>();
    m.Create<DebriefingController>();
    m.Create<SettingsController>();
    m.Create<TutorialController>();
    m.Create<LobbyController>();
    m.Create<GameControlPanelController>();
    m.Create<BoardController>();
    m.Create<ArsenalController>();
    m.Create<ShopController>();
}

// Names must match exactly. Consumables are checked first, then the charge containers of the
// active scene, leaving out destroyed ones; with neither a library nor a scene, no name has an
// owner.
bool Game::OwnsTimer(std::string_view aName)
{
    if (const auto* consumables = AssetRegistry::FindFirstOfExactType<ConsumableLibrary>())
        for (const ConsumableData* c : consumables->consumables)
            if (c && c->TimerName() == aName) return true;
    std::vector<ItemCharges*> containers;
    if (Scene* scene = Scene::Active()) scene->FindObjectsOfType<ItemCharges>(containers, true);
    for (const ItemCharges* charges : containers)
        if (!charges->IsDestroyed() && charges->timerName() == aName) return true;
    return false;
}

void Game::Start()
{
    Time::SetTargetFrameRate(60);
    // The saved timers are kept for the containers on the board and the consumables; the rest go.
    SaveableTimer::SetOwnerCheck(&Game::OwnsTimer);
    if (RemoteConfig* config = RemoteConfig::Current()) {
        _subEventConfigUpdate = config->EventConfigUpdate.Connect(this, &Game::UpdateConfigHandler);
        _configSubscribed = true;
    }
    // Comes last so that the owner check and the subscription are in place before the start event
    // goes out.
    if (GameManager* gameManager = _gameManager.Get()) gameManager->CallEventStartGame();
}

void Game::OnDestroy()
{
    // The flag is false when there was no configuration service, or when the handler has run and
    // dropped the subscription itself.
    if (!_configSubscribed) return;
    _subEventConfigUpdate.Reset();
}

void Game::UpdateConfigHandler()
{
    _subEventConfigUpdate.Reset();
    _configSubscribed = false;
    std::vector<int> setup{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    // A short list is padded with 20: {0} becomes {0, 20}, delay off, while an empty one becomes
    // {20, 20}, which leaves the delay on because 20 is above 0.
    if (setup.size() < 2) setup.resize(2, 20);
    AdWrapper::SetIsUseDelayBetweenInterstitials(setup[0] > 0);
    AdWrapper::SetDelayBetweenInterstitials(static_cast<float>(setup[1]));
    ADebug::Verbose(Format("IsUseDelay: {0}, Delay: {1} sec.", setup[0] > 0, setup[1]), "[InterstitialSettings]");
}
