/*
 * Turns clip references into files and loads them through the current audio backend. LoadAsync
 * records an entry under a new handle and starts a coroutine, which waits a frame, resolves the
 * key with PathOf, loads the clip, marks the entry done and then calls back. Releasing a handle
 * only removes its entry; it does not cancel the coroutine. The root, the registered keys and the
 * live loads share one Context state object.
 */
#include "platform/AudioClipLoader.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/Audio.h"
#include "platform/ContentPaths.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Task.h"

namespace fs = std::filesystem;

namespace {

struct Load {
    std::shared_ptr<AudioClip> clip;
    // Kept apart from the clip because a failed load also finishes, with done true and a null
    // clip.
    bool done = false;
};

struct ClipLoaderState {
    std::string root;
    // The transparent comparison lets PathOf search by string_view without building a string
    // first.
    std::map<std::string, std::string, std::less<>> guids;
    std::map<AudioClipLoader::Handle, Load> loads;
    AudioClipLoader::Handle lastHandle = 0;
};
ClipLoaderState& GetClipLoaderState() { return Context::Get<ClipLoaderState>(); }

bool IsFile(const fs::path& aPath)
{
    // The error_code overload reports failure instead of throwing, so a missing or unreadable path
    // simply counts as no file.
    std::error_code ec;
    return fs::is_regular_file(aPath, ec);
}

// The state is looked up again after the wait: a reset meanwhile must not be touched through a stale reference.
Task<void> CompleteLater(AudioClipLoader::Handle aHandle, std::string aGuid, AudioClipLoader::Callback aDone)
{
    // Waiting first guarantees that LoadAsync has returned its handle before the callback can run.
    co_await Tasks::NextFrame();
    std::shared_ptr<AudioClip> clip;
    const std::string path = AudioClipLoader::PathOf(aGuid);
    if (path.empty()) {
        Log::Warning("Audio clip reference \"" + aGuid + "\" names no file");
    } else {
        clip = Audio::Backend().LoadClip(path);
    }
    auto& loads = GetClipLoaderState().loads;
    auto it = loads.find(aHandle);
    // The entry is gone if the handle was released during the wait. The result is then not stored,
    // but the callback below still receives the clip.
    if (it != loads.end()) {
        it->second.clip = clip;
        it->second.done = true;
    }
    // Called last, after the entry is marked done, so IsLoaded is already true inside the
    // callback. The entry keeps its own copy of the pointer, which is why this one can be moved.
    if (aDone) aDone(std::move(clip));
}

} // namespace

void AudioClipLoader::SetContentRoot(std::string aDirectory) { GetClipLoaderState().root = std::move(aDirectory); }

std::string AudioClipLoader::ContentRoot()
{
    const auto& root = GetClipLoaderState().root;
    return root.empty() ? ContentPaths::Default() : root;
}

void AudioClipLoader::RegisterGuid(std::string aGuid, std::string aPath) { GetClipLoaderState().guids[std::move(aGuid)] = std::move(aPath); }

std::string AudioClipLoader::PathOf(std::string_view aGuid)
{
    if (aGuid.empty()) return {};
    auto& guids = GetClipLoaderState().guids;
    // A registered key is final: if its file is missing the result is empty, with no fallback to
    // the content root.
    if (auto it = guids.find(aGuid); it != guids.end()) return IsFile(it->second) ? it->second : std::string();
    const fs::path root = ContentRoot();
    const std::string key(aGuid);
    // Keys are content-relative: nothing may climb out of the content folder.
    if (key.find("..") != std::string::npos || fs::path(key).is_absolute()) return {};
    // The first existing file wins. For "coin" the order is root/coin, root/coin.wav, then
    // root/audio/coin.wav.
    for (const fs::path& candidate : {root / key, root / (key + ".wav"), root / "audio" / (key + ".wav")})
        if (IsFile(candidate)) return candidate.string();
    return {};
}

AudioClipLoader::Handle AudioClipLoader::LoadAsync(const AssetReference& aReference, Callback aDone)
{
    auto& s = GetClipLoaderState();
    // Incrementing before use makes the first handle 1, which leaves 0 free to mean no load.
    const Handle handle = ++s.lastHandle;
    s.loads[handle] = Load{};
    // The coroutine takes the key by value, so the caller's reference may go away before the next
    // frame.
    CompleteLater(handle, aReference.guid, std::move(aDone)).Forget();
    return handle;
}

void AudioClipLoader::Release(Handle aHandle) { GetClipLoaderState().loads.erase(aHandle); }

bool AudioClipLoader::IsLoaded(Handle aHandle)
{
    const auto& loads = GetClipLoaderState().loads;
    auto it = loads.find(aHandle);
    return it != loads.end() && it->second.done;
}

std::size_t AudioClipLoader::LiveCount() { return GetClipLoaderState().loads.size(); }

std::vector<std::string> AudioClipLoader::ListClips(std::string_view aFolder)
{
    std::vector<std::string> stems;
    const fs::path dir = fs::path(ContentRoot()) / std::string(aFolder);
    std::error_code ec;
    // A missing folder sets ec at once and yields an empty list; an error while advancing ends the
    // walk with the stems found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        // The extension is lowered so that ".WAV" matches too. Taking unsigned char matters
        // because tolower is undefined for negative values other than EOF.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".wav") stems.push_back(it->path().stem().string());
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(stems.begin(), stems.end());
    return stems;
}
