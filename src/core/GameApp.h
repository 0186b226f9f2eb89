#pragma once
// Boots the game (store, content, main scene), runs its frames, and shuts it down in order. The window front
// end and the headless runner both drive it; scenario tests boot it in-process.
#include <memory>
#include <string>

#include "core/AppOptions.h"
#include "core/InputScript.h"
#include "platform/InputEvents.h"
#include "platform/Scene.h"

class Autoplay;
class ContentError;
class DataDirLock;
class ManualWallClock;
class SessionRecorder;
class SessionReplayer;

// What the game is made of beyond the engine and core: the types content may name and the debug console's
// commands. The composition root (src/app) hands them over; core never names them itself.
struct GameParts {
    void (*registerTypes)() = nullptr;
    void (*registerCheats)() = nullptr;
};

class GameApp {
public:
    // Once per process, before the first Boot; Boot fails without the types.
    static void UseParts(const GameParts& aParts);

    explicit GameApp(AppOptions aOptions);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // False (with the reason in error()) when content or the save cannot be used, or another game runs on
    // the same data directory.
    bool Boot();
    // Boot in two halves, for a front end that opens its window meanwhile. The first (the save, the string
    // table, the data assets) reads no screen, window, font or sound device, so it may run on another thread
    // while nothing else touches the engine; the second builds the scene. Boot is the one then the other.
    bool BootContent();
    bool BootScene();
    // A recording notes the screen as it starts, and a replay may set it: those boot after the window.
    bool ContentReadsScreen() const { return !_options.recordFile.empty() || !_options.replayFile.empty(); }
    // The window did not open after all: the run goes on without one, for aFrames frames unless told.
    void ContinueHeadless(int aFrames);
    // One frame of aRealDelta seconds (headless: 1/60).
    void Frame(float aRealDelta);
    // Runs options().frames frames headless.
    void RunHeadless();
    // App pause and resume, as a phone reports them; a pause is when the game saves.
    void SetPaused(bool aPaused);
    // Orderly quit: pause (the save), quit, teardown, commit the store. Safe to call twice.
    void Shutdown();

    Scene& scene() { return *_scene; }
    const AppOptions& options() const { return _options; }
    const std::string& error() const { return _error; }
    const std::string& contentDir() const { return _contentDir; }
    const std::string& dataDir() const { return _dataDir; }
    int framesRun() const { return _framesRun; }
    bool IsPaused() const { return _scene && _scene->IsPaused(); }
    // The exit status for a failed Boot: 2 when a --replay record cannot be played, else 1.
    int bootFailureStatus() const { return _bootFailureStatus; }
    // With --replay: the first second whose digest parted from the record's, as a line for the player;
    // empty while they agree.
    std::string ReplayParting() const;

    // The window asked to close, or the scene quit.
    bool QuitRequested() const { return _quitRequested || (_scene && _scene->HasQuit()); }
    void RequestQuit() { _quitRequested = true; }

    static std::string DefaultContentDir();
    // Every loader that reads files by content path (views, sprites, sounds, scenes) reads them from here.
    static void UseContentDirectory(const std::string& aDirectory);
    static constexpr float REFERENCE_HEIGHT = 1920;

private:
    // Keeps the reason and logs it; false, for the boot step to return.
    bool RefuseContent(const ContentError& aError);
    void FeedScriptedInput();
    void InstallDebugConsole();
    void EndSecond();

    AppOptions _options;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<DataDirLock> _dataDirLock;
    std::unique_ptr<Autoplay> _autoplay;
    InputScript _input;
    bool _quitRequested = false;
    std::size_t _nextInput = 0;
    std::string _error;
    std::string _contentDir;
    std::string _dataDir;
    int _framesRun = 0;
    int _bootFailureStatus = 1;
    int _lastSecond = 0;
    ManualWallClock* _manualClock = nullptr;  // owned by WallClock when --wall-clock, --record or --replay
    std::unique_ptr<SessionRecorder> _recorder;
    std::unique_ptr<SessionReplayer> _replayer;
    bool _contentLoaded = false;
    bool _booted = false;
    bool _shutDown = false;
};
