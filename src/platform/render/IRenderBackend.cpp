/*
 * Splits a quad into triangles 0-1-2 and 0-2-3, which share the diagonal from top left to bottom
 * right, and passes them to the backend's own DrawTriangles.
 */
#include "platform/render/IRenderBackend.h"

void IRenderBackend::DrawQuad(TextureId aTexture, const Vector2 aCorners[4], Vector2 aUvMin, Vector2 aUvMax, Color32 aColor)
{
    const RenderVertex v[4] = {
        {aCorners[0], aColor, {aUvMin.x, aUvMin.y}},
        {aCorners[1], aColor, {aUvMax.x, aUvMin.y}},
        {aCorners[2], aColor, {aUvMax.x, aUvMax.y}},
        {aCorners[3], aColor, {aUvMin.x, aUvMax.y}},
    };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(aTexture, v, 4, indices, 6);
}
