/*
 * One flat byte array holds the image, and At turns a column and row into a pointer to four bytes.
 */
#pragma once
// Pixels in memory: 8-bit RGBA, straight alpha, rows from the top.
#include <cstdint>
#include <vector>

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    void Resize(int aWidth, int aHeight)
    {
        width = aWidth;
        height = aHeight;
        // Old pixels are dropped and all bytes become zero, which is transparent black.
        rgba.assign(static_cast<std::size_t>(aWidth) * static_cast<std::size_t>(aHeight) * 4u, 0);
    }
    // No bounds check. At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* At(int aX, int aY) { return rgba.data() + (static_cast<std::size_t>(aY) * width + aX) * 4u; }
    const std::uint8_t* At(int aX, int aY) const
    {
        return rgba.data() + (static_cast<std::size_t>(aY) * width + aX) * 4u;
    }
};
