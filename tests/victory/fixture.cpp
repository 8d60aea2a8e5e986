// Shared pieces of the victory window tests.
#include "fixture.h"

#include "Seams.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace vcl;

namespace victory_test {

namespace {

constexpr int kSheetWidth = 160, kSheetHeight = 72;
// Tiles 0, 3, 4 and 5 and everything outside the tiles and the patterns.
constexpr TColor kUnread = RGB(77, 0, 77);
constexpr TColor kNearWhite = RGB(254, 255, 255);

QImage ToImage(TBitmap& bitmap) {
    const raster::PixelView v = bitmap.Canvas->View();
    return QImage(reinterpret_cast<const uchar*>(v.bits), v.width, v.height, v.stride * 4,
                  QImage::Format_RGB32)
        .copy();
}

bool WriteSheet(const QString& dir) {
    const auto sheet = MakeSheet();
    const bool saved = ToImage(*sheet).save(QDir(dir).filePath(QStringLiteral("Image2.bmp")), "BMP");
    EXPECT_TRUE(saved) << "could not write the fixture sheet";
    return saved;
}

} // namespace

QString SheetDir() {
    static QTemporaryDir dir;
    [[maybe_unused]] static const bool written = WriteSheet(dir.path());
    return dir.path();
}

QString EmptyDir() {
    static QTemporaryDir dir;
    return dir.path();
}

bool PatternBlack(int k, int i, int j) {
    // 5 is prime to 16, so the 64 pixels take each rank 0..15 four times, in a scattered order.
    return 5 * (8 * j + i) % 16 <= k;
}

std::unique_ptr<TBitmap> MakeSheet() {
    auto sheet = std::make_unique<TBitmap>();
    sheet->Width = kSheetWidth;
    sheet->Height = kSheetHeight;
    TCanvas* c = sheet->Canvas;
    c->Brush->Color = kUnread;
    c->FillRect(Rect(0, 0, kSheetWidth, kSheetHeight));
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            c->SetPixel(16 + i, j, RGB(40 + 8 * i, 30 + 8 * j, 160));
            c->SetPixel(32 + i, j, j < 8 ? RGB(200, 40 + i, 40) : clWhite);
            c->SetPixel(96 + i, j, (i + j) % 2 == 0 ? RGB(20, 100 + i, 220 - j) : clWhite);
        }
    }
    c->SetPixel(16 + 3, 5, clWhite);
    c->SetPixel(32 + 2, 12, kNearWhite);
    c->SetPixel(32 + 5, 3, clBlack);
    c->SetPixel(96 + 3, 4, kNearWhite);
    c->SetPixel(96 + 5, 6, clBlack);
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                c->SetPixel(32 + 8 * k + i, 64 + j, PatternBlack(k, i, j) ? clBlack : clWhite);
    return sheet;
}

TColor TilePixel(TBitmap& sheet, int t, int i, int j) {
    return sheet.Canvas->Pixel(16 * t + i, j);
}

TColor UniqueColour(int x, int y) {
    return RGB(x & 0xFF, y & 0xFF, 0x80 | (x >> 8) | (y >> 8) << 3);
}

std::unique_ptr<TBitmap> MakeUniqueBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Width = width;
    bitmap->Height = height;
    const raster::PixelView v = bitmap->Canvas->View();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            v.at(x, y) = raster::ToPixel(UniqueColour(x, y));
    return bitmap;
}

std::vector<vcl::seams::MessageRecord> CreateVictoryWindow(const QString& dir) {
    vcl::seams::MessageRecorder boxes;
    EXPECT_TRUE(QDir::setCurrent(dir));
    Application->CreateForm(Form2);
    return boxes.Records();
}

void DestroyVictoryWindow() {
    delete Form2;
    Form2 = nullptr;
}

int ClientDiffersFromPicture() {
    const raster::PixelView client = Form2->Canvas->View();
    const raster::PixelView picture = Win::BackBuffer->Canvas->View();
    int differ = 0;
    for (int y = 0; y < client.height; ++y)
        for (int x = 0; x < client.width; ++x)
            differ += (client.at(x, y) & 0xFFFFFF) != (picture.at(x + 16, y + 16) & 0xFFFFFF);
    return differ;
}

int ClientNotBlack() {
    const raster::PixelView client = Form2->Canvas->View();
    int lit = 0;
    for (int y = 0; y < client.height; ++y)
        for (int x = 0; x < client.width; ++x)
            lit += (client.at(x, y) & 0xFFFFFF) != 0;
    return lit;
}

} // namespace victory_test
