#pragma once
// A list of the game's sound effects and music tracks by name, each with the reference of its clip and a
// release rule. Clips load on first request and stay pooled until the sound manager releases them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioClipLoader.h"
#include "platform/DataAsset.h"
#include "platform/Resources.h"

enum class AudioClipLifeTime { DestroyOnSceneChange = 0, DestroyAfterPlay = 1, DontDestroy = 2 };

template <>
struct EnumNames<AudioClipLifeTime> {
    static constexpr const char* items[] = {"DestroyOnSceneChange", "DestroyAfterPlay", "DontDestroy"};
    static constexpr const char* const* names = items;
    static constexpr int count = 3;
};

struct AudioClipItem {
    std::string audioClipName;
    AudioClipLifeTime lifeTime = AudioClipLifeTime::DestroyOnSceneChange;
    AssetReference audioClipReference;

    // Run-time: the loaded clip (null until loaded and after release) and its load.
    std::shared_ptr<AudioClip> audioClip;
    AudioClipLoader::Handle asyncOperationHandle = 0;

    // Content gives the reference as the key of its clip file ("audio/coin.wav").
    void DeclareFields(Fields& aFields)
    {
        aFields.Required("audioClipName", audioClipName)
            .Authored("lifeTime", lifeTime)
            .Authored("audioClipReference", audioClipReference.guid);
    }

    // Requests that arrived while the load ran; each gets the clip when it lands.
    std::vector<std::function<void(std::shared_ptr<AudioClip>)>> waiting;
    bool loading = false;
};

class AudioLibrary final : public DataAsset {
public:
    using ClipCallback = std::function<void(std::shared_ptr<AudioClip>)>;

    AudioLibrary();

    std::vector<AudioClipItem> sounds;
    std::vector<AudioClipItem> music;
    // A folder under the content root whose WAV files are listed by stem as well, besides the items above:
    // stems starting with musicPrefix as music, the others as sounds.
    std::string clipFolder;
    std::string musicPrefix = "music_";
    AudioClipLifeTime folderSoundLifeTime = AudioClipLifeTime::DontDestroy;
    AudioClipLifeTime folderMusicLifeTime = AudioClipLifeTime::DestroyOnSceneChange;

    void DeclareFields(Fields& aFields) override;
    void OnCreated() override;

    // Lists the WAV files of a content folder, skipping names already listed. Only before the first
    // request: the pool points into the lists.
    void AddFolder(std::string_view aFolder);

    bool ContainSoundName(std::string_view aSoundName) const;
    // False for a reference without a key.
    bool ContainSoundReference(const AssetReference& aClipReference) const;
    bool ContainMusic(std::string_view aMusicName) const;

    // aDone runs exactly once: inside the call when the answer is known (pooled, or not listed), else when
    // the load completes.
    void GetSoundClip(std::string_view aSoundName, ClipCallback aDone);
    void GetSoundClip(const AssetReference& aClipReference, ClipCallback aDone);
    void GetMusicClip(std::string_view aMusicName, ClipCallback aDone);
    // The clip a sound request by this name would get at once (it may be null: a load that failed); null
    // while no item of that name has loaded. Costs nothing, so a steady stream of sounds skips the callback.
    const std::shared_ptr<AudioClip>* PooledClip(std::string_view aName) const;

    void DestroyPoolItemsExceptList(AudioClipLifeTime aLifeTime, const std::vector<std::string>& aClipNames);
    void DestroyPoolItemsInList(AudioClipLifeTime aLifeTime, const std::vector<std::string>& aClipNames);

    // Items whose load completed, in completion order.
    const std::vector<AudioClipItem*>& audioPool() const { return _audioPool; }

private:
    using Match = std::function<bool(const AudioClipItem&)>;
    void Request(std::vector<AudioClipItem>& aList, const Match& aMatch, ClipCallback aDone);
    void Release(AudioClipLifeTime aLifeTime, const std::vector<std::string>& aClipNames, bool aInList);

    std::vector<AudioClipItem*> _audioPool;
    // Load completions that land after the library is gone find this expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
