/*
 * Implements the pixel buffer and the clipped fill, copy and stretch operations on it. Each
 * operation first intersects its target rectangle with the destination bounds, so every write
 * stays inside dest, and returns that rectangle for the canvas to report as changed. Stretching
 * maps each destination row and column to a source index through the centre of its span; equal
 * sizes take a straight row copy instead.
 */
#include "pixels.h"

#include <algorithm>

TRect Intersect(const TRect& a, const TRect& b)
{
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // Disjoint rectangles give an inverted result, e.g. {0,0,10,10} and {20,0,30,10} give Left 20,
    // Right 10; it is normalised to a default rectangle so callers see one empty form.
    return r.IsEmpty() ? TRect{} : r;
}

// A buffer with no pixels has no size at all, so all empty buffers are equal.
TPixels::TPixels(int width, int height, TPixel fill)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0),
      data_(std::size_t(width_) * std::size_t(height_), fill)
{
}

TPixels TPixels::Copy(const TRect& area) const
{
    // Parts of area outside the buffer are dropped, so the copy can be smaller than asked: area
    // {-2,0,3,3} on a 5x5 buffer gives a 3x3 copy of columns 0 to 2.
    const TRect inside = Intersect(area, Bounds());
    TPixels copy(inside.Width(), inside.Height(), 0);
    for (int y = 0; y < copy.Height(); ++y)
        std::copy_n(Row(inside.Top + y) + inside.Left, copy.Width(), copy.Row(y));
    return copy;
}

TRect FillPixels(TPixels& dest, const TRect& area, TPixel pixel)
{
    const TRect inside = Intersect(area, dest.Bounds());
    for (int y = inside.Top; y < inside.Bottom; ++y)
        std::fill(dest.Row(y) + inside.Left, dest.Row(y) + inside.Right, pixel);
    return inside;
}

TRect CopyPixels(TPixels& dest, int x, int y, const TPixels& source)
{
    // Source pixel (0,0) lands at (x, y), so the source row is row - y and the first source column
    // inside.Left - x. E.g. x = -3, source 5 wide, dest 10 wide: placed spans -3..2, inside 0..2,
    // and source columns 3 and 4 are copied.
    const TRect placed{x, y, x + source.Width(), y + source.Height()};
    const TRect inside = Intersect(placed, dest.Bounds());
    for (int row = inside.Top; row < inside.Bottom; ++row)
        std::copy_n(source.Row(row - y) + (inside.Left - x), inside.Width(), dest.Row(row) + inside.Left);
    return inside;
}

namespace {

// The source index whose span covers the centre of destination index d.
int SourceIndex(int d, int start, int count, int span)
{
    // The centre of d is d + 0.5, scaled by count/span and offset by start; doubling both sides
    // keeps it in integers and 64-bit products keep large sizes from overflowing. E.g. span 4 over
    // count 2: d = 0..3 gives (1,3,5,7)*2/8 = 0, 0, 1, 1.
    return start + int((2LL * d + 1) * count / (2LL * span));
}

// An equal-size copy (the picture reveal's strips): plain rows, no lookup.
TRect CopyOpaque(TPixels& dest, const TRect& visible, const TPixels& source, int dx, int dy)
{
    // dx and dy turn destination coordinates into source ones; the source bounds moved back by
    // them clip rows and columns the source does not have.
    const TRect inside = Intersect(visible, {source.Bounds().Left - dx, source.Bounds().Top - dy,
                                                source.Bounds().Right - dx, source.Bounds().Bottom - dy});
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const TPixel* in = source.Row(y + dy) + inside.Left + dx;
        TPixel* out = dest.Row(y) + inside.Left;
        // Each copied pixel gets its alpha forced opaque, as stretching promises.
        for (int i = 0; i < inside.Width(); ++i)
            out[i] = in[i] | OpaqueBlack;
    }
    return visible;
}

} // namespace

TRect StretchPixels(TPixels& dest, const TRect& to, const TPixels& source, const TRect& from)
{
    const TRect visible = Intersect(to, dest.Bounds());
    // An empty visible area also covers a destination with no width or height, which SourceIndex
    // divides by.
    if (visible.IsEmpty() || from.IsEmpty())
        return {};
    // Equal sizes map pixel for pixel, so the offset alone turns destination coordinates into
    // source ones.
    if (to.Width() == from.Width() && to.Height() == from.Height())
        return CopyOpaque(dest, visible, source, from.Left - to.Left, from.Top - to.Top);
    // The board's cells are stretched many times in a chain of clears: the
    // source columns are looked up once per copy.
    thread_local std::vector<int> columns;
    // The buffer is kept per thread and reused across calls, resized to the visible width each
    // time.
    columns.resize(std::size_t(visible.Width()));
    // When every column falls inside the source, the inner loop skips the per-pixel bounds test.
    bool columnsInside = true;
    for (int x = visible.Left; x < visible.Right; ++x) {
        // E.g. to spanning x 10..14 (width 4) from source columns 0..2: x = 10..13 map to source
        // columns 0, 0, 1, 1.
        const int sx = SourceIndex(x - to.Left, from.Left, from.Width(), to.Width());
        columns[std::size_t(x - visible.Left)] = sx;
        columnsInside = columnsInside && sx >= 0 && sx < source.Width();
    }
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const int sy = SourceIndex(y - to.Top, from.Top, from.Height(), to.Height());
        // Rows whose source row lies outside the source buffer keep their old destination pixels.
        if (sy < 0 || sy >= source.Height())
            continue;
        const TPixel* in = source.Row(sy);
        TPixel* out = dest.Row(y) + visible.Left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int sx = columns[i];
            if (columnsInside || (sx >= 0 && sx < source.Width()))
                out[i] = in[sx] | OpaqueBlack;
        }
    }
    return visible;
}
