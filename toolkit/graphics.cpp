/*
 * Implements the canvas, bitmap and picture, which share one flow: each drawing call writes into
 * the pixel buffer through the pixel helpers, and the canvas clips the rectangle they return to
 * the buffer and hands it to its listener. A bitmap's canvas refers to the bitmap's own pixels, so
 * a new size or a loaded resource replaces them under the canvas and reports the whole bounds. A
 * picture keeps its listener and passes it on to the bitmap it creates on first request, so the
 * listener may be set before or after the bitmap exists.
 */
#include "graphics.h"

#include "dib.h"
#include "platform.h"

void TCanvas::Changed(const TRect& rect)
{
    // Helpers may report rectangles reaching past the buffer; an empty intersection notifies
    // nobody.
    const TRect inside = Intersect(rect, pixels_.Bounds());
    if (listener_ && !inside.IsEmpty())
        listener_(inside);
}

void TCanvas::FillRect(const TRect& rect)
{
    Changed(FillPixels(pixels_, rect, ResolveColor(Brush.Color)));
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    // An empty buffer draws no text and reports no change.
    if (pixels_.IsNull())
        return;
    Changed(RenderTextLine(pixels_, x, y, text, Font, Brush.Color));
}

int TCanvas::TextHeight(const std::string&) const { return TextLineHeight(Font); }

void TCanvas::Draw(int x, int y, const TGraphic& graphic) { graphic.Draw(*this, x, y); }

void TCanvas::DrawPixels(int x, int y, const TPixels& pixels) { Changed(CopyPixels(pixels_, x, y, pixels)); }

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    Changed(StretchPixels(pixels_, dest, source.pixels_, sourceRect));
}

TColor TCanvas::Pixel(int x, int y) const
{
    return pixels_.Contains(x, y) ? ColorOf(pixels_.At(x, y)) : 0xFFFFFFFF;
}

TBitmap::TBitmap() : canvas_(pixels_) {}

void TBitmap::SetSize(int width, int height)
{
    pixels_ = TPixels(width, height, PixelOf(clWhite));
    ChangedWhole();
}

void TBitmap::LoadFromResourceName(TModule, const std::string& name)
{
    const auto data = FindResourceData(name, BitmapResource);
    if (data.data() == nullptr)
        throw EResNotFound(name);
    pixels_ = DecodeDib(data, name);
    ChangedWhole();
}

void TBitmap::SetListener(TChangeListener listener)
{
    // The bitmap keeps a copy for whole-bitmap changes; the canvas gets the original for its
    // drawing changes.
    listener_ = listener;
    canvas_.SetListener(std::move(listener));
}

void TBitmap::ChangedWhole()
{
    if (listener_)
        listener_(pixels_.Bounds());
}

TBitmap& TPicture::Bitmap()
{
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->SetListener(listener_);
    }
    return *bitmap_;
}

void TPicture::SetListener(TChangeListener listener)
{
    listener_ = std::move(listener);
    if (bitmap_)
        bitmap_->SetListener(listener_);
}
