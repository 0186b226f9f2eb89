#include "platform/sdl/SdlFontRasterizer.h"

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlSurfaces.h"

SdlFontRasterizer::SdlFontRasterizer(std::string aRegular, std::string aBold)
    : _regular(std::move(aRegular)), _bold(std::move(aBold))
{
    _ok = TTF_Init() == 0;
    if (!_ok) {
        Log::Error(std::string("SDL_ttf is not available: ") + TTF_GetError());
        return;
    }
    if (!FontFor(24, false)) _ok = false;
}

SdlFontRasterizer::~SdlFontRasterizer()
{
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    _fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::FontFor(int aPixelSize, bool aBold)
{
    const int size = aPixelSize < 1 ? 1 : (aPixelSize > 1000 ? 1000 : aPixelSize);
    const auto key = std::make_pair(size, aBold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (TTF_WasInit()) {
        const std::vector<char>& data = FileData(aBold);
        if (!data.empty()) {
            SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
            if (rw) font = TTF_OpenFontRW(rw, 1, size);
        }
    }
    if (!font) Log::Error("Cannot open font " + (aBold ? _bold : _regular));
    _fonts.emplace(key, font);
    return font;
}

const std::vector<char>& SdlFontRasterizer::FileData(bool aBold)
{
    std::vector<char>& data = aBold ? _boldData : _regularData;
    if (data.empty()) {
        std::ifstream in(aBold ? _bold : _regular, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return data;
}

FontMetrics SdlFontRasterizer::Metrics(int aPixelSize, bool aBold)
{
    TTF_Font* f = FontFor(aPixelSize, aBold);
    if (!f) return _fallback.Metrics(aPixelSize, aBold);
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

float SdlFontRasterizer::MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold)
{
    if (aUtf8.empty()) return 0.0f;
    TTF_Font* f = FontFor(aPixelSize, aBold);
    if (!f) return _fallback.MeasureWidth(aUtf8, aPixelSize, aBold);
    int w = 0, h = 0;
    const std::string text(aUtf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

bool SdlFontRasterizer::Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut)
{
    if (aUtf8.empty()) return false;
    TTF_Font* f = FontFor(aPixelSize, aBold);
    if (!f) return false;
    const std::string text(aUtf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    const bool ok = SdlSurfaces::ToBitmap(s, aOut);
    if (s) SDL_FreeSurface(s);
    return ok;
}
