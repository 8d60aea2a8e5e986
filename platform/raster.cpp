// Exact raster operations on 24-bit RGB pixels.
#include "Raster.h"

#include <algorithm>

namespace vcl::raster {

namespace {

constexpr Pixel kRgb = 0xFFFFFFu;
constexpr Pixel kOpaque = 0xFF000000u;

// Rectangles are worked on in 64 bits, so no coordinate arithmetic can overflow whatever the caller passes.
struct Wide {
    std::int64_t left, top, right, bottom;
    explicit Wide(const TRect& r) : left(r.Left), top(r.Top), right(r.Right), bottom(r.Bottom) {}
    Wide(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
        : left(l), top(t), right(r), bottom(b) {}
    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
};

// The part of `r` that lies on a surface of the given size; empty (or inverted) when none does.
Wide Clip(const Wide& r, int width, int height) {
    return {std::max<std::int64_t>(r.left, 0), std::max<std::int64_t>(r.top, 0),
            std::min<std::int64_t>(r.right, width), std::min<std::int64_t>(r.bottom, height)};
}

// offset * from / to, rounded down, for 0 <= offset < to and 0 < from. Each factor is a difference of two
// ints, below 2^32, so the product is below 2^64: past int64, inside uint64.
std::int64_t Scaled(std::int64_t offset, std::int64_t from, std::int64_t to) {
    return std::int64_t(std::uint64_t(offset) * std::uint64_t(from) / std::uint64_t(to));
}

// Calls fn(destPixel, sourcePixel, x, y) for every destination pixel of dstRect whose source pixel exists.
template <class Fn>
void ForEachMapped(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, Fn fn) {
    const Wide d(dstRect), s(srcRect);
    const std::int64_t dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || !dst.bits || !src.bits) return;
    const Wide clip = Clip(d, dst.width, dst.height);
    if (sw == dw && sh == dh) {
        const std::int64_t ox = s.left - d.left, oy = s.top - d.top;
        // Bounds in 64 bits until known to lie on both surfaces: an offset of 2^31 or more does not fit an int.
        const std::int64_t x0 = std::max(clip.left, -ox), x1 = std::min(clip.right, src.width - ox);
        const std::int64_t y0 = std::max(clip.top, -oy), y1 = std::min(clip.bottom, src.height - oy);
        if (x0 >= x1 || y0 >= y1) return;
        const int dx0 = int(x0), dx1 = int(x1), dy0 = int(y0), dy1 = int(y1);
        for (int y = dy0; y < dy1; ++y) {
            Pixel* dp = &dst.at(0, y);
            const Pixel* sp = &src.at(0, int(y + oy));
            for (int x = dx0; x < dx1; ++x) fn(dp[x], sp[x + ox], x, y);
        }
        return;
    }
    for (std::int64_t y = clip.top; y < clip.bottom; ++y) {
        const std::int64_t sy = s.top + Scaled(y - d.top, sh, dh);
        if (sy < 0 || sy >= src.height) continue;
        for (std::int64_t x = clip.left; x < clip.right; ++x) {
            const std::int64_t sx = s.left + Scaled(x - d.left, sw, dw);
            if (sx < 0 || sx >= src.width) continue;
            fn(dst.at(int(x), int(y)), src.at(int(sx), int(sy)), int(x), int(y));
        }
    }
}

// A one-to-one SRCCOPY, a row at a time.
void CopyRows(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect) {
    if (!dst.bits || !src.bits) return;
    const Wide d(dstRect), s(srcRect);
    const std::int64_t ox = s.left - d.left, oy = s.top - d.top;
    const std::int64_t x0 = std::max({d.left, std::int64_t(0), -ox});
    const std::int64_t x1 = std::min({d.right, std::int64_t(dst.width), src.width - ox});
    const std::int64_t y0 = std::max({d.top, std::int64_t(0), -oy});
    const std::int64_t y1 = std::min({d.bottom, std::int64_t(dst.height), src.height - oy});
    for (std::int64_t y = y0; y < y1; ++y) {
        const Pixel* sp = &src.at(int(x0 + ox), int(y + oy));
        Pixel* dp = &dst.at(int(x0), int(y));
        for (std::int64_t x = x0; x < x1; ++x) *dp++ = *sp++ | kOpaque;
    }
}

// dest := op(source, dest) over the mapped pixels, as Apply computes it for a mode without a pattern.
template <class Op>
void Combine(const PixelView& dst, TRect dstRect, const PixelView& src, TRect srcRect, Op op) {
    ForEachMapped(dst, dstRect, src, srcRect, [op](Pixel& d, Pixel s, int, int) { d = kOpaque | (op(s, d) & kRgb); });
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
    // The other operations read no pattern; each gets a loop of its own rather than a choice per pixel.
    case SRCPAINT: Combine(dst, dstRect, src, srcRect, [](Pixel s, Pixel d) { return s | d; }); break;
    case SRCAND: Combine(dst, dstRect, src, srcRect, [](Pixel s, Pixel d) { return s & d; }); break;
    case SRCINVERT: Combine(dst, dstRect, src, srcRect, [](Pixel s, Pixel d) { return s ^ d; }); break;
    case NOTSRCCOPY: Combine(dst, dstRect, src, srcRect, [](Pixel s, Pixel) { return ~s; }); break;
    case MERGEPAINT: Combine(dst, dstRect, src, srcRect, [](Pixel s, Pixel d) { return ~s | d; }); break;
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
    const Wide c = Clip(Wide(r), dst.width, dst.height);
    if (c.width() <= 0 || c.height() <= 0 || !dst.bits) return;
    const int left = int(c.left), right = int(c.right);
    for (int y = int(c.top); y < int(c.bottom); ++y) {
        Pixel* row = &dst.at(0, y);
        if (brush.solid) std::fill(row + left, row + right, brush.pixels[0] | kOpaque);
        else
            for (int x = left; x < right; ++x) row[x] = brush.at(x, y) | kOpaque;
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

void LogicalLine(const PixelView& dst, int scale, int x0, int y0, int x1, int y1, TColor colour) {
    const int early = scale / 2;
    const TRect device{std::min(x0, x1) * scale - early, std::min(y0, y1) * scale - early,
                       (std::max(x0, x1) + 1) * scale - early, (std::max(y0, y1) + 1) * scale - early};
    FillRect(dst, device, BrushPattern::Solid(colour));
}

void PanelEdge(const PixelView& dst, int scale, TRect r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    const TColor topLeft = cut == bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor bottomRight = cut == bvRaised ? clBtnShadow : clBtnHighlight;
    for (int i = 0; i < width; ++i) {
        const int left = r.Left + i, top = r.Top + i, right = r.Right - 1 - i, bottom = r.Bottom - 1 - i;
        LogicalLine(dst, scale, left, top, right - 1, top, topLeft);
        LogicalLine(dst, scale, left, top, left, bottom - 1, topLeft);
        LogicalLine(dst, scale, left, bottom, right, bottom, bottomRight);
        LogicalLine(dst, scale, right, top, right, bottom, bottomRight);
    }
}

void BevelFrame(const PixelView& dst, int scale, TRect r, TBevelStyle style) {
    const bool lowered = style == bsLowered;
    const TColor topLeft = lowered ? clBtnShadow : clBtnHighlight;
    const TColor bottomRight = lowered ? clBtnHighlight : clBtnShadow;
    const int right = r.Right - 1, bottom = r.Bottom - 1;
    LogicalLine(dst, scale, r.Left, r.Top, right, r.Top, topLeft);
    LogicalLine(dst, scale, r.Left, r.Top, r.Left, bottom, topLeft);
    LogicalLine(dst, scale, r.Left + 1, bottom, right, bottom, bottomRight);
    LogicalLine(dst, scale, right, r.Top + 1, right, bottom, bottomRight);
}

void Rectangle(const PixelView& dst, TRect r, TColor pen, const BrushPattern* fill) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    if (fill) FillRect(dst, TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, *fill);
    FrameRect(dst, r, pen);
}

void DrawTransparent(const PixelView& dst, int x, int y, const PixelView& src, TColor transparent) {
    const Pixel key = transparent.rgb;
    const TRect at{x, y, detail::ClampInt(std::int64_t(x) + src.width),
                   detail::ClampInt(std::int64_t(y) + src.height)};
    ForEachMapped(dst, at, src, TRect{0, 0, src.width, src.height},
                  [&](Pixel& d, Pixel s, int, int) {
                      if ((s & kRgb) != key) d = s | kOpaque;
                  });
}

} // namespace vcl::raster
