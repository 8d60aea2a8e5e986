// Tests of bitmaps, canvases and image lists: what each drawing call leaves in the pixels.
#include "Pixels.h"
#include "Components.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vcl;

std::string At(int x, int y) { return "pixel " + std::to_string(x) + "," + std::to_string(y); }

constexpr TColor kMid = TColor{0x5A3CC3};
constexpr TColor kOffWhite = RGB(254, 255, 255);

std::unique_ptr<TBitmap> MakeBitmap(int w, int h, const std::function<TColor(int, int)>& colour) {
    auto b = std::make_unique<TBitmap>();
    b->Width = w;
    b->Height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Canvas->SetPixel(x, y, colour(x, y));
    return b;
}

std::unique_ptr<TBitmap> Filled(int w, int h, TColor c) {
    return MakeBitmap(w, h, [c](int, int) { return c; });
}

TEST(Bitmap, NewIsWhiteAndGrowingKeepsOldPixels) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    b.Width = 3;
    b.Height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(Hex(b.Canvas->Pixel(x, y)), Hex(clWhite)) << At(x, y);

    b.Canvas->SetPixel(0, 0, clRed);
    b.Canvas->SetPixel(2, 1, kMid);
    b.Width = 5;
    b.Height = 4;
    ASSERT_EQ(int(b.Width), 5);
    ASSERT_EQ(int(b.Height), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const TColor want = x == 0 && y == 0 ? clRed : x == 2 && y == 1 ? kMid : clWhite;
            EXPECT_EQ(Hex(b.Canvas->Pixel(x, y)), Hex(want)) << At(x, y);
        }

    // Shrinking drops the pixels beyond the new size; growing again brings white back, not the old pixels.
    b.Width = 2;
    b.Width = 3;
    EXPECT_EQ(Hex(b.Canvas->Pixel(2, 1)), Hex(clWhite));
    EXPECT_EQ(Hex(b.Canvas->Pixel(0, 0)), Hex(clRed));
}

// A face of one colour with edges (a panel's) holds only the band of its edges: the fill and the band's
// parts show exactly the pixels the whole surface has once they are made.
TEST(Surface, AFaceWithEdgesHoldsOnlyItsBand) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        detail::SetPixelScale(scale);
        detail::Surface face;
        detail::SetPixelScale(1);
        constexpr int w = 90, h = 40;
        const auto bevels = [scale](const raster::PixelView& part, int left, int top) {
            raster::PanelEdge(part, scale, TRect{-left, -top, w - left, h - top}, bvRaised, 2);
            raster::PanelEdge(part, scale, TRect{2 - left, 2 - top, w - 2 - left, h - 2 - top}, bvLowered, 2);
        };
        face.Fill(clAqua, 5, bevels);
        face.Resize(w, h, clAqua);
        const std::vector<detail::Surface::BandPart> band = face.Band();
        EXPECT_FALSE(face.HoldsPixels());
        std::vector<raster::Pixel> shown(std::size_t(w * scale) * std::size_t(h * scale), raster::ToPixel(clAqua));
        std::size_t held = 0;
        for (const auto& part : band) {
            held += std::size_t(part.pixels.width) * std::size_t(part.pixels.height);
            for (int y = 0; y < part.pixels.height; ++y)
                for (int x = 0; x < part.pixels.width; ++x)
                    shown[std::size_t((part.area.Top * scale + y) * w * scale + part.area.Left * scale + x)] =
                        part.pixels.at(x, y);
        }
        EXPECT_EQ(held, std::size_t(2 * w * 5 + 2 * 5 * (h - 10)) * std::size_t(scale * scale));
        const raster::Pixel* whole = face.Bits();
        EXPECT_TRUE(face.HoldsPixels());
        int differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != whole[i];
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(Hex(raster::FromPixel(whole[0])), Hex(clBtnHighlight));
        const std::size_t middle = std::size_t(20 * scale) * std::size_t(w * scale) + std::size_t(45 * scale);
        EXPECT_EQ(Hex(raster::FromPixel(whole[middle])), Hex(clAqua));
    }
}

// Canvas-level copies go through the canvas's CopyMode.
// A surface of one colour holds no pixels (a window made at start and filled while hidden costs no memory
// for them) until something draws a part of it; what it then holds is exactly what was drawn.
TEST(Bitmap, OfOneColourHoldsNoPixelsUntilDrawnIn) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        detail::SetPixelScale(scale);
        TBitmap b;
        detail::SetPixelScale(1);
        detail::Surface& surface = b.SurfaceRef();
        b.Width = 100;
        b.Height = 50;
        EXPECT_FALSE(surface.HoldsPixels()) << "a new bitmap";
        b.Canvas->Brush->Color = clBlack;
        b.Canvas->FillRect(Rect(-5, -5, 200, 200));
        EXPECT_FALSE(surface.HoldsPixels()) << "filled whole in one colour";
        b.Canvas->Brush->Color = clRed;
        b.Canvas->FillRect(Rect(1, 1, 2, 2));
        EXPECT_TRUE(surface.HoldsPixels()) << "drawn in";
        EXPECT_EQ(Hex(b.Canvas->Pixel(1, 1)), Hex(clRed));
        EXPECT_EQ(Hex(b.Canvas->Pixel(0, 0)), Hex(clBlack));
        EXPECT_EQ(Hex(b.Canvas->Pixel(99, 49)), Hex(clBlack));
        b.Canvas->Brush->Color = clLime;
        b.Canvas->FillRect(Rect(0, 0, 100, 50));
        EXPECT_FALSE(surface.HoldsPixels()) << "filled whole again";
        b.Width = 120; // what grows is white, the rest stays lime
        EXPECT_TRUE(surface.HoldsPixels());
        EXPECT_EQ(Hex(b.Canvas->Pixel(99, 0)), Hex(clLime));
        EXPECT_EQ(Hex(b.Canvas->Pixel(100, 0)), Hex(clWhite));
        const raster::PixelView v = b.Canvas->View();
        ASSERT_EQ(v.width, 120 * scale);
        EXPECT_EQ(Hex(raster::FromPixel(v.at(v.width - 1, v.height - 1))), Hex(clWhite));
        EXPECT_EQ(Hex(raster::FromPixel(v.at(100 * scale - 1, v.height - 1))), Hex(clLime));
    }
}

TEST(Canvas, CopyRectUsesTheCopyMode) {
    auto src = Filled(2, 2, kMid);
    auto dst = Filled(4, 4, clWhite);
    dst->Canvas->CopyMode = NOTSRCCOPY;
    dst->Canvas->CopyRect(Rect(1, 1, 3, 3), src->Canvas, Rect(0, 0, 2, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(Hex(dst->Canvas->Pixel(x, y)), Hex(inside ? TColor{0xA5C33C} : clWhite)) << At(x, y);
        }
}

// BrushCopy puts the canvas's brush colour where the source is exactly white, and copies everything else.
TEST(Canvas, BrushCopyReplacesExactWhiteWithTheBrushColour) {
    const TColor row[] = {clWhite, kOffWhite, RGB(255, 254, 255), RGB(255, 255, 254), clBlack, kMid};
    auto src = MakeBitmap(6, 1, [&](int x, int) { return row[x]; });
    auto dst = Filled(8, 3, clGreen);
    dst->Canvas->Brush->Color = clNavy;
    dst->Canvas->BrushCopy(Rect(1, 1, 7, 2), src.get(), Rect(0, 0, 6, 1), clWhite);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) {
            TColor want = clGreen;
            if (y == 1 && x >= 1 && x < 7) want = row[x - 1] == clWhite ? clNavy : row[x - 1];
            EXPECT_EQ(Hex(dst->Canvas->Pixel(x, y)), Hex(want)) << At(x, y);
        }
}

// The dissolve effect's brush: an 8 x 8 bitmap as the pattern of a MERGECOPY. Pixel (x, y) of the canvas
// takes pattern pixel (x mod 8, y mod 8), counted from the canvas's corner, not the destination's.
TEST(Canvas, PatternBrushIsAlignedToTheCanvasCorner) {
    auto pattern = MakeBitmap(8, 8, [](int x, int y) { return RGB(0x20 * x + 0x1F, 0x20 * y + 0x0F, 0xF0 | (x ^ y)); });
    auto src = MakeBitmap(16, 12, [](int x, int y) { return (x + y) % 3 == 0 ? kMid : clWhite; });
    auto dst = Filled(24, 20, clGreen);
    dst->Canvas->Brush->Bitmap = pattern.get();
    dst->Canvas->CopyMode = MERGECOPY;
    const TRect d = Rect(3, 5, 19, 17); // starts off the 8-pixel grid on purpose
    dst->Canvas->CopyRect(d, src->Canvas, Rect(0, 0, 16, 12));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            TColor want = clGreen;
            if (x >= d.Left && x < d.Right && y >= d.Top && y < d.Bottom) {
                const TColor s = src->Canvas->Pixel(x - d.Left, y - d.Top);
                want = TColor{s.rgb & pattern->Canvas->Pixel(x % 8, y % 8).rgb};
            }
            EXPECT_EQ(Hex(dst->Canvas->Pixel(x, y)), Hex(want)) << At(x, y);
        }

    // Without the bitmap the brush is solid again.
    dst->Canvas->Brush->Bitmap = nullptr;
    dst->Canvas->Brush->Color = RGB(0x0F, 0xF0, 0xFF);
    dst->Canvas->CopyRect(Rect(0, 0, 1, 1), src->Canvas, Rect(0, 0, 1, 1));
    EXPECT_EQ(Hex(dst->Canvas->Pixel(0, 0)), Hex(TColor{0x5A3CC3 & 0x0FF0FF}));
}

// FrameRect draws in the brush colour; Rectangle outlines with the pen and fills with the brush (a clear
// brush leaves the inside); FillRect fills with the brush. Nothing lands outside the rectangle.
TEST(Canvas, ShapesUseBrushAndPen) {
    struct Case {
        const char* name;
        std::function<void(TCanvas*)> draw;
        bool border, inside; // what changes: the one-pixel border, the inside
        TColor borderColour, insideColour;
    };
    const TRect r = Rect(1, 2, 7, 6);
    const Case cases[] = {
        {"FrameRect", [&](TCanvas* c) { c->FrameRect(r); }, true, false, clYellow, {}},
        {"Rectangle", [&](TCanvas* c) { c->Rectangle(r); }, true, true, clRed, clYellow},
        {"Rectangle, clear brush",
         [&](TCanvas* c) {
             c->Brush->Style = bsClear;
             c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
         },
         true, false, clRed, {}},
        {"FillRect", [&](TCanvas* c) { c->FillRect(r); }, true, true, clYellow, clYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Filled(9, 8, clGreen);
        b->Canvas->Brush->Color = clYellow;
        b->Canvas->Pen->Color = clRed;
        c.draw(b->Canvas);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                const bool edge = in && (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
                TColor want = clGreen;
                if (edge && c.border) want = c.borderColour;
                if (in && !edge && c.inside) want = c.insideColour;
                EXPECT_EQ(Hex(b->Canvas->Pixel(x, y)), Hex(want)) << At(x, y);
            }
    }
}

// The chip list: 4 x 4 images, pure white transparent.
class ImageListTest : public testing::Test {
protected:
    ImageListTest() {
        list.Height = 4;
        list.Width = 4;
    }
    static TColor Chip(int x, int y) {
        const TColor cells[] = {clWhite, kOffWhite, kMid, clBlack};
        return cells[(x + 2 * y) % 4];
    }
    TImageList list{nullptr};
};

TEST_F(ImageListTest, DrawLeavesPureWhiteAndWritesTheRest) {
    auto image = MakeBitmap(4, 4, Chip);
    ASSERT_EQ(list.AddMasked(image.get(), clWhite), 0);
    auto dst = Filled(9, 9, clGreen);
    list.Draw(dst->Canvas, 3, 2, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            TColor want = clGreen;
            if (x >= 3 && x < 7 && y >= 2 && y < 6 && Chip(x - 3, y - 2) != clWhite) want = Chip(x - 3, y - 2);
            EXPECT_EQ(Hex(dst->Canvas->Pixel(x, y)), Hex(want)) << At(x, y);
        }
}

// A bitmap larger than the list's size is cut to it; a smaller one is padded with transparency.
TEST_F(ImageListTest, AddMaskedCutsOrPadsToTheListSize) {
    auto big = Filled(6, 6, kMid);
    auto small = Filled(2, 2, clBlack);
    EXPECT_EQ(list.AddMasked(big.get(), clWhite), 0);
    EXPECT_EQ(list.AddMasked(small.get(), clWhite), 1);
    EXPECT_EQ(list.Count(), 2);
    auto dst = Filled(8, 8, clGreen);
    list.Draw(dst->Canvas, 0, 0, 0);
    list.Draw(dst->Canvas, 4, 4, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            TColor want = clGreen;
            if (x < 4 && y < 4) want = kMid;
            if (x >= 4 && x < 6 && y >= 4 && y < 6) want = clBlack;
            EXPECT_EQ(Hex(dst->Canvas->Pixel(x, y)), Hex(want)) << At(x, y);
        }
}

// Setting either size empties the list, and an index the list does not hold draws nothing.
TEST_F(ImageListTest, ResizingEmptiesAndMissingIndexesDrawNothing) {
    auto image = Filled(4, 4, kMid);
    for (auto resize : {+[](TImageList& l) { l.Width = 4; }, +[](TImageList& l) { l.Height = 8; }}) {
        list.AddMasked(image.get(), clWhite);
        list.AddMasked(image.get(), clWhite);
        ASSERT_EQ(list.Count(), 2);
        resize(list);
        EXPECT_EQ(list.Count(), 0);
    }
    auto dst = Filled(8, 8, clGreen);
    list.Draw(dst->Canvas, 0, 0, 0);
    list.AddMasked(image.get(), clWhite);
    list.Draw(dst->Canvas, 0, 0, 1);
    list.Draw(dst->Canvas, 0, 0, -1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(Hex(dst->Canvas->Pixel(x, y)), Hex(clGreen)) << At(x, y);
}

} // namespace
