#include "core/GameApp.h"

#include <cstdlib>
#include <filesystem>

#include "core/GameTypes.h"
#include "platform/AudioClipLoader.h"
#include "platform/BuildInfo.h"
#include "platform/ContentPaths.h"
#include "platform/DataDirLock.h"
#include "platform/render/Sprites.h"
#include "core/LevelLoader.h"
#include "platform/DataAsset.h"
#include "platform/InputEvents.h"
#include "platform/Time.h"
#include "platform/debug/DebugConsole.h"
#include "platform/ui/PointerInput.h"
#include "util/debug/LevelCheat.h"
#include "util/debug/StageCheat.h"
#include "util/debug/WeaponCheat.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/WallClock.h"
#include "services/AppMetricaAdapter.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/kit/ViewStyle.h"
#include "util/NumberCulture.h"
#include "util/Strings.h"
#include "persistence/SaveBoxLoader.h"

GameApp::GameApp(AppOptions aOptions) : _options(std::move(aOptions)) {}

GameApp::~GameApp() { Shutdown(); }

namespace {
// Numbers follow the system's locale; the language is the player's choice from settings, else the system's.
void UseSystemLocale()
{
    NumberCulture::SetDecimalSeparator(Strings::DecimalSeparatorOfLocale(Strings::SystemLocale(true)));
    const std::string chosen = SaveBoxLoader::Load().language;
    if (chosen.empty() || !Strings::SetLanguage(chosen)) Strings::SetLanguage(Strings::LanguageOfLocale(Strings::SystemLocale(false)));
    Log::Info("Language " + Strings::Language() + ", decimal separator \"" + NumberCulture::DecimalSeparator() + "\"");
}
} // namespace

std::string GameApp::DefaultContentDir() { return ContentPaths::Default(); }

void GameApp::UseContentDirectory(const std::string& aDirectory)
{
    ViewStyle::SetContentRoot(aDirectory);
    Sprites::SetContentRoot(aDirectory);
    AudioClipLoader::SetContentRoot(aDirectory);
    LevelLoader::SetDefaultScenesDirectory(aDirectory + "/scenes");
    Strings::SetContentRoot(aDirectory);
}

bool GameApp::Boot()
{
    _contentDir = _options.contentDir.empty() ? DefaultContentDir() : _options.contentDir;
    _dataDir = Prefs::DataDir(_options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    // Before the log and the store: a second game on the same directory touches neither.
    DataDirLock::Attempt lock = DataDirLock::Acquire(_dataDir);
    if (lock.outcome == DataDirLock::Outcome::HeldElsewhere) {
        _error = "another game is already running on the data directory " + _dataDir +
                 (lock.detail.empty() ? std::string() : " (process " + lock.detail + ")") +
                 "; quit it first, or start this one with another --data-dir";
        return false;
    }
    _dataDirLock = std::move(lock.lock);
    Log::OpenFile(_dataDir + "/forgebound.log");
    Log::Info(std::string("Forgebound ") + BuildInfo::Version() + " starting; save in " + _dataDir);

    if (_options.wallClockSeconds)
        WallClock::Use(std::make_unique<ManualWallClock>(WallClock::UNIX_EPOCH_TICKS +
                                                         *_options.wallClockSeconds * WallClock::TICKS_PER_SECOND));
    if (_options.seed) {
        Random::InitState(*_options.seed);
        SharedRandom::Seed(static_cast<int>(*_options.seed));
    }
    if (!_options.inputFile.empty()) {
        _error = InputScript::Load(_options.inputFile, _input);
        if (!_error.empty()) return false;
    }

    // The store opens before any data asset exists: saveable assets read it when they are created.
    Prefs::OpenDefault(_dataDir);
    AppMetricaAdapter::SetDataDirectory(_dataDir);
    UseContentDirectory(_contentDir);
    RegisterGameTypes();
    if (std::vector<std::string> errors; !Strings::Load(_contentDir + "/" + Strings::TABLE_PATH, &errors)) {
        _error = errors.empty() ? "the string table does not load" : errors.front();
        Log::Error("Content error: " + _error);
        return false;
    }
    UseSystemLocale();
    try {
        AssetRegistry::LoadDirectory(_contentDir + "/data");
        UIAnimationPresets::LoadDirectory(_contentDir + "/ui-animations");
        _scene = std::make_unique<Scene>();
        _scene->MakeActive();
        // Input (window, --input scripts) is drained by the pointer system even before any canvas exists.
        PointerInput::EnsureInstalled(*_scene);
        SceneLoader::LoadFile(*_scene, _contentDir + "/scenes/main.json");
        if (_options.debugConsole) InstallDebugConsole();
    } catch (const ContentError& e) {
        _error = e.what();
        Log::Error(std::string("Content error: ") + e.what());
        return false;
    }
    _booted = true;
    return true;
}

void GameApp::InstallDebugConsole()
{
    DebugConsole::Register(std::make_unique<LevelCheat>());
    DebugConsole::Register(std::make_unique<StageCheat>());
    DebugConsole::Register(std::make_unique<WeaponCheat>());
    DebugConsole::InstallKeys(*_scene);
    Log::Info("Debug console enabled: F1 opens and closes it");
}

void GameApp::FeedScriptedInput()
{
    // Scripted events enter where the window's do, so a script drives exactly what a finger would.
    const int frame = _framesRun + 1;
    while (_nextInput < _input.events.size() && _input.events[_nextInput].frame <= frame) {
        const ScriptedPointer& p = _input.events[_nextInput++];
        InputEvent e;
        e.type = p.kind == ScriptedPointer::Kind::Down ? InputEventType::PointerDown
                 : p.kind == ScriptedPointer::Kind::Up ? InputEventType::PointerUp
                                                       : InputEventType::PointerMove;
        e.position = Vector2(p.x, REFERENCE_HEIGHT - p.y);  // scripts count from the top, the engine from the bottom
        e.time = Time::unscaledTime();
        InputQueue::Push(e);
    }
}

void GameApp::Frame(float aRealDelta)
{
    if (!_booted || _shutDown) return;
    FeedScriptedInput();
    if (_options.wallClockSeconds) {
        auto& clock = const_cast<IWallClock&>(WallClock::Current());
        if (auto* manual = dynamic_cast<ManualWallClock*>(&clock)) manual->AdvanceSeconds(aRealDelta);
    }
    _scene->Step(aRealDelta);
    ++_framesRun;
    if (_options.pauseEvery > 0 && _framesRun % _options.pauseEvery == 0) {
        SetPaused(true);
        SetPaused(false);
    }
}

void GameApp::RunHeadless()
{
    for (int i = 0; i < _options.frames && !QuitRequested(); ++i) Frame(1.0f / 60.0f);
}

void GameApp::SetPaused(bool aPaused)
{
    if (!_booted) return;
    _scene->SetPaused(aPaused);
}

void GameApp::Shutdown()
{
    if (_shutDown) return;
    _shutDown = true;
    if (_booted) {
        // A desktop window is often closed without a pause: pass through it so the game saves.
        if (!_scene->IsPaused()) SetPaused(true);
        _scene->Quit();
        _scene->Teardown();
    }
    _scene.reset();
    Prefs::Shutdown();
    Log::Info("Forgebound stopped.");
    Log::OpenFile("");
    _dataDirLock.reset();
}
