// Exact raster operations on 24-bit RGB pixels.
#include "Raster.h"

#include <algorithm>

namespace vcl::raster {

namespace {

constexpr Pixel kRgb = 0xFFFFFFu;
constexpr Pixel kOpaque = 0xFF000000u;

// The part of `r` that lies on a surface of the given size.
TRect Clip(TRect r, int width, int height) {
    return TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width), std::min(r.Bottom, height)};
}

// Calls fn(destPixel, sourcePixel, x, y) for every destination pixel of dstRect whose source pixel exists.
template <class Fn>
void ForEachMapped(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, Fn fn) {
    const int dw = dstRect.Width(), dh = dstRect.Height();
    const int sw = srcRect.Width(), sh = srcRect.Height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || !dst.bits || !src.bits) return;
    const TRect clip = Clip(dstRect, dst.width, dst.height);
    if (sw == dw && sh == dh) {
        const int dx0 = std::max(clip.Left, dstRect.Left - srcRect.Left);
        const int dx1 = std::min(clip.Right, dstRect.Left - srcRect.Left + src.width);
        const int dy0 = std::max(clip.Top, dstRect.Top - srcRect.Top);
        const int dy1 = std::min(clip.Bottom, dstRect.Top - srcRect.Top + src.height);
        const int ox = srcRect.Left - dstRect.Left, oy = srcRect.Top - dstRect.Top;
        for (int y = dy0; y < dy1; ++y) {
            Pixel* d = &dst.at(0, y);
            const Pixel* s = &src.at(0, y + oy) + ox;
            for (int x = dx0; x < dx1; ++x) fn(d[x], s[x], x, y);
        }
        return;
    }
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        const int sy = srcRect.Top + int(std::int64_t(y - dstRect.Top) * sh / dh);
        if (sy < 0 || sy >= src.height) continue;
        for (int x = clip.Left; x < clip.Right; ++x) {
            const int sx = srcRect.Left + int(std::int64_t(x - dstRect.Left) * sw / dw);
            if (sx < 0 || sx >= src.width) continue;
            fn(dst.at(x, y), src.at(sx, sy), x, y);
        }
    }
}

// A one-to-one SRCCOPY, a row at a time.
void CopyRows(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect) {
    if (!dst.bits || !src.bits) return;
    const int ox = srcRect.Left - dstRect.Left, oy = srcRect.Top - dstRect.Top;
    const int x0 = std::max({dstRect.Left, 0, -ox}), x1 = std::min({dstRect.Right, dst.width, src.width - ox});
    const int y0 = std::max({dstRect.Top, 0, -oy}), y1 = std::min({dstRect.Bottom, dst.height, src.height - oy});
    for (int y = y0; y < y1; ++y) {
        const Pixel* s = &src.at(x0 + ox, y + oy);
        Pixel* d = &dst.at(x0, y);
        for (int x = x0; x < x1; ++x) *d++ = *s++ | kOpaque;
    }
}

} // namespace

Pixel Apply(TCopyMode mode, Pixel src, Pixel dst, Pixel pattern) {
    Pixel r = 0;
    switch (mode) {
    case SRCCOPY: r = src; break;
    case SRCPAINT: r = src | dst; break;
    case SRCAND: r = src & dst; break;
    case SRCINVERT: r = src ^ dst; break;
    case NOTSRCCOPY: r = ~src; break;
    case MERGECOPY: r = src & pattern; break;
    case MERGEPAINT: r = ~src | dst; break;
    }
    return kOpaque | (r & kRgb);
}

void CopyRect(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, TCopyMode mode,
              const BrushPattern& brush) {
    switch (mode) {
    case SRCCOPY:
        if (srcRect.Width() == dstRect.Width() && srcRect.Height() == dstRect.Height()) {
            CopyRows(dst, dstRect, src, srcRect);
            break;
        }
        ForEachMapped(dst, dstRect, src, srcRect, [](Pixel& d, Pixel s, int, int) { d = s | kOpaque; });
        break;
    case MERGECOPY:
        ForEachMapped(dst, dstRect, src, srcRect,
                      [&](Pixel& d, Pixel s, int x, int y) { d = kOpaque | (s & brush.at(x, y)); });
        break;
    default:
        ForEachMapped(dst, dstRect, src, srcRect,
                      [&](Pixel& d, Pixel s, int x, int y) { d = Apply(mode, s, d, brush.at(x, y)); });
        break;
    }
}

void BrushCopy(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, TColor from,
               TColor replacement) {
    const Pixel key = from.rgb, with = ToPixel(replacement);
    ForEachMapped(dst, dstRect, src, srcRect,
                  [&](Pixel& d, Pixel s, int, int) { d = (s & kRgb) == key ? with : (s | kOpaque); });
}

void FillRect(const PixelView& dst, TRect r, const BrushPattern& brush) {
    const TRect c = Clip(r, dst.width, dst.height);
    if (c.Width() <= 0) return;
    for (int y = c.Top; y < c.Bottom; ++y) {
        Pixel* row = &dst.at(0, y);
        if (brush.solid) std::fill(row + c.Left, row + c.Right, brush.pixels[0] | kOpaque);
        else
            for (int x = c.Left; x < c.Right; ++x) row[x] = brush.at(x, y) | kOpaque;
    }
}

void FrameRect(const PixelView& dst, TRect r, TColor colour) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const auto solid = BrushPattern::Solid(colour);
    FillRect(dst, TRect{r.Left, r.Top, r.Right, r.Top + 1}, solid);
    FillRect(dst, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, solid);
    FillRect(dst, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, solid);
    FillRect(dst, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, solid);
}

void Rectangle(const PixelView& dst, TRect r, TColor pen, const BrushPattern* fill) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    if (fill) FillRect(dst, TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, *fill);
    FrameRect(dst, r, pen);
}

void DrawTransparent(const PixelView& dst, int x, int y, const PixelView& src, TColor transparent) {
    const Pixel key = transparent.rgb;
    ForEachMapped(dst, TRect{x, y, x + src.width, y + src.height}, src, TRect{0, 0, src.width, src.height},
                  [&](Pixel& d, Pixel s, int, int) {
                      if ((s & kRgb) != key) d = s | kOpaque;
                  });
}

} // namespace vcl::raster
