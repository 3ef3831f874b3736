// Retained drawing surfaces: a bitmap owns its pixels, its canvas draws into
// them and tells a listener which rectangle changed, so a control on screen
// repaints that rectangle and nothing else.
#pragma once

#include "pixels.h"
#include "resources.h"
#include "types.h"

#include <functional>
#include <memory>
#include <string>

class TCanvas;

struct TBrush {
    TColor Color = clWhite;
};

// Height is the character height in pixels (the em height, without leading).
struct TFont {
    std::string Name = "ＭＳ Ｐゴシック";
    int Height = 12;
    bool Bold = false;
    TColor Color = clWindowText;
};

// Something that can be drawn on a canvas at its natural size.
class TGraphic : public TObject {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(TCanvas& canvas, int x, int y) const = 0;
};

using TChangeListener = std::function<void(const TRect&)>;

class TCanvas {
public:
    explicit TCanvas(TPixels& pixels) : pixels_(pixels) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TFont Font;

    void FillRect(const TRect& rect);
    // One line of text with its top-left corner at (x, y); the text's
    // background is filled with the brush colour.
    void TextOut(int x, int y, const std::string& text);
    int TextHeight(const std::string& text) const;
    void Draw(int x, int y, const TGraphic& graphic);
    // Copies source rectangle sourceRect of source into dest, stretching it
    // when the sizes differ (nearest pixel, no smoothing).
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    // Places pixels at their natural size, as pictures draw themselves.
    void DrawPixels(int x, int y, const TPixels& pixels);
    // The colour at (x, y); 0xFFFFFFFF outside the surface.
    TColor Pixel(int x, int y) const;

    const TPixels& Pixels() const { return pixels_; }
    void SetListener(TChangeListener listener) { listener_ = std::move(listener); }

private:
    void Changed(const TRect& rect);

    TPixels& pixels_;
    TChangeListener listener_;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    // A new size starts out white.
    void SetSize(int width, int height);
    // Replaces the pixels with the named bitmap resource of the module.
    void LoadFromResourceName(TModule module, const std::string& name);
    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }
    const TPixels& Pixels() const { return pixels_; }
    void SetListener(TChangeListener listener);

private:
    void ChangedWhole();

    TPixels pixels_;
    TCanvas canvas_;
    TChangeListener listener_;
};

// What an image control shows: nothing, or a bitmap.
class TPicture {
public:
    bool Empty() const { return !bitmap_; }
    // The picture's bitmap; asking for it on an empty picture makes one.
    TBitmap& Bitmap();
    void SetListener(TChangeListener listener);

private:
    std::unique_ptr<TBitmap> bitmap_;
    TChangeListener listener_;
};
