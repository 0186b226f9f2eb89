/*
 * Opens the SDL add-on libraries with dlopen and fills a table of function pointers for each.
 * Every library has one LoadedLibrary record, whose once flag lets a single load run whether
 * StartLoading(), AwaitFirstFrameLibraries() or an accessor gets there first; the others block
 * until it ends. Callers of the accessors then see a complete table or null, not a half-filled
 * one.
 */
#include "platform/sdl/SdlLibraries.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Log.h"

namespace {
// The run-time names of the libraries the build was made against (their major versions are in the names).
constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";
constexpr const char* IMAGE_LIBRARY = "libSDL2_image-2.0.so.0";
constexpr const char* TTF_LIBRARY = "libSDL2_ttf-2.0.so.0";

// One library: opened once, its functions looked up into the table; the table stays null on any failure.
template <typename Api>
struct LoadedLibrary {
    // Guards the writes to api, ready and failure. Other threads read them only after call_once
    // returns, which makes the loader's writes visible to them without a lock.
    std::once_flag once;
    Api api{};
    // Set to &api only when every function was found, so it doubles as the success flag.
    const Api* ready = nullptr;
    std::string failure;  // logged by the first caller that finds it missing
    std::atomic<bool> reported{false};
};

// Looks up one function. Only the first name found missing is kept in aFailure; later misses leave
// it as it is.
template <typename Fn>
bool Resolve(void* aHandle, const char* aName, Fn& aOut, std::string& aFailure)
{
    aOut = reinterpret_cast<Fn>(::dlsym(aHandle, aName));
    if (!aOut && aFailure.empty()) aFailure = std::string("no ") + aName;
    return aOut != nullptr;
}

void* OpenLibrary(const char* aName, std::string& aFailure)
{
    // RTLD_NOW makes undefined functions fail here instead of at some later call, and RTLD_LOCAL
    // keeps the library's symbols from being used by libraries opened later. The handle is not
    // closed, so the pointers in the table stay valid.
    void* handle = ::dlopen(aName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        aFailure = why ? why : "cannot be opened";
    }
    return handle;
}

// The record is built on first use, which the language makes thread-safe, and each call returns
// the same one.
LoadedLibrary<SdlMixerApi>& MixerLibrary()
{
    static LoadedLibrary<SdlMixerApi> library;
    return library;
}
LoadedLibrary<SdlImageApi>& ImageLibrary()
{
    static LoadedLibrary<SdlImageApi> library;
    return library;
}
LoadedLibrary<SdlTtfApi>& TtfLibrary()
{
    static LoadedLibrary<SdlTtfApi> library;
    return library;
}

void LoadMixer()
{
    auto& l = MixerLibrary();
    void* h = OpenLibrary(MIXER_LIBRARY, l.failure);
    if (!h) return;
    SdlMixerApi& a = l.api;
    std::string& f = l.failure;
    // The single & does not short-circuit, so every lookup runs even after a miss. One missing
    // function leaves ready null and the whole library counts as missing.
    const bool ok = Resolve(h, "Mix_OpenAudio", a.OpenAudio, f) & Resolve(h, "Mix_CloseAudio", a.CloseAudio, f) &
                    Resolve(h, "Mix_QuerySpec", a.QuerySpec, f) & Resolve(h, "Mix_AllocateChannels", a.AllocateChannels, f) &
                    Resolve(h, "Mix_LoadWAV", a.LoadWAV, f) & Resolve(h, "Mix_FreeChunk", a.FreeChunk, f) &
                    Resolve(h, "Mix_PlayChannel", a.PlayChannel, f) & Resolve(h, "Mix_HaltChannel", a.HaltChannel, f) &
                    Resolve(h, "Mix_Pause", a.Pause, f) & Resolve(h, "Mix_Resume", a.Resume, f) &
                    Resolve(h, "Mix_Volume", a.Volume, f) & Resolve(h, "Mix_Playing", a.Playing, f);
    if (ok) l.ready = &l.api;
}

void LoadImage()
{
    auto& l = ImageLibrary();
    void* h = OpenLibrary(IMAGE_LIBRARY, l.failure);
    if (!h) return;
    SdlImageApi& a = l.api;
    std::string& f = l.failure;
    const bool ok = Resolve(h, "IMG_LoadSizedSVG_RW", a.LoadSizedSVG_RW, f) & Resolve(h, "IMG_Load", a.Load, f) &
                    Resolve(h, "IMG_SavePNG", a.SavePNG, f);
    if (ok) l.ready = &l.api;
}

void LoadTtf()
{
    auto& l = TtfLibrary();
    void* h = OpenLibrary(TTF_LIBRARY, l.failure);
    if (!h) return;
    SdlTtfApi& a = l.api;
    std::string& f = l.failure;
    const bool ok = Resolve(h, "TTF_Init", a.Init, f) & Resolve(h, "TTF_Quit", a.Quit, f) &
                    Resolve(h, "TTF_WasInit", a.WasInit, f) & Resolve(h, "TTF_OpenFontRW", a.OpenFontRW, f) &
                    Resolve(h, "TTF_CloseFont", a.CloseFont, f) & Resolve(h, "TTF_SetFontSize", a.SetFontSize, f) &
                    Resolve(h, "TTF_FontAscent", a.FontAscent, f) & Resolve(h, "TTF_FontDescent", a.FontDescent, f) &
                    Resolve(h, "TTF_FontLineSkip", a.FontLineSkip, f) & Resolve(h, "TTF_SizeUTF8", a.SizeUTF8, f) &
                    Resolve(h, "TTF_RenderUTF8_Blended", a.RenderUTF8_Blended, f);
    if (ok) l.ready = &l.api;
}

template <typename Api>
const Api* Await(LoadedLibrary<Api>& aLibrary, void (*aLoad)(), const char* aName)
{
    std::call_once(aLibrary.once, aLoad);
    // exchange() returns the old value, so of several threads that find the library missing only
    // one logs it.
    if (!aLibrary.ready && !aLibrary.reported.exchange(true))
        Log::Warning(std::string(aName) + " cannot be loaded: " + aLibrary.failure);
    return aLibrary.ready;
}
} // namespace

void SdlLibraries::StartLoading(std::function<void()> aThen)
{
    // In the order the program needs them: text while the scene is built, images for its first frame. (Sound
    // loads with the opening of its device.) A library already loaded, or being loaded, is only waited for.
    std::thread([then = std::move(aThen)] {
        // Calls call_once directly instead of Ttf(), so a failure is not logged here and reported
        // stays false for the first accessor call.
        std::call_once(TtfLibrary().once, LoadTtf);
        std::call_once(ImageLibrary().once, LoadImage);
        // Runs even when a library was not found, so the callback has to expect null from the
        // accessors.
        if (then) then();
    }).detach();
}

void SdlLibraries::AwaitFirstFrameLibraries()
{
    std::call_once(TtfLibrary().once, LoadTtf);
    std::call_once(ImageLibrary().once, LoadImage);
}

const SdlMixerApi* SdlLibraries::Mixer() { return Await(MixerLibrary(), LoadMixer, "SDL2_mixer"); }
const SdlImageApi* SdlLibraries::Image() { return Await(ImageLibrary(), LoadImage, "SDL2_image"); }
const SdlTtfApi* SdlLibraries::Ttf() { return Await(TtfLibrary(), LoadTtf, "SDL2_ttf"); }
