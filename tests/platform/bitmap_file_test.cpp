// Tests of reading BMP files made with Qt: good files load exactly, and broken ones each raise the layer's
// error. The committed corpus and the names that are no file are in bitmap_corpus_test.cpp.
#include "Pixels.h"
#include "Graphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace vcl;

void Put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8 & 0xFF));
}
void Put32(QByteArray& b, std::int64_t v) {
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i) & 0xFF));
}

// A BITMAPFILEHEADER and BITMAPINFOHEADER with whatever the caller claims, then a grey palette of
// `colours` entries and `payload` bytes of pixel data.
QByteArray BmpBytes(std::int32_t width, std::int32_t height, int bitsPerPixel, int payload,
                    std::uint32_t pixelOffset = 0, int compression = 0, int colours = 0) {
    const int start = 54 + 4 * colours;
    QByteArray b("BM");
    Put32(b, start + payload);
    Put32(b, 0);
    Put32(b, pixelOffset ? pixelOffset : std::uint32_t(start));
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, bitsPerPixel);
    Put32(b, compression);
    Put32(b, payload);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, colours);
    Put32(b, 0);
    for (int i = 0; i < colours; ++i) Put32(b, i * 0x010101);
    b.append(QByteArray(payload, char(0x7F)));
    return b;
}

// A complete, valid 24-bit file, for cutting short.
QByteArray ValidBmp(int side) {
    const int row = (side * 3 + 3) / 4 * 4;
    return BmpBytes(side, side, 24, row * side);
}

QByteArray PngBytes() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct BadFile {
    const char* name;
    QByteArray bytes;
};

class BitmapFileTest : public testing::Test {
protected:
    // Writes each file of the corpus and expects loading it to raise EInvalidGraphic with a message.
    template <std::size_t N>
    void ExpectAllRefused(const BadFile (&corpus)[N]) const;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A folder name outside ASCII: paths are UTF-8 all the way to the file system and back into messages.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("画像")));
        folder = dir.path().toStdString() + "/画像";
    }
    std::string Write(const std::string& name, const QByteArray& bytes) const {
        const std::string path = folder + "/" + name;
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Bits per pixel as the file's info header says.
    static int DepthOf(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray head = f.read(30);
        return head.size() < 30 ? -1 : std::uint8_t(head[28]) | std::uint8_t(head[29]) << 8;
    }
    QTemporaryDir dir;
    std::string folder;
};

// None of these may crash, hang or allocate for what the header merely claims: finishing is the proof.
TEST_F(BitmapFileTest, BrokenFilesRaiseInvalidGraphic) {
    const QByteArray valid = ValidBmp(16);
    const BadFile corpus[] = {
        {"empty.bmp", QByteArray()},
        {"text.bmp", QByteArray("This is not a picture.\r\n")},
        {"png.bmp", PngBytes()},
        {"cut-in-header.bmp", valid.left(30)},
        {"huge.bmp", BmpBytes(100000, 100000, 24, 64)},
        {"huge-top-down.bmp", BmpBytes(100000, -100000, 24, 64)},
        {"wide-and-flat.bmp", BmpBytes(1 << 30, 1, 24, 64)},
        {"big-claim-small-file.bmp", BmpBytes(8000, 8000, 24, 64)},
        {"zero-size.bmp", BmpBytes(0, 0, 24, 0)},
        {"zero-height.bmp", BmpBytes(5, 0, 24, 16)},
        {"bad-depth.bmp", BmpBytes(4, 4, 7, 64)},
    };
    ExpectAllRefused(corpus);
}

// A file whose pixel data ends early must be refused, not handed back as a whole picture with undefined rows.
TEST_F(BitmapFileTest, TruncatedPixelDataRaisesInvalidGraphic) {
    const QByteArray valid = ValidBmp(16);
    // An 8-bit RLE picture of 16 x 16 whose header promises 64 bytes of runs, followed by only 6.
    const QByteArray rle = BmpBytes(16, 16, 8, 64, 0, 1, 256).left(54 + 1024 + 6);
    const BadFile corpus[] = {
        {"cut-in-pixels.bmp", valid.left(54 + 100)},
        {"last-row-missing.bmp", valid.left(valid.size() - 48)},
        {"pixels-past-the-end.bmp", BmpBytes(4, 4, 24, 48, 100000)},
        {"rle-cut-short.bmp", rle},
    };
    ExpectAllRefused(corpus);
}

template <std::size_t N>
void BitmapFileTest::ExpectAllRefused(const BadFile (&corpus)[N]) const {
    for (const BadFile& c : corpus) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        TBitmap b;
        try {
            b.LoadFromFile(path);
            ADD_FAILURE() << "loaded as " << int(b.Width) << " x " << int(b.Height);
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(e.Message().empty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not EInvalidGraphic: " << e.what();
        }
    }
}

TColor Sample(int x, int y) {
    const TColor colours[] = {clWhite, RGB(254, 255, 255), TColor{0x5A3CC3}, clBlack, RGB(1, 2, 3), clRed, clLime};
    return colours[(x + 3 * y) % 7];
}

TEST_F(BitmapFileTest, TwentyFourBitFileLoadsExactly) {
    // Five pixels a row, so every row carries padding.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, 0xFF000000u | Sample(x, y).rgb);
    const std::string path = folder + "/IMAGE.BMP";
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    ASSERT_EQ(DepthOf(path), 24);

    // Loaded through a doubled separator too, as a path built on the root folder has.
    for (const std::string& p : {path, folder + "//IMAGE.BMP"}) {
        SCOPED_TRACE(p);
        TBitmap b;
        b.LoadFromFile(p);
        ASSERT_EQ(int(b.Width), 5);
        ASSERT_EQ(int(b.Height), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(Hex(b.Canvas->Pixel(x, y)), Hex(Sample(x, y))) << x << "," << y;
    }
}

TEST_F(BitmapFileTest, PaletteFileLoads) {
    QImage image(3, 2, QImage::Format_Indexed8);
    // More than 16 colours, so the writer keeps 8 bits a pixel.
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i) table.append(qRgb(i, 255 - i, i / 2));
    for (int i = 0; i < 7; ++i) table[100 + i] = 0xFF000000u | Sample(i, 0).rgb;
    image.setColorTable(table);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.setPixel(x, y, uint(100 + (x + 3 * y) % 7));
    const std::string path = Write("palette.bmp", QByteArray());
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    ASSERT_EQ(DepthOf(path), 8);

    TBitmap b;
    b.LoadFromFile(path);
    ASSERT_EQ(int(b.Width), 3);
    ASSERT_EQ(int(b.Height), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(Hex(b.Canvas->Pixel(x, y)), Hex(Sample(x, y))) << x << "," << y;
}

} // namespace
