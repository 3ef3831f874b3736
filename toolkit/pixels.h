// A plain pixel buffer and the pixel work every backend shares: filling,
// copying and nearest-pixel stretching. Pixels are 32-bit 0xAARRGGBB values,
// rows from the top, no padding between rows.
#pragma once

#include "types.h"

#include <cstdint>
#include <vector>

using TPixel = std::uint32_t;

constexpr TPixel OpaqueBlack = 0xff000000u;

// An opaque pixel of a plain (non-palette) colour.
constexpr TPixel PixelOf(TColor colour)
{
    return OpaqueBlack | (TPixel(GetRValue(colour)) << 16) | (TPixel(GetGValue(colour)) << 8) | TPixel(GetBValue(colour));
}
constexpr TColor ColorOf(TPixel pixel)
{
    return (RGB)(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff));
}

class TPixels {
public:
    TPixels() = default;
    TPixels(int width, int height, TPixel fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsNull() const { return width_ == 0 || height_ == 0; }
    TRect Bounds() const { return {0, 0, width_, height_}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    TPixel* Row(int y) { return data_.data() + std::size_t(y) * std::size_t(width_); }
    const TPixel* Row(int y) const { return data_.data() + std::size_t(y) * std::size_t(width_); }
    TPixel* Data() { return data_.data(); }
    const TPixel* Data() const { return data_.data(); }
    TPixel At(int x, int y) const { return Row(y)[x]; }

    // The pixels of a rectangle inside this buffer, as a buffer of its own.
    TPixels Copy(const TRect& area) const;

    friend bool operator==(const TPixels&, const TPixels&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TPixel> data_;
};

// Each writes only inside dest and returns the rectangle it changed.
TRect FillPixels(TPixels& dest, const TRect& area, TPixel pixel);
// The source at its natural size with its top-left corner at (x, y).
TRect CopyPixels(TPixels& dest, int x, int y, const TPixels& source);
// Source rectangle `from` stretched over `to`: destination pixel d takes the
// source pixel whose span covers d's centre. The result is opaque.
TRect StretchPixels(TPixels& dest, const TRect& to, const TPixels& source, const TRect& from);
