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

// Outline in the pen colour and, when `fill` is given, the inside in the brush: together they cover
// Left..Right-1 and Top..Bottom-1.
void Rectangle(const PixelView& dst, TRect r, TColor pen, const BrushPattern* fill);

// Writes the source's pixels at (x, y), except those exactly of the transparent colour.
void DrawTransparent(const PixelView& dst, int x, int y, const PixelView& src, TColor transparent);

} // namespace vcl::raster
