// Exact raster operations on 24-bit RGB pixels: the drawing core of canvases, bitmaps and image lists.
// Plain functions over pixel buffers, with no toolkit behind them, so tests call them directly.
#pragma once

#include "Types.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vcl::raster {

// Pixels are 0xFFRRGGBB words; only the low 24 bits take part in the operations.
using Pixel = std::uint32_t;

constexpr Pixel ToPixel(TColor c) { return 0xFF000000u | c.rgb; }
constexpr TColor FromPixel(Pixel p) { return TColor{p & 0xFFFFFFu}; }

// A window onto a pixel buffer; stride counts pixels, not bytes.
struct PixelView {
    Pixel* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    Pixel& at(int x, int y) const { return bits[std::ptrdiff_t(y) * stride + x]; }
};

// A brush of side x side pixels: 8, or 16 for an 8 x 8 brush on a surface of twice the pixel density; row y,
// column x at index side * y + x. A solid brush repeats one colour.
struct BrushPattern {
    std::array<Pixel, 256> pixels{};
    int side = 8;
    bool solid = false;
    static BrushPattern Solid(TColor c) {
        BrushPattern b;
        b.pixels.fill(ToPixel(c));
        b.solid = true;
        return b;
    }
    // The pattern repeats from the top-left corner of the surface drawn on.
    Pixel at(int x, int y) const { return pixels[std::size_t((y & (side - 1)) * side + (x & (side - 1)))]; }
};

// dest := op(source, dest, pattern), bit by bit.
Pixel Apply(TCopyMode mode, Pixel src, Pixel dst, Pixel pattern);

// Copies the source rectangle onto the destination rectangle with a raster operation. Equal sizes copy one
// to one; otherwise the source is stretched (nearest pixel). Pixels that fall outside either surface are
// left alone.
void CopyRect(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, TCopyMode mode,
              const BrushPattern& brush);

// Copies like SRCCOPY, putting `replacement` wherever the source pixel is exactly `from`.
void BrushCopy(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, TColor from,
               TColor replacement);

// Fills the rectangle with the brush.
void FillRect(const PixelView& dst, TRect r, const BrushPattern& brush);

// A one-pixel border along the inside of the rectangle.
void FrameRect(const PixelView& dst, TRect r, TColor colour);

// A line one logical pixel wide from (x0, y0) to (x1, y1), both ends included, across or down, on pixels of
// `scale` device pixels to a logical one, as the desktop's painter draws it with its aliased pen: at scale 2
// each logical pixel of the line covers the device pixels from one before its own up to its first own, so
// the line starts a device pixel early and leaves its last device row or column to what is beneath.
void LogicalLine(const PixelView& dst, int scale, int x0, int y0, int x1, int y1, TColor colour);

// The edges of a panel's bevel along the inside of the logical rectangle, `width` rings deep: raised, the top
// and left in clBtnHighlight and the bottom and right in clBtnShadow, lowered the other way round; the
// bottom and right take the two corners they share with the others. bvNone draws nothing.
void PanelEdge(const PixelView& dst, int scale, TRect r, TBevelCut cut, int width);

// A bevel control's one-pixel frame along the inside of the logical rectangle: lowered, the top and left in
// clBtnShadow and the bottom and right in clBtnHighlight, raised the other way round; the top and left take
// the corners they share with the others.
void BevelFrame(const PixelView& dst, int scale, TRect r, TBevelStyle style);

// Outline in the pen colour and, when `fill` is given, the inside in the brush: together they cover
// Left..Right-1 and Top..Bottom-1.
void Rectangle(const PixelView& dst, TRect r, TColor pen, const BrushPattern* fill);

// Writes the source's pixels at (x, y), except those exactly of the transparent colour.
void DrawTransparent(const PixelView& dst, int x, int y, const PixelView& src, TColor transparent);

} // namespace vcl::raster
