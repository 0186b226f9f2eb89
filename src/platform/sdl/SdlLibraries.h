#pragma once
// SDL_mixer, SDL_image and SDL_ttf, loaded when the program runs instead of with it: between them they bring
// in a few dozen libraries (synthesisers, sound and image codecs, text shaping) whose loading and linking
// would otherwise all come before main(). StartLoading() loads the ones a first frame needs on a thread of
// their own while the game boots; each accessor waits for its library (loading it there and then if nothing
// started it) and gives null when it cannot be loaded, with the reason logged once.
#include <functional>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

struct SdlMixerApi {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_Playing) Playing;
};

struct SdlImageApi {
    decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
    decltype(&::IMG_Load) Load;
    decltype(&::IMG_SavePNG) SavePNG;
};

struct SdlTtfApi {
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_Quit) Quit;
    decltype(&::TTF_WasInit) WasInit;
    decltype(&::TTF_OpenFontRW) OpenFontRW;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_SetFontSize) SetFontSize;
    decltype(&::TTF_FontAscent) FontAscent;
    decltype(&::TTF_FontDescent) FontDescent;
    decltype(&::TTF_FontLineSkip) FontLineSkip;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

class SdlLibraries {
public:
    // SDL_ttf and SDL_image load on a thread while the program goes on (a first frame needs them), and aThen
    // runs on that thread after them.
    static void StartLoading(std::function<void()> aThen = {});
    // Returns once SDL_ttf and SDL_image are loaded (or found missing), loading them if nothing has; logs nothing.
    static void AwaitFirstFrameLibraries();
    static const SdlMixerApi* Mixer();
    static const SdlImageApi* Image();
    static const SdlTtfApi* Ttf();
};
