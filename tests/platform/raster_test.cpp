// Tests of the raster operations on plain pixel buffers; this binary links no toolkit at all.
#include "Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using vcl::TCopyMode;
using vcl::TRect;
using namespace vcl::raster;

constexpr Pixel W = 0xFFFFFFFFu;   // pure white: every colour bit set
constexpr Pixel K = 0xFF000000u;   // black: no colour bit set
constexpr Pixel M = 0xFF5A3CC3u;   // a mid colour
constexpr Pixel N = 0xFFA5C33Cu;   // its bitwise complement, so M | N is white and M & N black
constexpr Pixel Low = 0xFF0F0F0Fu; // the low nibble of every channel
constexpr Pixel Sentinel = 0xFF123456u;

std::string Hex(Pixel p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", p);
    return buf;
}

// A surface that owns its pixels.
struct Surface {
    int width, height;
    std::vector<Pixel> pixels;
    Surface(int w, int h, Pixel fill) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}
    PixelView View() { return {pixels.data(), width, height, width}; }
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Every pixel different, so a copy from the wrong place shows.
Surface Numbered(int w, int h) {
    Surface s(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.at(x, y) = 0xFF000000u | Pixel(0x10 * (x + 1)) << 16 | Pixel(0x10 * (y + 1)) << 8 | 0x5Au;
    return s;
}

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

struct OpCase {
    const char* name;
    TCopyMode mode;
    Pixel src, dst, pattern, expected;
};

const OpCase kOps[] = {
    {"SRCCOPY mid over white", vcl::SRCCOPY, M, W, N, M},
    {"SRCCOPY white over black", vcl::SRCCOPY, W, K, K, W},
    {"SRCPAINT mid or black", vcl::SRCPAINT, M, K, N, M},
    {"SRCPAINT mid or complement", vcl::SRCPAINT, M, N, K, W},
    {"SRCPAINT black or mid", vcl::SRCPAINT, K, M, W, M},
    {"SRCAND mid and complement", vcl::SRCAND, M, N, W, K},
    {"SRCAND mid and white", vcl::SRCAND, M, W, K, M},
    {"SRCAND white and mid", vcl::SRCAND, W, M, K, M},
    {"NOTSRCCOPY mid", vcl::NOTSRCCOPY, M, W, W, N},
    {"NOTSRCCOPY white", vcl::NOTSRCCOPY, W, M, M, K},
    {"NOTSRCCOPY black", vcl::NOTSRCCOPY, K, M, M, W},
    {"MERGECOPY white pattern", vcl::MERGECOPY, M, K, W, M},
    {"MERGECOPY black pattern", vcl::MERGECOPY, M, W, K, K},
    {"MERGECOPY white source", vcl::MERGECOPY, W, K, M, M},
    {"MERGECOPY low nibbles", vcl::MERGECOPY, M, W, Low, 0xFF0A0C03u},
    {"MERGEPAINT mid onto black", vcl::MERGEPAINT, M, K, W, N},
    {"MERGEPAINT white onto mid", vcl::MERGEPAINT, W, M, K, M},
    {"MERGEPAINT black onto mid", vcl::MERGEPAINT, K, M, K, W},
    {"MERGEPAINT mid onto low nibbles", vcl::MERGEPAINT, M, Low, K, 0xFFAFCF3Fu},
    // The top byte of the inputs takes no part: the result is always opaque.
    {"SRCAND transparent inputs", vcl::SRCAND, 0x00FFFFFFu, 0x005A3CC3u, K, M},
    {"SRCCOPY transparent source", vcl::SRCCOPY, 0x005A3CC3u, W, K, M},
    {"MERGECOPY transparent pattern", vcl::MERGECOPY, W, K, 0x005A3CC3u, M},
};

// Each operation, both on single pixels and through a copy of a one-pixel surface (which has its own
// fast paths for some modes).
TEST(RasterOperation, ComputesEachModeBitByBit) {
    for (const OpCase& c : kOps) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Apply(c.mode, c.src, c.dst, c.pattern)), Hex(c.expected));

        Surface src(1, 1, c.src), dst(1, 1, c.dst);
        BrushPattern brush;
        brush.pixels.fill(c.pattern);
        CopyRect(dst.View(), TRect{0, 0, 1, 1}, src.View(), TRect{0, 0, 1, 1}, c.mode, brush);
        EXPECT_EQ(Hex(dst.at(0, 0)), Hex(c.expected));
    }
}

struct CopyCase {
    const char* name;
    TRect dst, src;
};

// One-to-one copies whose rectangles hang over the edges of either surface: what falls outside is skipped,
// and the rest lands at the same offset as without clipping.
TEST(RasterCopyRect, OneToOneClipsOnBothSurfaces) {
    const CopyCase cases[] = {
        {"inside both", {1, 1, 4, 3}, {0, 1, 3, 3}},
        {"destination over top-left", {-2, -1, 2, 3}, {0, 0, 4, 4}},
        {"destination over bottom-right", {3, 3, 7, 7}, {0, 0, 4, 4}},
        {"source over bottom-right", {0, 0, 4, 4}, {2, 2, 6, 6}},
        {"source over top-left", {1, 1, 5, 5}, {-1, -1, 3, 3}},
        {"source over left, destination over top and right", {3, -1, 7, 3}, {-1, 0, 3, 4}},
        {"nothing overlaps", {5, 5, 9, 9}, {0, 0, 4, 4}},
    };
    const Surface source = Numbered(4, 4);
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src = source, dst(5, 5, Sentinel);
        CopyRect(dst.View(), c.dst, src.View(), c.src, vcl::SRCCOPY, BrushPattern::Solid(vcl::clBlack));
        for (int y = 0; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x) {
                const int sx = x - c.dst.Left + c.src.Left, sy = y - c.dst.Top + c.src.Top;
                const bool copied = Inside(c.dst, x, y) && sx >= 0 && sx < src.width && sy >= 0 && sy < src.height;
                SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(Hex(dst.at(x, y)), Hex(copied ? src.at(sx, sy) : Sentinel));
            }
    }
}

struct StretchCase {
    const char* name;
    TRect dst, src;
    int fx, fy; // whole-number enlargement factors
};

// A larger destination repeats each source pixel over a block; clipping the destination does not shift the
// mapping.
TEST(RasterCopyRect, StretchesToNearestPixel) {
    const StretchCase cases[] = {
        {"double both ways", {1, 1, 5, 5}, {0, 0, 2, 2}, 2, 2},
        {"triple across, double down", {0, 1, 6, 5}, {1, 1, 3, 3}, 3, 2},
        {"double, clipped at the left", {-2, 0, 2, 4}, {0, 0, 2, 2}, 2, 2},
        {"double, clipped at the bottom-right", {3, 3, 7, 7}, {1, 1, 3, 3}, 2, 2},
    };
    const Surface source = Numbered(4, 4);
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src = source, dst(6, 6, Sentinel);
        CopyRect(dst.View(), c.dst, src.View(), c.src, vcl::SRCCOPY, BrushPattern::Solid(vcl::clBlack));
        for (int y = 0; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x) {
                SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
                const Pixel want = Inside(c.dst, x, y)
                                       ? src.at(c.src.Left + (x - c.dst.Left) / c.fx, c.src.Top + (y - c.dst.Top) / c.fy)
                                       : Sentinel;
                EXPECT_EQ(Hex(dst.at(x, y)), Hex(want));
            }
    }
}

// Only exact white is replaced; colours one step off white are copied as they are.
TEST(RasterBrushCopy, ReplacesOnlyTheExactColour) {
    const Pixel row[] = {W, 0xFFFEFFFFu, 0xFFFFFEFFu, 0xFFFFFFFEu, K, M};
    Surface src(6, 1, 0), dst(8, 3, Sentinel);
    for (int x = 0; x < 6; ++x) src.at(x, 0) = row[x];
    BrushCopy(dst.View(), TRect{1, 1, 7, 2}, src.View(), TRect{0, 0, 6, 1}, vcl::clWhite, vcl::clBlack);
    for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE("source pixel " + std::to_string(x));
        EXPECT_EQ(Hex(dst.at(x + 1, 1)), Hex(row[x] == W ? K : row[x]));
    }
    for (int y : {0, 2})
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.at(x, y), Sentinel);
    EXPECT_EQ(dst.at(0, 1), Sentinel);
    EXPECT_EQ(dst.at(7, 1), Sentinel);
}

// The pattern repeats from the surface's own top-left corner, wherever the filled rectangle starts.
TEST(RasterFillRect, PatternIsAlignedToTheSurface) {
    BrushPattern brush;
    for (int i = 0; i < 64; ++i) brush.pixels[std::size_t(i)] = 0xFF000000u | Pixel(i * 3) << 16 | Pixel(255 - i) << 8;
    Surface dst(24, 20, Sentinel);
    const TRect r{3, 5, 21, 18};
    FillRect(dst.View(), r, brush);
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(Hex(dst.at(x, y)), Hex(Inside(r, x, y) ? brush.pixels[std::size_t(8 * (y % 8) + x % 8)] : Sentinel));
        }
}

// What a frame or rectangle should have written at (x, y): 'p' pen/frame colour, 'f' fill, '.' nothing.
char Expected(const TRect& r, bool filled, int x, int y) {
    if (!Inside(r, x, y)) return '.';
    const bool edge = x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1;
    return edge ? 'p' : filled ? 'f' : '.';
}

struct ShapeCase {
    const char* name;
    TRect r;
};

const ShapeCase kShapes[] = {
    {"5 x 5", {1, 2, 6, 7}},
    {"one column", {2, 1, 3, 6}},
    {"one pixel", {4, 4, 5, 5}},
    {"two by two", {0, 0, 2, 2}},
    {"over the bottom-right edge", {5, 5, 12, 12}},
};

// FrameRect draws only the one-pixel border inside the rectangle; Rectangle adds the fill inside it, and
// nothing is written outside Left..Right-1, Top..Bottom-1. Without a fill the inside stays.
TEST(RasterShapes, FrameAndRectangleCoverExactlyTheirPixels) {
    const Pixel pen = 0xFFFF0000u, fill = 0xFF0000FFu;
    for (const ShapeCase& c : kShapes) {
        for (int kind = 0; kind < 3; ++kind) {
            const char* kinds[] = {"FrameRect", "Rectangle filled", "Rectangle unfilled"};
            SCOPED_TRACE(std::string(c.name) + ", " + kinds[kind]);
            Surface dst(8, 8, Sentinel);
            const BrushPattern brush = BrushPattern::Solid(vcl::TColor{fill & 0xFFFFFFu});
            if (kind == 0) FrameRect(dst.View(), c.r, vcl::TColor{pen & 0xFFFFFFu});
            else Rectangle(dst.View(), c.r, vcl::TColor{pen & 0xFFFFFFu}, kind == 1 ? &brush : nullptr);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
                    const char e = Expected(c.r, kind == 1, x, y);
                    EXPECT_EQ(Hex(dst.at(x, y)), Hex(e == 'p' ? pen : e == 'f' ? fill : Sentinel));
                }
        }
    }
}

// The slot cursor: 31 x 31 frames at 32-pixel steps leave the 32nd column and row of each cell alone.
TEST(RasterShapes, CursorFramesLeaveTheCellGaps) {
    Surface dst(128, 32, W);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        std::fill(dst.pixels.begin(), dst.pixels.end(), W);
        const TRect r{32 * i, 0, 32 * i + 31, 31};
        FrameRect(dst.View(), r, vcl::clBlue);
        int written = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 128; ++x) {
                const bool onFrame = Expected(r, false, x, y) == 'p';
                written += dst.at(x, y) != W;
                if (onFrame != (dst.at(x, y) == 0xFF0000FFu)) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(written, 4 * 30);
    }
}

// Only pixels exactly of the transparent colour are skipped.
TEST(RasterDrawTransparent, SkipsOnlyTheKeyColourAndClips) {
    Surface src(3, 2, 0);
    const Pixel pixels[] = {W, M, 0xFFFEFFFFu, K, W, N};
    for (int i = 0; i < 6; ++i) src.at(i % 3, i / 3) = pixels[i];
    for (const auto& [x0, y0] : {std::pair{1, 1}, std::pair{-1, 0}, std::pair{3, 3}}) {
        SCOPED_TRACE("at " + std::to_string(x0) + "," + std::to_string(y0));
        Surface dst(4, 4, Sentinel);
        DrawTransparent(dst.View(), x0, y0, src.View(), vcl::clWhite);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int sx = x - x0, sy = y - y0;
                Pixel want = Sentinel;
                if (sx >= 0 && sx < 3 && sy >= 0 && sy < 2 && src.at(sx, sy) != W) want = src.at(sx, sy);
                EXPECT_EQ(Hex(dst.at(x, y)), Hex(want)) << "pixel " << x << "," << y;
            }
    }
}

// A 6 x 6 view in the middle of a larger buffer, so a write past the view's pixels shows in the margin.
struct Guarded {
    static constexpr int kSide = 6, kMargin = 64;
    std::vector<Pixel> buffer =
        std::vector<Pixel>(std::size_t(kSide + 2 * kMargin) * (kSide + 2 * kMargin), Sentinel);
    PixelView View() {
        return {&buffer[std::size_t(kMargin) * (kSide + 2 * kMargin) + kMargin], kSide, kSide,
                kSide + 2 * kMargin};
    }
    // How many pixels of the buffer changed, outside the view and inside it.
    std::pair<int, int> Changed() {
        const PixelView v = View();
        int inside = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                inside += v.at(x, y) != Sentinel;
        int all = 0;
        for (const Pixel p : buffer)
            all += p != Sentinel;
        return {all - inside, inside};
    }
};

struct ExtremeRect {
    const char* name;
    TRect rect;
    int covered; // pixels of the 6 x 6 view inside the rectangle
};

constexpr int kMin = INT32_MIN, kMax = INT32_MAX;

// Coordinates near the ends of int: widths and clipping must not wrap round into a huge positive size.
TEST(RasterExtremeRects, DrawOnlyWhereTheyMeetTheSurface) {
    const ExtremeRect cases[] = {
        {"found by fuzzing", {2124850854, -90, -1495126273, 422}, 0},
        {"whole int range", {kMin, kMin, kMax, kMax}, 36},
        {"inverted whole range", {kMax, kMax, kMin, kMin}, 0},
        {"far right", {kMax - 1, 0, kMax, 6}, 0},
        {"far left", {kMin, 0, kMin + 3, 6}, 0},
        {"from far left to the middle", {kMin, kMin, 3, 2}, 6},
    };
    const Surface source = Numbered(6, 6);
    const auto solid = BrushPattern::Solid(vcl::clRed);
    for (const ExtremeRect& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src = source;
        const std::function<void(const PixelView&)> draws[] = {
            [&](const PixelView& v) { FillRect(v, c.rect, solid); },
            [&](const PixelView& v) { FrameRect(v, c.rect, vcl::clRed); },
            [&](const PixelView& v) { Rectangle(v, c.rect, vcl::clRed, &solid); },
            [&](const PixelView& v) { CopyRect(v, c.rect, src.View(), c.rect, vcl::SRCCOPY, solid); },
            [&](const PixelView& v) {
                CopyRect(v, c.rect, src.View(), TRect{0, 0, 6, 6}, vcl::SRCINVERT, solid);
            },
            [&](const PixelView& v) {
                BrushCopy(v, TRect{0, 0, 6, 6}, src.View(), c.rect, vcl::clWhite, vcl::clRed);
            },
            [&](const PixelView& v) {
                DrawTransparent(v, c.rect.Left, c.rect.Top, src.View(), vcl::clWhite);
            },
        };
        for (std::size_t i = 0; i < std::size(draws); ++i) {
            SCOPED_TRACE("operation " + std::to_string(i));
            Guarded g;
            draws[i](g.View());
            const auto [outside, inside] = g.Changed();
            EXPECT_EQ(outside, 0);
            // The fill covers exactly its pixels; a rectangle that meets no pixel draws none, whatever the
            // operation.
            if (i == 0) {
                EXPECT_EQ(inside, c.covered);
            }
            if (c.covered == 0 && i != 5) {
                EXPECT_EQ(inside, 0);
            }
        }
    }
}

} // namespace
