// Canvas operations with rectangles at the ends of int, at 1x and 2x: each draws exactly the part that lies on
// the surface and nothing else. Under the sanitizer build an overflow in the coordinate arithmetic fails the
// test on its own.
#include "Graphics.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

using namespace vcl;

constexpr int kSide = 8; // the target's side; the source is half of it

TColor SourceColour(int x, int y) {
    if (x == 0 && y == 0) return clWhite; // the key colour of BrushCopy
    return RGB(40 * x + 10, 40 * y + 20, 90);
}

struct Scene {
    TBitmap target, source;
};

std::unique_ptr<Scene> MakeScene(int scale) {
    detail::SetPixelScale(scale);
    auto s = std::make_unique<Scene>();
    s->target.Width = kSide;
    s->target.Height = kSide;
    s->source.Width = kSide / 2;
    s->source.Height = kSide / 2;
    for (int y = 0; y < kSide / 2; ++y)
        for (int x = 0; x < kSide / 2; ++x)
            s->source.Canvas->SetPixel(x, y, SourceColour(x, y));
    detail::SetPixelScale(1);
    return s;
}

struct Case {
    const char* name;
    std::function<void(Scene&)> draw;
    // The logical pixel the target must hold afterwards.
    std::function<TColor(int x, int y)> expected;
};

TColor Untouched(int, int) { return clWhite; }

// Pen blue, brush green: a rectangle's border and inside are told apart.
TCanvas& Pens(Scene& s) {
    s.target.Canvas->Pen->Color = clBlue;
    s.target.Canvas->Brush->Color = clLime;
    return *s.target.Canvas;
}

const Case kCases[] = {
    {"FrameFromPastHalfOfIntToZero", [](Scene& s) { Pens(s).FrameRect(Rect(INT_MAX / 2 + 1, 0, 0, 4)); },
     Untouched},
    {"RectangleToIntMin", [](Scene& s) { Pens(s).Rectangle(0, 0, INT_MIN, 4); }, Untouched},
    {"RectangleAtIntMax", [](Scene& s) { Pens(s).Rectangle(INT_MAX - 1, 0, INT_MAX, 4); }, Untouched},
    {"FillEverything", [](Scene& s) { Pens(s).FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)); },
     [](int, int) { return clLime; }},
    {"FrameAroundEverything", [](Scene& s) { Pens(s).FrameRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)); },
     Untouched},
    {"FrameOpenToIntMax", [](Scene& s) { Pens(s).FrameRect(Rect(2, 2, INT_MAX, INT_MAX)); },
     [](int x, int y) { return (x == 2 && y >= 2) || (y == 2 && x >= 2) ? clLime : clWhite; }},
    {"RectangleOpenToBothEnds", [](Scene& s) { Pens(s).Rectangle(INT_MIN, 3, 5, INT_MAX); },
     [](int x, int y) {
         if (x > 4 || y < 3) return clWhite;
         return x == 4 || y == 3 ? clBlue : clLime;
     }},
    // Rows of a 2^32 - 1 high rectangle taken from one a row shorter: row y reads source row y.
    {"BrushCopyAcrossAllOfInt",
     [](Scene& s) {
         s.target.Canvas->Brush->Color = clRed;
         s.target.Canvas->BrushCopy(Rect(0, INT_MIN, 4, INT_MAX), &s.source, Rect(0, INT_MIN + 1, 4, INT_MAX),
                                    clWhite);
     },
     [](int x, int y) {
         if (x >= 4 || y >= 4) return clWhite;
         return x == 0 && y == 0 ? clRed : SourceColour(x, y);
     }},
    // The source stretched over all of int: the surface lies at its middle.
    {"CopyEnlargedOverAllOfInt",
     [](Scene& s) {
         s.target.Canvas->CopyRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), s.source.Canvas, Rect(0, 0, 4, 4));
     },
     [](int, int) { return SourceColour(2, 2); }},
    // All of int shrunk onto four pixels: their source pixels lie off the source.
    {"CopyShrunkFromAllOfInt",
     [](Scene& s) {
         s.target.Canvas->CopyRect(Rect(0, 0, 4, 4), s.source.Canvas, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
     },
     Untouched},
    {"CopyOneToOneFromIntMin",
     [](Scene& s) {
         s.target.Canvas->CopyMode = SRCINVERT;
         s.target.Canvas->CopyRect(Rect(0, 0, 4, 4), s.source.Canvas, Rect(INT_MIN, 0, INT_MIN + 4, 4));
     },
     Untouched},
    {"CopyOneToOneToIntMax",
     [](Scene& s) {
         s.target.Canvas->CopyRect(Rect(INT_MAX - 4, INT_MAX - 4, INT_MAX, INT_MAX), s.source.Canvas,
                                   Rect(0, 0, 4, 4));
     },
     Untouched},
    {"DrawAtIntMax", [](Scene& s) { s.target.Canvas->Draw(INT_MAX, INT_MAX, &s.source); }, Untouched},
    {"DrawAtIntMin", [](Scene& s) { s.target.Canvas->Draw(INT_MIN, INT_MIN + 2, &s.source); }, Untouched},
    {"DrawHangingOffTheCorner", [](Scene& s) { s.target.Canvas->Draw(-2, -3, &s.source); },
     [](int x, int y) { return x < 2 && y < 1 ? SourceColour(x + 2, y + 3) : clWhite; }},
    {"SetPixelAtTheEnds",
     [](Scene& s) {
         s.target.Canvas->SetPixel(INT_MAX, INT_MIN, clRed);
         s.target.Canvas->SetPixel(INT_MIN, INT_MAX, clRed);
     },
     Untouched},
};

class AtTheEndsOfInt : public testing::TestWithParam<std::tuple<Case, int>> {};

TEST_P(AtTheEndsOfInt, DrawsOnlyWhatLiesOnTheSurface) {
    const auto& [c, scale] = GetParam();
    const auto scene = MakeScene(scale);
    ASSERT_EQ(scene->target.SurfaceRef().Scale(), scale);
    c.draw(*scene);
    const raster::PixelView v = scene->target.Canvas->View();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const TColor want = c.expected(x, y);
            // Every device pixel of the logical pixel's block.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    EXPECT_EQ(Hex(raster::FromPixel(v.at(x * scale + dx, y * scale + dy))), Hex(want))
                        << "at " << x << "," << y << " device +" << dx << ",+" << dy;
        }
}

INSTANTIATE_TEST_SUITE_P(Canvas, AtTheEndsOfInt, testing::Combine(testing::ValuesIn(kCases), testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_x" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
