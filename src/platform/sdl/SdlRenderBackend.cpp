/*
 * Draws the engine's quads and triangles through an SDL_Renderer and keeps the table from texture
 * ids to SDL textures. CreateTexture() tries PlaceInAtlas() first and falls back to a texture of
 * its own; the draw calls look the id up and shift their coordinates to where the picture lies on
 * its texture. BeginFrame() sets the viewport that later draws are relative to, so it comes before
 * them, and EndFrame() after them. The textures belong to this object and must be destroyed before
 * the renderer is.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

// With a null renderer the area stays 0 by 0 and the atlas stays off. Otherwise the area starts as
// the whole output until SetGameArea() narrows it.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* aRenderer) : _renderer(aRenderer)
{
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    _area = {0, 0, w, h};
    SDL_RendererInfo info{};
    _useAtlas = _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderBackend::~SdlRenderBackend() { DestroyAllTexturesNow(); }

// Both containers are emptied, so the destructor may run this again after an owner has called it.
void SdlRenderBackend::DestroyAllTexturesNow()
{
    // Pictures in an atlas only borrow their page's texture. Destroying it for each of them would
    // free one page many times; the pages go once, below.
    for (auto& [id, info] : _textures)
        if (info.atlas < 0) SDL_DestroyTexture(info.texture);
    _textures.clear();
    for (Atlas& a : _atlases) SDL_DestroyTexture(a.texture);
    _atlases.clear();
}

std::size_t SdlRenderBackend::atlasPageCount() const { return _atlases.size(); }

// Finds or makes a page with a free slot, uploads the picture with its ring and fills aOut. False
// means the caller must make a separate texture. The picture must not be empty, as the edge copies
// read its first and last pixels; CreateTexture() checks that.
bool SdlRenderBackend::PlaceInAtlas(const Bitmap& aPixels, TextureInfo& aOut)
{
    if (!_useAtlas) return false;
    // The 2 is the ring, one pixel on each side. A 62 pixel picture needs 64 and takes the
    // smallest slot, one of 63 needs 65 and takes a 128 slot, and one of 255 needs 257 and fits
    // none.
    const int side = std::max(aPixels.width, aPixels.height) + 2;
    int slotSize = 0;
    for (int s : ATLAS_SLOT_SIZES)
        if (side <= s) {
            slotSize = s;
            break;
        }
    if (!slotSize) return false;
    int atlas = -1;
    for (std::size_t i = 0; i < _atlases.size(); ++i)
        if (_atlases[i].slotSize == slotSize && !_atlases[i].freeSlots.empty()) {
            atlas = static_cast<int>(i);
            break;
        }
    if (atlas < 0) {
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ATLAS_PAGE_SIZE,
                                           ATLAS_PAGE_SIZE);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        Atlas a{t, slotSize, {}};
        // For 64 pixel slots that is 16 * 16 = 256 to a page, for 256 pixel slots 4 * 4 = 16.
        const int slots = (ATLAS_PAGE_SIZE / slotSize) * (ATLAS_PAGE_SIZE / slotSize);
        // Taken from the back: the first slots fill first.
        for (int k = slots - 1; k >= 0; --k) a.freeSlots.push_back(k);
        _atlases.push_back(std::move(a));
        atlas = static_cast<int>(_atlases.size()) - 1;
    }
    // Pages are appended and none is removed alone, so the index kept in a TextureInfo stays right
    // while _atlases grows. A pointer to an Atlas would not.
    Atlas& a = _atlases[static_cast<std::size_t>(atlas)];
    const int slot = a.freeSlots.back();
    a.freeSlots.pop_back();
    const int perRow = ATLAS_PAGE_SIZE / slotSize;
    // Slots are numbered row by row. Slot 17 on a page of 64 pixel slots is column 1, row 1, so it
    // starts at (64, 64) and its picture at (65, 65).
    const int sx = (slot % perRow) * slotSize;
    const int sy = (slot / perRow) * slotSize;
    // The picture with its edge copied one pixel outwards all round.
    const int w = aPixels.width, h = aPixels.height, rw = w + 2, rh = h + 2;
    _slotPixels.resize(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh) * 4u);
    for (int y = 0; y < rh; ++y) {
        // The clamp makes row 0 repeat the picture's first row and row h + 1 its last, which gives
        // the ring's top and bottom, corners included.
        const std::uint8_t* src = aPixels.At(0, std::clamp(y - 1, 0, h - 1));
        std::uint8_t* dst = _slotPixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rw) * 4u;
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, static_cast<std::size_t>(w) * 4u);
        // The left ring pixel, the row itself and the right ring pixel are written in turn,
        // filling all w + 2 pixels. No bytes from the picture that used this buffer before are
        // left in the row.
        std::memcpy(dst + (static_cast<std::size_t>(w) + 1) * 4u, src + (static_cast<std::size_t>(w) - 1) * 4u, 4);
    }
    const SDL_Rect area{sx, sy, rw, rh};
    if (SDL_UpdateTexture(a.texture, &area, _slotPixels.data(), rw * 4) != 0) {
        // The slot goes back, so a failed upload does not use it up.
        a.freeSlots.push_back(slot);
        return false;
    }
    aOut = TextureInfo{a.texture, w, h, sx + 1, sy + 1, atlas, slot};
    return true;
}

void SdlRenderBackend::MapUv(const TextureInfo& aInfo, float aU, float aV, float& aOutU, float& aOutV) const
{
    if (aInfo.atlas < 0) {
        aOutU = aU;
        aOutV = aV;
        return;
    }
    // The page's side is a power of two, so these divisions are exact.
    constexpr float page = static_cast<float>(ATLAS_PAGE_SIZE);
    // A picture 32 wide that starts at x = 65 maps u = 0.5 to (65 + 16) / 1024.
    aOutU = (static_cast<float>(aInfo.x) + aU * static_cast<float>(aInfo.width)) / page;
    aOutV = (static_cast<float>(aInfo.y) + aV * static_cast<float>(aInfo.height)) / page;
}

void SdlRenderBackend::SetGameArea(const PixelRect& aArea) { _area = aArea; }

void SdlRenderBackend::BeginFrame(Color aClear)
{
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Black goes over the whole output first and becomes the letterbox; the clear colour then
    // fills the game area alone.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Rect area{_area.x, _area.y, _area.width, _area.height};
    SDL_RenderSetViewport(_renderer, &area);
    const Color32 c(aClear);
    // Without blending the fill replaces what is there. The alpha of aClear is ignored.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    const SDL_Rect all{0, 0, _area.width, _area.height};
    SDL_RenderFillRect(_renderer, &all);
}

void SdlRenderBackend::EndFrame()
{
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (presents()) {
        SDL_RenderPresent(_renderer);
    } else {
        // SDL may hold draws back in a batch. Without a present to push them out, the flush gets
        // them into the surface.
        SDL_RenderFlush(_renderer);
    }
}

TextureId SdlRenderBackend::CreateTexture(const Bitmap& aPixels)
{
    // 0 stands for no texture: the draw calls take it as a plain coloured shape. Real ids count up
    // from 1 and are not handed out again after a destroy.
    if (aPixels.empty()) return 0;
    TextureInfo placed{nullptr, 0, 0};
    if (PlaceInAtlas(aPixels, placed)) {
        const TextureId id = _nextTexture++;
        _textures.emplace(id, placed);
        return id;
    }
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, aPixels.width,
                                       aPixels.height);
    if (!t) {
        Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, aPixels.rgba.data(), aPixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const TextureId id = _nextTexture++;
    _textures.emplace(id, TextureInfo{t, aPixels.width, aPixels.height});
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId aTexture)
{
    auto it = _textures.find(aTexture);
    if (it == _textures.end()) return;
    const TextureInfo& info = it->second;
    // The page stays and the slot becomes the next one taken from it. The old pixels remain until
    // a new picture is uploaded over them.
    if (info.atlas >= 0) _atlases[static_cast<std::size_t>(info.atlas)].freeSlots.push_back(info.slot);
    else SDL_DestroyTexture(info.texture);
    _textures.erase(it);
}

void SdlRenderBackend::DrawTriangles(TextureId aTexture, const RenderVertex* aVertices, int aVertexCount,
                                     const int* aIndices, int aIndexCount)
{
    SDL_Texture* texture = nullptr;
    const TextureInfo* info = nullptr;
    if (aTexture) {
        auto it = _textures.find(aTexture);
        // An unknown or destroyed id draws nothing, unlike id 0, which draws untextured.
        if (it == _textures.end()) return;
        info = &it->second;
        texture = info->texture;
        // DrawQuad() leaves its tint on the texture, and an atlas page is shared by many pictures.
        // It is reset here, so the colour comes from the vertices alone.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    if (aVertexCount <= 0) return;
    // One buffer for every draw: it only grows, so steady frames allocate nothing here.
    if (_vertices.size() < static_cast<std::size_t>(aVertexCount)) _vertices.resize(static_cast<std::size_t>(aVertexCount));
    for (int i = 0; i < aVertexCount; ++i) {
        const RenderVertex& s = aVertices[i];
        float u = s.uv.x, v = s.uv.y;
        if (info) MapUv(*info, s.uv.x, s.uv.y, u, v);
        _vertices[static_cast<std::size_t>(i)] = SDL_Vertex{{s.position.x, s.position.y},
                                                            {s.color.r, s.color.g, s.color.b, s.color.a},
                                                            {u, v}};
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), aVertexCount, aIndices, aIndexCount);
}

void SdlRenderBackend::DrawQuad(TextureId aTexture, const Vector2 aCorners[4], Vector2 aUvMin, Vector2 aUvMax,
                                Color32 aColor)
{
    // Upright, unmirrored rectangles take the blit path: exact and filtered when scaled.
    const bool upright = aCorners[0].y == aCorners[1].y && aCorners[1].x == aCorners[2].x &&
                         aCorners[2].y == aCorners[3].y && aCorners[3].x == aCorners[0].x &&
                         aCorners[1].x > aCorners[0].x && aCorners[3].y > aCorners[0].y && aUvMax.x >= aUvMin.x &&
                         aUvMax.y >= aUvMin.y;
    if (!upright) {
        IRenderBackend::DrawQuad(aTexture, aCorners, aUvMin, aUvMax, aColor);
        return;
    }
    const SDL_FRect dst{aCorners[0].x, aCorners[0].y, aCorners[1].x - aCorners[0].x, aCorners[3].y - aCorners[0].y};
    if (!aTexture) {
        // An opaque fill blended is the fill itself, pixel for pixel: filled straight, it costs a copy.
        SDL_SetRenderDrawBlendMode(_renderer, aColor.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, aColor.r, aColor.g, aColor.b, aColor.a);
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    auto it = _textures.find(aTexture);
    if (it == _textures.end()) return;
    const TextureInfo& info = it->second;
    // The blit takes whole source pixels, so the range is rounded. With a width of 32, 0.25 to
    // 0.75 gives 8 to 24; for a picture at x = 65 the source starts at 73 and is 16 wide.
    const int x0 = static_cast<int>(std::lround(aUvMin.x * static_cast<float>(info.width)));
    const int x1 = static_cast<int>(std::lround(aUvMax.x * static_cast<float>(info.width)));
    const int y0 = static_cast<int>(std::lround(aUvMin.y * static_cast<float>(info.height)));
    const int y1 = static_cast<int>(std::lround(aUvMax.y * static_cast<float>(info.height)));
    // A part that rounds to no pixels is not drawn.
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{info.x + x0, info.y + y0, x1 - x0, y1 - y0};
    // Set on every textured blit, since the texture still carries the tint of the draw before.
    SDL_SetTextureColorMod(info.texture, aColor.r, aColor.g, aColor.b);
    SDL_SetTextureAlphaMod(info.texture, aColor.a);
    SDL_RenderCopyF(_renderer, info.texture, &src, &dst);
}

void SdlRenderBackend::SetClipRect(const PixelRect* aClip)
{
    if (!aClip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect r{aClip->x, aClip->y, aClip->width, aClip->height};
    SDL_RenderSetClipRect(_renderer, &r);
}

bool SdlRenderBackend::ReadPixels(Bitmap& aOut)
{
    // aOut takes the game area's size even when the read then fails, so its pixels count only on
    // true.
    aOut.Resize(_area.width, _area.height);
    const SDL_Rect area{0, 0, _area.width, _area.height};
    return SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, aOut.rgba.data(), _area.width * 4) == 0;
}
