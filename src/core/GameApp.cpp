#include "core/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "bot/Autoplay.h"
#include "core/SessionRecorder.h"
#include "core/SessionReplayer.h"
#include "core/StateDigest.h"
#include "platform/Screen.h"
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
// Process-wide, not in the resettable context: the parts are what the program is, not state a test resets.
GameParts& AppParts()
{
    static GameParts parts;
    return parts;
}

// Numbers follow the system's locale; the language is the player's choice from settings, else the system's.
void UseSystemLocale()
{
    NumberCulture::SetDecimalSeparator(Strings::DecimalSeparatorOfLocale(Strings::SystemLocale(true)));
    const std::string chosen = SaveBoxLoader::Load().language;
    if (chosen.empty() || !Strings::SetLanguage(chosen)) Strings::SetLanguage(Strings::LanguageOfLocale(Strings::SystemLocale(false)));
    Log::Info("Language " + Strings::Language() + ", decimal separator \"" + NumberCulture::DecimalSeparator() + "\"");
}
} // namespace

void GameApp::UseParts(const GameParts& aParts) { AppParts() = aParts; }

std::string GameApp::DefaultContentDir() { return ContentPaths::Default(); }

void GameApp::UseContentDirectory(const std::string& aDirectory)
{
    ViewStyle::SetContentRoot(aDirectory);
    Sprites::SetContentRoot(aDirectory);
    AudioClipLoader::SetContentRoot(aDirectory);
    LevelLoader::SetDefaultScenesDirectory(aDirectory + "/scenes");
    Strings::SetContentRoot(aDirectory);
}

bool GameApp::Boot() { return BootContent() && BootScene(); }

bool GameApp::RefuseContent(const ContentError& aError)
{
    _error = aError.what();
    Log::Error(std::string("Content error: ") + aError.what());
    return false;
}

void GameApp::ContinueHeadless(int aFrames)
{
    _options.headless = true;
    if (_options.frames < 0) _options.frames = aFrames;
}

bool GameApp::BootContent()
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

    std::optional<std::int64_t> clockStart;
    if (_options.wallClockSeconds)
        clockStart = WallClock::UNIX_EPOCH_TICKS + *_options.wallClockSeconds * WallClock::TICKS_PER_SECOND;
    if (!_options.replayFile.empty()) {
        _replayer = SessionReplayer::Open(_options.replayFile, _contentDir, _error);
        if (!_replayer) {
            _bootFailureStatus = 2;
            return false;
        }
        const SessionRecord& record = _replayer->record();
        // Everything that steers the game comes from the record.
        _options.seed = record.seed;
        _options.pauseEvery = record.pauseEvery;
        _options.debugConsole = record.debugConsole;
        clockStart = record.wallClockTicks;
        if (_options.frames < 0) _options.frames = _replayer->RecordedFrames();
        if (_options.headless) Screen::SetSize(record.screenWidth, record.screenHeight, record.screenDpi);
    } else if (!_options.recordFile.empty()) {
        _recorder = SessionRecorder::Create(_options.recordFile, _error);
        if (!_recorder) return false;
        if (!_options.seed) _options.seed = static_cast<std::uint32_t>(std::random_device{}());
        // While recording, the wall clock runs with the frames (catching up after a pause), so a replay can
        // give the game the same readings.
        if (!clockStart) clockStart = SystemWallClock().NowTicks();
    }
    if (clockStart) {
        auto clock = std::make_unique<ManualWallClock>(*clockStart);
        _manualClock = clock.get();
        WallClock::Use(std::move(clock));
    }
    if (_options.seed) {
        Random::InitState(*_options.seed);
        SharedRandom::Seed(static_cast<int>(*_options.seed));
        AmbientRandom::Seed(*_options.seed);
    }
    if (!_options.inputFile.empty()) {
        _error = InputScript::Load(_options.inputFile, _input);
        if (!_error.empty()) return false;
    }
    if (_options.autoplay || !_options.statsFile.empty()) {
        Autoplay::Options bot;
        bot.play = _options.autoplay;
        bot.statsFile = _options.statsFile;
        bot.progress = _options.autoplay ? stdout : nullptr;
        _autoplay = std::make_unique<Autoplay>(bot);
        _error = _autoplay->Open();
        if (!_error.empty()) return false;
    }

    // The store opens before any data asset exists: saveable assets read it when they are created. A replay
    // starts from the save its record began with, in memory: the data directory's save is not touched.
    if (_replayer) Prefs::Use(_replayer->StartingSave());
    else Prefs::OpenDefault(_dataDir);
    if (_recorder) {
        _error = _recorder->Start(*_options.seed, _options.pauseEvery, _options.debugConsole, _contentDir);
        if (!_error.empty()) return false;
    }
    AppMetricaAdapter::SetDataDirectory(_dataDir);
    UseContentDirectory(_contentDir);
    if (!AppParts().registerTypes) {
        _error = "the program was built without the game's composition root (its content types are unknown)";
        return false;
    }
    AppParts().registerTypes();
    if (std::vector<std::string> errors; !Strings::Load(_contentDir + "/" + Strings::TABLE_PATH, &errors)) {
        _error = errors.empty() ? "the string table does not load" : errors.front();
        Log::Error("Content error: " + _error);
        return false;
    }
    UseSystemLocale();
    try {
        AssetRegistry::LoadDirectory(_contentDir + "/data");
        UIAnimationPresets::LoadDirectory(_contentDir + "/ui-animations");
    } catch (const ContentError& e) {
        return RefuseContent(e);
    }
    _contentLoaded = true;
    return true;
}

bool GameApp::BootScene()
{
    if (!_contentLoaded) {
        if (_error.empty()) _error = "the game's content was not loaded";
        return false;
    }
    try {
        _scene = std::make_unique<Scene>();
        _scene->MakeActive();
        // Input (window, --input scripts) is drained by the pointer system even before any canvas exists.
        PointerInput::EnsureInstalled(*_scene);
        if (_recorder) {
            PointerInput::SetDrainTap([recorder = _recorder.get()](std::vector<InputEvent>& aEvents) { recorder->Capture(aEvents); });
        } else if (_replayer) {
            // As the recorder did: events carry the game's real time.
            PointerInput::SetDrainTap([](std::vector<InputEvent>& aEvents) {
                for (InputEvent& e : aEvents) e.time = Time::unscaledTime();
            });
        }
        SceneLoader::LoadFile(*_scene, _contentDir + "/scenes/main.json");
        if (_options.debugConsole) InstallDebugConsole();
    } catch (const ContentError& e) {
        return RefuseContent(e);
    }
    _booted = true;
    return true;
}

void GameApp::InstallDebugConsole()
{
    if (AppParts().registerCheats) AppParts().registerCheats();
    DebugConsole::InstallKeys(*_scene);
    Log::Info("Debug console enabled: F1 opens and closes it");
}

std::string GameApp::ReplayParting() const { return _replayer ? _replayer->PartingLine() : std::string(); }

void GameApp::EndSecond()
{
    // Whole seconds of real time: it runs on while the game's clock is paused, and a replay repeats it exactly.
    const int second = static_cast<int>(Time::unscaledTime());
    if (second <= _lastSecond) return;
    _lastSecond = second;
    if (!_options.stateHash && !_recorder && !_replayer) return;
    const std::string digest = StateDigest::Of(*_scene);
    if (_options.stateHash) {
        // Whole lines: the log shares the terminal, and a line cut by it cannot be compared.
        std::printf("state %d %s\n", second, digest.c_str());
        std::fflush(stdout);
    }
    if (_recorder) _recorder->State(_framesRun, second, digest);
    if (_replayer) {
        const bool parted = _replayer->parting().has_value();
        _replayer->State(_framesRun, second, digest);
        if (!parted && _replayer->parting()) Log::Error("Replay: " + _replayer->PartingLine());
    }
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
    const int frame = _framesRun + 1;
    if (_replayer) {
        // The record is the only input: of the window's events only a close request counts.
        std::vector<InputEvent> live;
        InputQueue::Drain(live);
        for (const InputEvent& e : live)
            if (e.type == InputEventType::QuitRequested) RequestQuit();
        aRealDelta = _replayer->BeforeFrame(frame, *_manualClock, _options.headless);
    }
    if (_autoplay) _autoplay->BeforeFrame(*_scene);
    FeedScriptedInput();
    if (_recorder) _recorder->BeforeFrame(frame, aRealDelta, *_manualClock, !_options.wallClockSeconds);
    if (_manualClock) _manualClock->AdvanceSeconds(aRealDelta);
    _scene->Step(aRealDelta);
    ++_framesRun;
    if (_options.pauseEvery > 0 && _framesRun % _options.pauseEvery == 0) {
        SetPaused(true);
        SetPaused(false);
    }
    EndSecond();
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
    if (_autoplay) _autoplay->Finish();
    if (_recorder) _recorder->Finish(_framesRun);
    if (_recorder || _replayer) PointerInput::SetDrainTap({});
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
