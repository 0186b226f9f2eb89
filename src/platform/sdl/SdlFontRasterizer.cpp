/*
 * Measures and draws text with SDL_ttf, falling back to the approximate font whenever a face
 * cannot be had. Metrics, MeasureWidth and Render all get their font from FontAt, which starts the
 * library, opens the face on first use and switches it to the wanted size. That font is shared, so
 * its size holds only until the next FontAt call for the same weight. Metrics and widths are
 * looked up first, so repeated questions leave the font alone.
 */
#include "platform/sdl/SdlFontRasterizer.h"


#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlSurfaces.h"

namespace {
// The whole file in one read.
std::vector<char> ReadFontFile(const std::string& aPath)
{
    // Empty on every failure, a short read included, so the caller has one case to test.
    std::vector<char> data;
    std::FILE* file = std::fopen(aPath.c_str(), "rb");
    if (!file) return data;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            data.resize(static_cast<std::size_t>(size));
            if (std::fread(data.data(), 1, data.size(), file) != data.size()) data.clear();
        }
    }
    std::fclose(file);
    return data;
}
} // namespace

SdlFontRasterizer::SdlFontRasterizer(std::string aRegular, std::string aBold)
{
    _faces[0].path = std::move(aRegular);
    _faces[1].path = std::move(aBold);
}

SdlFontRasterizer::~SdlFontRasterizer()
{
    // Without the library no face was ever opened. Fonts close before the library quits, and the
    // file bytes they read from go last, with the members.
    if (!_ttf) return;
    for (Face& f : _faces)
        if (f.font) _ttf->CloseFont(f.font);
    _ttf->Quit();
}

bool SdlFontRasterizer::Start()
{
    // The first attempt settles it: a failure is remembered and not tried again.
    if (_started) return _ttf != nullptr;
    _started = true;
    const SdlTtfApi* ttf = SdlLibraries::Ttf();
    if (!ttf) return false;
    if (ttf->Init() != 0) {
        Log::Error(std::string("SDL_ttf is not available: ") + SDL_GetError());
        return false;
    }
    _ttf = ttf;
    return true;
}

bool SdlFontRasterizer::ok() { return FontAt(24, false) != nullptr; }

TTF_Font* SdlFontRasterizer::FontAt(int aPixelSize, bool aBold)
{
    if (!Start()) return nullptr;
    const SdlTtfApi* ttf = _ttf;
    const int size = ClampSize(aPixelSize);
    Face& face = _faces[aBold ? 1 : 0];
    if (face.font) {
        // The size is recorded only after the switch succeeds, so a failed switch is tried again
        // next time.
        if (face.size != size) {
            if (ttf->SetFontSize(face.font, size) != 0) {
                Log::Error(Format("Cannot set font {0} to size {1}: {2}", face.path, size, SDL_GetError()));
                return nullptr;
            }
            face.size = size;
        }
        return face.font;
    }
    if (face.failed) return nullptr;
    if (face.data.empty()) face.data = ReadFontFile(face.path);
    if (!face.data.empty()) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(face.data.data(), static_cast<int>(face.data.size())))
            face.font = ttf->OpenFontRW(rw, 1, size);
    }
    if (!face.font) {
        Log::Error("Cannot open font " + face.path);
        face.failed = true;
        return nullptr;
    }
    ++_opened;
    face.size = size;
    return face.font;
}

FontMetrics SdlFontRasterizer::Metrics(int aPixelSize, bool aBold)
{
    // Size 24 gives key 48 for regular and 49 for bold, so weights never collide.
    const std::uint64_t key = MetricsKey(ClampSize(aPixelSize), aBold);
    if (auto it = _metrics.find(key); it != _metrics.end()) return it->second;
    TTF_Font* f = FontAt(aPixelSize, aBold);
    if (!f) return _fallback.Metrics(aPixelSize, aBold);
    // SDL_ttf gives the descent as a negative number below the baseline; it is stored here as a
    // positive distance.
    const FontMetrics m{static_cast<float>(_ttf->FontAscent(f)), static_cast<float>(-_ttf->FontDescent(f)),
                        static_cast<float>(_ttf->FontLineSkip(f))};
    _metrics.emplace(key, m);
    return m;
}

float SdlFontRasterizer::MeasureWidth(std::string_view aUtf8, int aPixelSize, bool aBold)
{
    if (aUtf8.empty()) return 0.0f;
    std::string& key = _widthKey;
    key.clear();
    key += ToText(ClampSize(aPixelSize));
    // The letter also separates size from text: "6" at size 3 is "3r6", which cannot be mistaken
    // for a text at size 36.
    key += aBold ? 'b' : 'r';
    key += aUtf8;
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    TTF_Font* f = FontAt(aPixelSize, aBold);
    if (!f) return _fallback.MeasureWidth(aUtf8, aPixelSize, aBold);
    int w = 0, h = 0;
    // The key ends with the text: its tail is the text, terminated.
    const char* text = key.c_str() + (key.size() - aUtf8.size());
    if (_ttf->SizeUTF8(f, text, &w, &h) != 0) return 0.0f;
    // The whole table is emptied at the limit; widths still in use are simply measured again.
    if (_widths.size() >= MAX_REMEMBERED_WIDTHS) _widths.clear();
    _widths.emplace(key, static_cast<float>(w));
    return static_cast<float>(w);
}

bool SdlFontRasterizer::Render(std::string_view aUtf8, int aPixelSize, bool aBold, Bitmap& aOut)
{
    if (aUtf8.empty()) return false;
    TTF_Font* f = FontAt(aPixelSize, aBold);
    if (!f) return _fallback.Render(aUtf8, aPixelSize, aBold, aOut);
    // The view need not end in a zero, which SDL_ttf requires, hence the copy.
    const std::string text(aUtf8);
    SDL_Surface* s = _ttf->RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    const bool ok = SdlSurfaces::ToBitmap(s, aOut);
    if (s) SDL_FreeSurface(s);
    return ok;
}
