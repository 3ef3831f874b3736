// The JPEG picture, decoded with libjpeg into pixels of our own.
#pragma once

#include "graphics.h"
#include "pixels.h"

#include <cstdint>
#include <span>
#include <string>

class TResourceStream;

class TJPEGImage : public TGraphic {
public:
    // Decodes the rest of the stream. Corrupt or truncated data raises
    // EInvalidGraphic and leaves the picture empty.
    void LoadFromStream(TResourceStream& stream);
    void LoadFromBytes(std::span<const std::uint8_t> data, const std::string& name);

    bool Empty() const { return pixels_.IsNull(); }
    int Width() const override { return pixels_.Width(); }
    int Height() const override { return pixels_.Height(); }
    void Draw(TCanvas& canvas, int x, int y) const override { canvas.DrawPixels(x, y, pixels_); }
    const TPixels& Pixels() const { return pixels_; }

private:
    TPixels pixels_;
};
