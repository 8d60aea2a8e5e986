// Tests of reading BMP files: good files load exactly, and a corpus of broken ones each raises the layer's error.
#include "Pixels.h"
#include "Graphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <functional>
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

std::uint32_t LittleEndian32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(b[at + i]);
    return v;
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

TEST_F(BitmapFileTest, MissingFileNamesTheFullPath) {
    const std::string path = folder + "/IMAGE.BMP";
    TBitmap b;
    try {
        b.LoadFromFile(path);
        FAIL() << "no error for a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
    }
}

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

// A folder where a file is expected cannot be opened as one.
TEST_F(BitmapFileTest, DirectoryIsNotAPicture) {
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).mkdir(QStringLiteral("IMAGE.BMP")));
    TBitmap b;
    EXPECT_THROW(b.LoadFromFile(folder + "/IMAGE.BMP"), Exception);
}

enum class Outcome { Loads, Invalid, CannotOpen };

Outcome Load(const std::string& path, TBitmap& b) {
    try {
        b.LoadFromFile(path);
        return Outcome::Loads;
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
        return Outcome::CannotOpen;
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), SInvalidBitmap);
        return Outcome::Invalid;
    }
}

// The pixel of an uncompressed 24-bit file, read straight from its bytes, either way up.
TColor Raw24(const QByteArray& file, int x, int y) {
    const auto field = [&](int at) { return std::int32_t(LittleEndian32(file, at)); };
    const int width = field(18), height = field(22);
    const int row = height > 0 ? height - 1 - y : y;
    const int at = field(10) + row * ((width * 3 + 3) / 4 * 4) + 3 * x;
    return RGB(std::uint8_t(file[at + 2]), std::uint8_t(file[at + 1]), std::uint8_t(file[at]));
}

struct CorpusCase {
    const char* file;
    Outcome outcome;
    // For a file that loads: its size and every pixel.
    int width = 0, height = 0;
    std::function<TColor(const QByteArray& file, int x, int y)> pixel;
};

CorpusCase Refused(const char* file) {
    return {file, Outcome::Invalid, 0, 0, nullptr};
}

// The committed corpus of files that once showed undefined memory, hung or cost far too much, and good
// files beside them that must keep loading. A hang breaks the test's CTest timeout.
TEST_F(BitmapFileTest, CorpusFilesGiveTheirOutcome) {
    const auto grey = [](int v) { return RGB(v, v, v); };
    const CorpusCase corpus[] = {
        Refused("rle8_256_trunc.bmp"),
        Refused("rle8_64_eob_valid.bmp"),
        Refused("rle8_delta.bmp"),
        Refused("rle8_run_past_row.bmp"),
        Refused("off0_trunc.bmp"),
        Refused("bitfields16_offset_over_masks.bmp"),
        Refused("rle8_8192x4095_eob.bmp"),
        {"v24bpp_topdown.bmp", Outcome::Loads, 16, 16, Raw24},
        {"v24bpp_16x16.bmp", Outcome::Loads, 16, 16, Raw24},
        {"rle8_16_size0.bmp", Outcome::Loads, 16, 16,
         [&](const QByteArray&, int, int y) { return grey((15 - y) * 10); }},
        {"rle4_16_absolute.bmp", Outcome::Loads, 16, 16,
         [](const QByteArray&, int x, int) { return RGB(x * 17, 255 - x * 17, x * 8); }},
    };
    for (const CorpusCase& c : corpus) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(HC_BAD_BMP_DIR) + "/" + c.file;
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        TBitmap b;
        ASSERT_EQ(Load(path, b), c.outcome);
        if (c.outcome != Outcome::Loads) {
            EXPECT_TRUE(b.Empty());
            continue;
        }
        ASSERT_EQ(int(b.Width), c.width);
        ASSERT_EQ(int(b.Height), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(Hex(b.Canvas->Pixel(x, y)), Hex(c.pixel(bytes, x, y))) << x << "," << y;
    }
}

// What cannot be committed is made here: a FIFO with no writer (reading it would wait for ever), a folder,
// and a file past the byte cap that holds nothing (sparse, so it costs no disk); a device is at hand.
TEST_F(BitmapFileTest, NonFilesAndHugeFilesAreRefusedAtOnce) {
    const std::string fifo = folder + "/fifo.bmp", dirPath = folder + "/folder.bmp",
                      huge = folder + "/huge.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dirPath)));
    Write("huge.bmp", ValidBmp(16));
    ASSERT_TRUE(QFile::resize(QString::fromStdString(huge), qint64(kMaxBitmapPixels) * 4 + 4096));
    const std::pair<std::string, Outcome> cases[] = {{fifo, Outcome::CannotOpen},
                                                     {dirPath, Outcome::CannotOpen},
                                                     {"/dev/zero", Outcome::CannotOpen},
                                                     {huge, Outcome::Invalid}};
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path);
        TBitmap b;
        EXPECT_EQ(Load(path, b), outcome);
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
