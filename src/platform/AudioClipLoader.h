#pragma once
// Loads audio clips by asset reference, asynchronously: the clip arrives on a later frame, never inside
// the call. A reference's key names a WAV file: a key registered with RegisterGuid, else a path under the
// content root ("audio/coin.wav" or "audio/coin"), else a stem in the root's audio folder ("coin").
// Each load has a handle; releasing it lets the clip go once no voice plays it any more.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Resources.h"

class AudioClipLoader {
public:
    using Handle = std::uint64_t;  // 0 is no load
    using Callback = std::function<void(std::shared_ptr<AudioClip>)>;

    // ContentPaths::Default() unless set (--content).
    static void SetContentRoot(std::string aDirectory);
    static std::string ContentRoot();
    static void RegisterGuid(std::string aGuid, std::string aPath);
    // The file a key names, or "" when it names none.
    static std::string PathOf(std::string_view aGuid);

    // aDone runs once, on a later frame, with the clip or null (unknown key, unreadable file).
    static Handle LoadAsync(const AssetReference& aReference, Callback aDone);
    static void Release(Handle aHandle);
    // The handle's load finished and was not released.
    static bool IsLoaded(Handle aHandle);
    // Loads started or finished and not released yet.
    static std::size_t LiveCount();

    // Stems of the WAV files directly inside a folder of the content root, sorted.
    static std::vector<std::string> ListClips(std::string_view aFolder);
};
