/*
 * Starts a random track from a list of names and draws another when the sound manager reports that
 * the music has ended. The name drawn last is remembered to keep it out of the next draw. Awake
 * fills the manager reference, which OnEnable and Start then use.
 */
#include "audio/SceneMusic.h"

#include "audio/SoundManager.h"
#include "core/KeshInject.h"
#include "platform/Log.h"
#include "platform/Random.h"

void SceneMusic::DeclareFields(Fields& f)
{
    f.Authored("musicNames", musicNames).Authored("mixDuration", mixDuration).Authored("loopMusic", loopMusic);
    f.Authored("shuffleTracks", shuffleTracks).Injected(_soundManager);
}

void SceneMusic::Awake() { KeshInject::InjectMono(*this); }

void SceneMusic::OnEnable()
{
    // Without loopMusic nothing listens for the end of a track, so no further one is drawn.
    if (!loopMusic) return;
    if (SoundManager* s = _soundManager.Get())
        _subOnMusicPlayCompleted = s->OnMusicPlayCompleted.Connect(this, &SceneMusic::OnMusicPlayCompleted);
}

void SceneMusic::OnDisable()
{
    if (!loopMusic) return;
    _subOnMusicPlayCompleted.Reset();
}

void SceneMusic::Start()
{
    if (!enabled()) return;
    if (shuffleTracks) ShuffleTracks();
    SoundManager* sound = _soundManager.Get();
    if (!sound) return;
    for (const auto& name : musicNames)
        if (sound->IsMusicClipPlaying(name)) {
            // A track an earlier scene started goes on.
            _lastClipName = name;
            return;
        }
    PlayNextTrack(true);
}

void SceneMusic::ShuffleTracks()
{
    const int n = static_cast<int>(musicNames.size());
    // Each place swaps with a random one from itself to the end, so every order can come up.
    for (int i = 0; i + 1 < n; ++i) std::swap(musicNames[static_cast<std::size_t>(i)], musicNames[static_cast<std::size_t>(AmbientRandom::Range(i, n))]);
}

void SceneMusic::OnMusicPlayCompleted() { PlayNextTrack(false); }

void SceneMusic::PlayNextTrack(bool aMix)
{
    std::vector<std::string> candidates;
    // With A, B and C listed and A played last, the draw is between B and C. A single track is
    // exempt, or nothing would be left to draw.
    for (const auto& name : musicNames)
        if (musicNames.size() < 2 || name != _lastClipName) candidates.push_back(name);
    if (candidates.empty()) {
        Log::Warning("SceneMusic: Next music track not found");
        return;
    }
    _lastClipName = candidates[static_cast<std::size_t>(AmbientRandom::Range(0, static_cast<int>(candidates.size())))];
    if (SoundManager* sound = _soundManager.Get()) sound->PlayMusicClip(_lastClipName, aMix ? mixDuration : 0.0f, true, 1.0f);
}
