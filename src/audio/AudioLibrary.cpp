/*
 * Hands out audio clips by name or reference, loading each on its first request and sharing it
 * afterwards. A request looks in the pool first, then in its own list, where it joins a running
 * load or begins one. The completion puts the item into the pool and answers the waiting callbacks
 * in order of arrival. The pool holds plain pointers into the two lists, so these must not grow or
 * be reordered once a clip has been requested. A released item leaves the pool, and the next
 * request for it loads the clip again.
 */
#include "audio/AudioLibrary.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Text.h"

namespace {

bool Listed(const std::vector<std::string>& aNames, const std::string& aName)
{
    return std::find(aNames.begin(), aNames.end(), aName) != aNames.end();
}

bool HasName(const std::vector<AudioClipItem>& aList, std::string_view aName)
{
    return std::any_of(aList.begin(), aList.end(), [&](const AudioClipItem& i) { return i.audioClipName == aName; });
}

} // namespace

AudioLibrary::AudioLibrary() = default;

void AudioLibrary::DeclareFields(Fields& aFields)
{
    aFields.Authored("sounds", sounds)
        .Authored("music", music)
        .Authored("clipFolder", clipFolder)
        .Authored("musicPrefix", musicPrefix)
        .Authored("folderSoundLifeTime", folderSoundLifeTime)
        .Authored("folderMusicLifeTime", folderMusicLifeTime);
}

void AudioLibrary::OnCreated()
{
    // The folder goes first, so its items pass through the check below too. A missing clip only
    // earns a warning there, and its item stays listed.
    if (!clipFolder.empty()) AddFolder(clipFolder);
    for (const auto* list : {&sounds, &music})
        for (const AudioClipItem& item : *list)
            if (!item.audioClipReference.guid.empty() && AudioClipLoader::PathOf(item.audioClipReference.guid).empty())
                Log::Warning(Format("Audio library {0}: the clip of {1} ({2}) is missing", name(), item.audioClipName,
                                    item.audioClipReference.guid));
}

void AudioLibrary::AddFolder(std::string_view aFolder)
{
    // An item counts as busy from the start of its load, not just from its completion: the load's
    // callback keeps the item's address, which a push_back could make invalid.
    const bool busy = !_audioPool.empty() || std::any_of(sounds.begin(), sounds.end(), [](auto& i) { return i.loading; }) ||
                      std::any_of(music.begin(), music.end(), [](auto& i) { return i.loading; });
    if (busy) {
        Log::Error(Format("Audio library {0}: a folder can only be added before clips are requested", name()));
        return;
    }
    for (const std::string& stem : AudioClipLoader::ListClips(aFolder)) {
        // With the prefix "music_", the stem "music_town" goes to the music and "coin" to the
        // sounds; the prefix stays part of the name. An empty prefix sends every stem to the
        // sounds.
        const bool isMusic = !musicPrefix.empty() && StartsWith(stem, musicPrefix);
        auto& list = isMusic ? music : sounds;
        // The item listed first wins, with its own life time and reference. The same name in the
        // other list does not count.
        if (HasName(list, stem)) continue;
        AudioClipItem item;
        item.audioClipName = stem;
        item.lifeTime = isMusic ? folderMusicLifeTime : folderSoundLifeTime;
        item.audioClipReference.guid = std::string(aFolder) + "/" + stem + ".wav";
        list.push_back(std::move(item));
    }
}

bool AudioLibrary::ContainSoundName(std::string_view aSoundName) const { return HasName(sounds, aSoundName); }

bool AudioLibrary::ContainSoundReference(const AssetReference& aClipReference) const
{
    // Without this test an empty key would match a listed item that has no reference.
    if (aClipReference.guid.empty()) return false;
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const AudioClipItem& i) { return i.audioClipReference.guid == aClipReference.guid; });
}

bool AudioLibrary::ContainMusic(std::string_view aMusicName) const { return HasName(music, aMusicName); }

void AudioLibrary::GetSoundClip(std::string_view aSoundName, ClipCallback aDone)
{
    const std::string wanted(aSoundName);
    Request(sounds, [wanted](const AudioClipItem& i) { return i.audioClipName == wanted; }, std::move(aDone));
}

void AudioLibrary::GetSoundClip(const AssetReference& aClipReference, ClipCallback aDone)
{
    const std::string guid = aClipReference.guid;
    if (guid.empty()) {
        if (aDone) aDone(nullptr);
        return;
    }
    Request(sounds, [guid](const AudioClipItem& i) { return i.audioClipReference.guid == guid; }, std::move(aDone));
}

void AudioLibrary::GetMusicClip(std::string_view aMusicName, ClipCallback aDone)
{
    const std::string wanted(aMusicName);
    Request(music, [wanted](const AudioClipItem& i) { return i.audioClipName == wanted; }, std::move(aDone));
}

// The result points into the item itself, so a later release of the item empties what it points
// to.
const std::shared_ptr<AudioClip>* AudioLibrary::PooledClip(std::string_view aName) const
{
    for (const AudioClipItem* pooled : _audioPool)
        if (pooled->audioClipName == aName) return &pooled->audioClip;
    return nullptr;
}

void AudioLibrary::Request(std::vector<AudioClipItem>& aList, const Match& aMatch, ClipCallback aDone)
{
    // The pool answers across lists: a loaded sound serves a music request of the same name.
    for (AudioClipItem* pooled : _audioPool)
        if (aMatch(*pooled)) {
            if (aDone) aDone(pooled->audioClip);
            return;
        }
    auto it = std::find_if(aList.begin(), aList.end(), aMatch);
    if (it == aList.end()) {
        if (aDone) aDone(nullptr);
        return;
    }
    AudioClipItem* item = &*it;
    // Queued before the load begins, so this request is answered even if the completion runs
    // inside LoadAsync.
    if (aDone) item->waiting.push_back(std::move(aDone));
    if (item->loading) return;  // the running load answers this request too
    item->loading = true;
    std::weak_ptr<int> alive = _alive;
    item->asyncOperationHandle =
        AudioClipLoader::LoadAsync(item->audioClipReference, [this, alive, item](std::shared_ptr<AudioClip> aClip) {
            // Tested before any member is touched, as both this and item are dangling once the
            // library is gone.
            if (alive.expired()) return;
            item->loading = false;
            item->audioClip = std::move(aClip);
            // A failed load is pooled as well, with a null clip. Later requests then get null at
            // once instead of trying again, until the item is released.
            _audioPool.push_back(item);
            // The callbacks run from a local list, and the item is pooled by now, so one that asks
            // for the same clip again is answered at once and does not disturb this loop.
            auto waiting = std::move(item->waiting);
            item->waiting.clear();
            for (auto& done : waiting) done(item->audioClip);
        });
}

void AudioLibrary::DestroyPoolItemsExceptList(AudioClipLifeTime aLifeTime, const std::vector<std::string>& aClipNames)
{
    Release(aLifeTime, aClipNames, false);
}

void AudioLibrary::DestroyPoolItemsInList(AudioClipLifeTime aLifeTime, const std::vector<std::string>& aClipNames)
{
    Release(aLifeTime, aClipNames, true);
}

void AudioLibrary::Release(AudioClipLifeTime aLifeTime, const std::vector<std::string>& aClipNames, bool aInList)
{
    // Collected first, because erasing from the pool while walking it would invalidate the loop.
    // Running loads are not in the pool and so are left alone.
    std::vector<AudioClipItem*> doomed;
    for (AudioClipItem* item : _audioPool)
        if (item->lifeTime == aLifeTime && Listed(aClipNames, item->audioClipName) == aInList) doomed.push_back(item);
    for (AudioClipItem* item : doomed) {
        item->audioClip.reset();
        std::erase(_audioPool, item);
        AudioClipLoader::Release(item->asyncOperationHandle);
        item->asyncOperationHandle = 0;
    }
}
