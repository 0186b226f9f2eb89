#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/Log.h"

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* aRenderer) : _renderer(aRenderer)
{
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    _area = {0, 0, w, h};
}

SdlRenderBackend::~SdlRenderBackend() { DestroyAllTexturesNow(); }

void SdlRenderBackend::DestroyAllTexturesNow()
{
    for (auto& [id, info] : _textures) SDL_DestroyTexture(info.texture);
    _textures.clear();
}

void SdlRenderBackend::SetGameArea(const PixelRect& aArea) { _area = aArea; }

void SdlRenderBackend::BeginFrame(Color aClear)
{
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Rect area{_area.x, _area.y, _area.width, _area.height};
    SDL_RenderSetViewport(_renderer, &area);
    const Color32 c(aClear);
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
        SDL_RenderFlush(_renderer);
    }
}

TextureId SdlRenderBackend::CreateTexture(const Bitmap& aPixels)
{
    if (aPixels.empty()) return 0;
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
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
}

void SdlRenderBackend::DrawTriangles(TextureId aTexture, const RenderVertex* aVertices, int aVertexCount,
                                     const int* aIndices, int aIndexCount)
{
    SDL_Texture* texture = nullptr;
    if (aTexture) {
        auto it = _textures.find(aTexture);
        if (it == _textures.end()) return;
        texture = it->second.texture;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    if (aVertexCount <= 0) return;
    // One buffer for every draw: it only grows, so steady frames allocate nothing here.
    if (_vertices.size() < static_cast<std::size_t>(aVertexCount)) _vertices.resize(static_cast<std::size_t>(aVertexCount));
    for (int i = 0; i < aVertexCount; ++i) {
        const RenderVertex& s = aVertices[i];
        _vertices[static_cast<std::size_t>(i)] = SDL_Vertex{{s.position.x, s.position.y},
                                                            {s.color.r, s.color.g, s.color.b, s.color.a},
                                                            {s.uv.x, s.uv.y}};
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
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, aColor.r, aColor.g, aColor.b, aColor.a);
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    auto it = _textures.find(aTexture);
    if (it == _textures.end()) return;
    const TextureInfo& info = it->second;
    const int x0 = static_cast<int>(std::lround(aUvMin.x * static_cast<float>(info.width)));
    const int x1 = static_cast<int>(std::lround(aUvMax.x * static_cast<float>(info.width)));
    const int y0 = static_cast<int>(std::lround(aUvMin.y * static_cast<float>(info.height)));
    const int y1 = static_cast<int>(std::lround(aUvMax.y * static_cast<float>(info.height)));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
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
    aOut.Resize(_area.width, _area.height);
    const SDL_Rect area{0, 0, _area.width, _area.height};
    return SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, aOut.rgba.data(), _area.width * 4) == 0;
}
