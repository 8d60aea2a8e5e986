// Canvases at twice the pixel density: every operation on logical rectangles draws, in device pixels, exactly
// what it draws at 1x with each pixel doubled; bitmaps take their NAME@2x.ext files when those fit.
#include "Components.h"
#include "Graphics.h"
#include "Pixels.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vcl;

// What a drawing operation works with: the canvas drawn on, a source bitmap, an 8 x 8 brush bitmap and an
// image list, all made at one scale.
struct Scene {
    TBitmap target, source, brush;
    TImageList images{nullptr};
};

TColor Unique(int x, int y, int salt) {
    return RGB(x * 7 + salt, y * 11 + salt * 3, (x ^ y) * 5 + salt);
}

// Made at the given scale, with the same logical pixels at either scale.
std::unique_ptr<Scene> MakeScene(int scale) {
    detail::SetPixelScale(scale);
    auto s = std::make_unique<Scene>();
    for (auto [bitmap, side, salt] :
         {std::tuple{&s->target, 24, 1}, std::tuple{&s->source, 12, 2}, std::tuple{&s->brush, 8, 3}}) {
        bitmap->Width = side;
        bitmap->Height = side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                bitmap->Canvas->SetPixel(x, y, Unique(x, y, salt));
    }
    // White at the source's corner, for the operations that key out a colour.
    s->source.Canvas->SetPixel(0, 0, clWhite);
    s->images.Width = 6;
    s->images.Height = 6;
    s->images.AddMasked(&s->source, clWhite);
    detail::SetPixelScale(1);
    return s;
}

struct Operation {
    const char* name;
    std::function<void(Scene&)> draw;
};

class AtTwiceTheDensity : public testing::TestWithParam<Operation> {};

TEST_P(AtTwiceTheDensity, DrawsEachLogicalPixelAsATwoByTwoBlock) {
    const auto one = MakeScene(1), two = MakeScene(2);
    ASSERT_EQ(two->target.SurfaceRef().Scale(), 2);
    GetParam().draw(*one);
    GetParam().draw(*two);
    const raster::PixelView a = one->target.Canvas->View(), b = two->target.Canvas->View();
    ASSERT_EQ(b.width, 2 * a.width);
    ASSERT_EQ(b.height, 2 * a.height);
    int differ = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            differ += (b.at(x, y) & 0xFFFFFFu) != (a.at(x / 2, y / 2) & 0xFFFFFFu);
    EXPECT_EQ(differ, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_EQ(Hex(two->target.Canvas->Pixel(x, y)), Hex(one->target.Canvas->Pixel(x, y)))
                << x << "," << y;
}

void Copy(Scene& s, TCopyMode mode, TRect dest, TRect source) {
    s.target.Canvas->CopyMode = mode;
    s.target.Canvas->CopyRect(dest, s.source.Canvas, source);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, AtTwiceTheDensity,
    testing::Values(
        Operation{"FillSolid",
                  [](Scene& s) {
                      s.target.Canvas->Brush->Color = clRed;
                      s.target.Canvas->FillRect(Rect(3, 4, 17, 9));
                  }},
        Operation{"FillWithPattern",
                  [](Scene& s) {
                      s.target.Canvas->Brush->Bitmap = &s.brush;
                      s.target.Canvas->FillRect(Rect(1, 2, 23, 21));
                  }},
        Operation{"Frame",
                  [](Scene& s) {
                      s.target.Canvas->Brush->Color = clBlue;
                      s.target.Canvas->FrameRect(Rect(2, 3, 20, 4));
                      s.target.Canvas->FrameRect(Rect(5, 6, 15, 18));
                  }},
        Operation{"RectangleFilledAndClear",
                  [](Scene& s) {
                      s.target.Canvas->Pen->Color = clLime;
                      s.target.Canvas->Rectangle(1, 1, 12, 10);
                      s.target.Canvas->Brush->Style = bsClear;
                      s.target.Canvas->Rectangle(8, 7, 22, 23);
                  }},
        Operation{"SetPixel", [](Scene& s) { s.target.Canvas->SetPixel(23, 0, clYellow); }},
        Operation{"CopyOneToOne", [](Scene& s) { Copy(s, SRCCOPY, Rect(-3, 5, 9, 17), Rect(0, 0, 12, 12)); }},
        Operation{"CopyEnlarged", [](Scene& s) { Copy(s, SRCCOPY, Rect(0, 0, 24, 18), Rect(1, 2, 7, 8)); }},
        Operation{"CopyInverting",
                  [](Scene& s) { Copy(s, SRCINVERT, Rect(4, 4, 16, 16), Rect(0, 0, 12, 12)); }},
        Operation{"CopyThroughThePattern",
                  [](Scene& s) {
                      s.target.Canvas->Brush->Bitmap = &s.brush;
                      Copy(s, MERGECOPY, Rect(3, 1, 15, 13), Rect(0, 0, 12, 12));
                  }},
        Operation{"BrushCopy",
                  [](Scene& s) {
                      s.target.Canvas->Brush->Color = clBlack;
                      s.target.Canvas->BrushCopy(Rect(6, 6, 18, 18), &s.source, Rect(0, 0, 12, 12), clWhite);
                  }},
        Operation{"Draw", [](Scene& s) { s.target.Canvas->Draw(13, 14, &s.source); }},
        Operation{"ImageList", [](Scene& s) { s.images.Draw(s.target.Canvas, 20, 2, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- NAME@2x.ext ---

QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

struct DoubleFile {
    const char* name;
    const char* folder; // inside the temporary folder
    int scale;          // of the bitmap loading it
    int twiceWidth;     // of the @2x file written beside, 0 for none
    bool asBmp;         // the @2x file is a BMP, or else a PNG under the BMP's name
    bool taken;         // whether the loaded pixels are the @2x file's
};

class DoubleSizeFile : public testing::TestWithParam<DoubleFile> {};

TEST_P(DoubleSizeFile, IsTakenWhenItFitsAndOtherwiseLeavesThePictureEnlarged) {
    const DoubleFile c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QString::fromLatin1(c.folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(Filled(3, 2, qRgb(200, 10, 10)).save(folder + "/pic.bmp", "BMP"));
    if (c.twiceWidth) {
        ASSERT_TRUE(
            Filled(c.twiceWidth, 4, qRgb(10, 200, 10)).save(folder + "/pic@2x.bmp", c.asBmp ? "BMP" : "PNG"));
    }
    detail::SetPixelScale(c.scale);
    TBitmap bitmap;
    detail::SetPixelScale(1);
    ASSERT_NO_THROW(bitmap.LoadFromFile((folder + "/pic.bmp").toStdString()));
    EXPECT_EQ(bitmap.Width, 3);
    EXPECT_EQ(bitmap.Height, 2);
    const raster::PixelView v = bitmap.Canvas->View();
    ASSERT_EQ(v.width, 3 * c.scale);
    ASSERT_EQ(v.height, 2 * c.scale);
    // The marked corner pixel is one device pixel in the @2x file and a whole block in the enlarged one.
    const TColor expected = c.taken ? RGB(10, 200, 10) : RGB(200, 10, 10);
    EXPECT_EQ(Hex(raster::FromPixel(v.at(v.width - 1, v.height - 1))), Hex(expected));
    EXPECT_EQ(Hex(raster::FromPixel(v.at(c.scale - 1, c.scale - 1))), Hex(c.taken ? expected : RGB(1, 2, 3)));
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, DoubleSizeFile,
                         testing::Values(DoubleFile{"Fitting", "plain", 2, 6, true, true},
                                         DoubleFile{"InAFolderWithADot", "a.b", 2, 6, true, true},
                                         DoubleFile{"Missing", "plain", 2, 0, true, false},
                                         DoubleFile{"OfTheWrongSize", "plain", 2, 5, true, false},
                                         DoubleFile{"NotABmp", "plain", 2, 6, false, false},
                                         DoubleFile{"UnusedAt1x", "plain", 1, 6, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
