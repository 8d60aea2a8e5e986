// The committed pictures keep the sizes, depths, colours and layout that the game relies on.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

QString resource(const QString& path) {
    return QString(HC_RESOURCES_DIR "/") + path;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

uint32_t le(const QByteArray& b, int offset, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | uint8_t(b[offset + i]);
    return v;
}

QImage load(const QString& path) {
    QImage image(resource(path));
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

const QRgb kWhite = qRgb(255, 255, 255);
bool isWhite(QRgb c) {
    return (c & 0xffffff) == (kWhite & 0xffffff);
}

// --- BMP headers ---

struct BmpCase {
    const char* path;
    int width, height, bitsPerPixel;
};

class BmpHeader : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpHeader, HasItsSizeAndDepth) {
    const BmpCase c = GetParam();
    const QByteArray b = contents(resource(c.path));
    ASSERT_GE(b.size(), 54) << c.path;
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(le(b, 2, 4), uint32_t(b.size()));
    EXPECT_EQ(le(b, 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(int32_t(le(b, 18, 4)), c.width);
    EXPECT_EQ(int32_t(le(b, 22, 4)), c.height) << "positive height: rows stored bottom up";
    EXPECT_EQ(int(le(b, 28, 2)), c.bitsPerPixel);
    EXPECT_EQ(le(b, 30, 4), 0u) << "uncompressed";
    const int stride = (c.width * c.bitsPerPixel / 8 + 3) / 4 * 4;
    const int paletteBytes = c.bitsPerPixel == 8 ? 256 * 4 : 0;
    EXPECT_EQ(le(b, 10, 4), uint32_t(54 + paletteBytes));
    EXPECT_EQ(b.size(), 54 + paletteBytes + stride * c.height);
    if (c.bitsPerPixel == 8) {
        EXPECT_EQ(le(b, 46, 4), 256u) << "a full 256-entry palette";
    }
}

std::vector<BmpCase> bmpCases() {
    std::vector<BmpCase> cases = {{"runtime/IMAGE.BMP", 256, 256, 24},
                                  {"runtime/Image2.bmp", 160, 72, 24},
                                  {"splash.bmp", 134, 132, 8}};
    static const char* const glyphs[] = {
        "glyphs/SpeedButton3.bmp", "glyphs/SpeedButton4.bmp",  "glyphs/SpeedButton5.bmp",
        "glyphs/SpeedButton6.bmp", "glyphs/SpeedButton7.bmp",  "glyphs/SpeedButton8.bmp",
        "glyphs/SpeedButton9.bmp", "glyphs/SpeedButton10.bmp", "glyphs/ShiftLeft.bmp",
        "glyphs/ShiftRight.bmp",   "glyphs/BitBtn1.bmp",       "glyphs/BitBtn2.bmp",
        "glyphs/BitBtn3.bmp",      "glyphs/BitBtn4.bmp"};
    for (const char* g : glyphs)
        cases.push_back({g, 32, 16, 24});
    return cases;
}

std::string testName(const char* path) {
    std::string name = path;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, BmpHeader, testing::ValuesIn(bmpCases()),
                         [](const auto& info) { return testName(info.param.path); });

// --- Colour button glyphs ---

struct DiscCase {
    const char* name;
    QRgb colour, second, transparent;
};

class ColourGlyph : public testing::TestWithParam<DiscCase> {};

TEST_P(ColourGlyph, ShowsAnElevenPixelDiscAndItsOutline) {
    const DiscCase c = GetParam();
    const QImage g = load(QString("glyphs/") + c.name + ".bmp");
    ASSERT_EQ(g.size(), QSize(32, 16));
    EXPECT_EQ(g.pixel(0, 15), c.transparent | 0xff000000);

    auto inDisc = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 16 && y < 16 && g.pixel(x, y) != g.pixel(0, 15);
    };
    auto colourAt = [&](int x, int y) { return g.pixel(x, y) & 0xffffff; };
    int minX = 16, maxX = -1, minY = 16, maxY = -1, area = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!inDisc(x, y)) continue;
            ++area;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            // Exact colours; the two-colour disc alternates pixel by pixel like a checkerboard.
            const QRgb p = colourAt(x, y);
            EXPECT_TRUE(p == (c.colour & 0xffffff) || p == (c.second & 0xffffff)) << x << "," << y;
            if (c.colour != c.second && inDisc(x + 1, y)) {
                EXPECT_NE(p, colourAt(x + 1, y)) << x << "," << y;
            }
            if (c.colour != c.second && inDisc(x, y + 1)) {
                EXPECT_NE(p, colourAt(x, y + 1)) << x << "," << y;
            }
        }
    EXPECT_EQ(maxX - minX + 1, 11);
    EXPECT_EQ(maxY - minY + 1, 11);
    EXPECT_LE(std::abs(minX - (15 - maxX)), 1) << "centred across";
    EXPECT_LE(std::abs(minY - (15 - maxY)), 1) << "centred down";
    EXPECT_NEAR(area, 95, 8) << "round, not square";

    // The disabled image is exactly the disc's one-pixel outline, in the disc's colours.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool outline = inDisc(x, y) && (!inDisc(x - 1, y) || !inDisc(x + 1, y) ||
                                                  !inDisc(x, y - 1) || !inDisc(x, y + 1));
            EXPECT_EQ(g.pixel(16 + x, y), outline ? g.pixel(x, y) : g.pixel(0, 15)) << x << "," << y;
        }
}

const QRgb kRed = qRgb(255, 0, 0), kYellow = qRgb(255, 255, 0);
INSTANTIATE_TEST_SUITE_P(Buttons, ColourGlyph,
                         testing::Values(DiscCase{"SpeedButton3", qRgb(0, 0, 255), qRgb(0, 0, 255), kWhite},
                                         DiscCase{"SpeedButton4", kRed, kRed, kWhite},
                                         DiscCase{"SpeedButton5", qRgb(0, 255, 0), qRgb(0, 255, 0), kWhite},
                                         DiscCase{"SpeedButton6", qRgb(128, 0, 0), qRgb(128, 0, 0), kWhite},
                                         DiscCase{"SpeedButton7", kYellow, kYellow, kWhite},
                                         DiscCase{"SpeedButton8", kRed, kYellow, kWhite},
                                         DiscCase{"SpeedButton9", kWhite, kWhite, qRgb(192, 192, 192)},
                                         DiscCase{"SpeedButton10", qRgb(0, 0, 0), qRgb(0, 0, 0), kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Command glyphs ---

struct PictureCase {
    const char* name;
    QRgb transparent;
    std::vector<QRgb> colours; // every colour of the normal image, all of which must appear
};

class PictureGlyph : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureGlyph, HasItsColoursAndAnEmbossedDisabledImage) {
    const PictureCase c = GetParam();
    const QImage g = load(QString("glyphs/") + c.name + ".bmp");
    ASSERT_EQ(g.size(), QSize(32, 16));
    const QRgb key = c.transparent | 0xff000000;
    EXPECT_EQ(g.pixel(0, 15), key);

    QSet<QRgb> normal, disabled;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            normal.insert(g.pixel(x, y));
            disabled.insert(g.pixel(16 + x, y));
        }
    QSet<QRgb> wanted = {key};
    for (QRgb colour : c.colours)
        wanted.insert(colour | 0xff000000);
    EXPECT_EQ(normal, wanted) << "hard-edged: only the picture's own colours and the transparent colour";
    const QSet<QRgb> embossed = {key, qRgb(255, 255, 255), qRgb(128, 128, 128)};
    EXPECT_EQ(disabled, embossed);
    // The white copy lies one pixel down and right of the grey one, so a grey pixel's lower right neighbour
    // is never left transparent.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            if (g.pixel(16 + x, y) == qRgb(128, 128, 128)) {
                EXPECT_NE(g.pixel(16 + x + 1, y + 1), key) << x << "," << y;
            }
}

const QRgb kOlive = qRgb(128, 128, 0);
INSTANTIATE_TEST_SUITE_P(
    Buttons, PictureGlyph,
    testing::Values(PictureCase{"ShiftLeft", kOlive, {qRgb(0, 0, 255), qRgb(0, 0, 128), kRed}},
                    PictureCase{"ShiftRight", kOlive, {qRgb(0, 0, 255), qRgb(0, 0, 128), kRed}},
                    PictureCase{"BitBtn1", qRgb(128, 0, 128), {kRed, qRgb(0, 0, 0)}},
                    PictureCase{"BitBtn2", kOlive, {kRed, qRgb(128, 0, 0)}},
                    PictureCase{"BitBtn3", kOlive, {qRgb(0, 0, 255), kRed, qRgb(0, 0, 0)}},
                    PictureCase{
                        "BitBtn4", kOlive, {qRgb(128, 0, 0), qRgb(0, 255, 255), kYellow, qRgb(0, 0, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftGlyphs, PointLeftAndRightWithBlueAboveTheRedLineAndNavyBelow) {
    const QImage left = load("glyphs/ShiftLeft.bmp"), right = load("glyphs/ShiftRight.bmp");
    // Mirror images; the disabled images are not, since both emboss down and to the right.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(right.pixel(15 - x, y), left.pixel(x, y)) << x << "," << y;

    const QRgb key = left.pixel(0, 15);
    int redRow = -1, tipX = 16, tipRow = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = left.pixel(x, y);
            if (p == key) continue;
            if (p == qRgb(255, 0, 0)) redRow = y;
            if (x < tipX) tipX = x, tipRow = y;
        }
    ASSERT_GE(redRow, 0);
    EXPECT_EQ(tipRow, redRow) << "the point is on the left, on the red line";
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = left.pixel(x, y);
            if (p != key && y != redRow) {
                EXPECT_EQ(p, y < redRow ? qRgb(0, 0, 255) : qRgb(0, 0, 128)) << x << "," << y;
            }
        }
}

// --- Chip sheet ---

QRgb meanAround(const QImage& sheet, int cell, int radius) {
    const int cx = 32 * (cell % 8) + 16, cy = 32 * (cell / 8) + 16;
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                const QRgb p = sheet.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p), n += 1;
            }
    return qRgb(int(r / n), int(g / n), int(b / n));
}

double distance(QRgb a, QRgb b) {
    const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

TEST(ChipSheet, ChipBodiesHaveNoTransparentPixelAndStayInsideTheirCells) {
    const QImage sheet = load("runtime/IMAGE.BMP");
    ASSERT_EQ(sheet.size(), QSize(256, 256));
    for (int cell = 1; cell <= 9; ++cell) {
        const int ox = 32 * (cell % 8), oy = 32 * (cell / 8);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
                const bool border = x == 0 || y == 0 || x == 31 || y == 31;
                if (d <= 10.5) {
                    EXPECT_FALSE(isWhite(sheet.pixel(ox + x, oy + y)))
                        << "cell " << cell << " " << x << "," << y;
                }
                if (border) {
                    EXPECT_TRUE(isWhite(sheet.pixel(ox + x, oy + y)))
                        << "cell " << cell << " " << x << "," << y;
                }
            }
    }
}

TEST(ChipSheet, ChipsShowTheirColoursInOrderAndAreEasyToTellApart) {
    const QImage sheet = load("runtime/IMAGE.BMP");
    std::vector<QRgb> means;
    for (int cell = 1; cell <= 9; ++cell)
        means.push_back(meanAround(sheet, cell, 7));
    auto r = [&](int i) { return qRed(means[i]); };
    auto g = [&](int i) { return qGreen(means[i]); };
    auto b = [&](int i) { return qBlue(means[i]); };
    EXPECT_TRUE(b(0) > r(0) + 60 && b(0) > g(0) + 40) << "0 blue";
    EXPECT_TRUE(r(1) > g(1) + 100 && r(1) > b(1) + 100 && r(1) > 170) << "1 red";
    EXPECT_TRUE(g(2) > r(2) + 60 && g(2) > b(2) + 60) << "2 bright green";
    EXPECT_TRUE(r(3) > g(3) + 50 && r(3) < r(1) - 40) << "3 dark red, darker than red";
    EXPECT_TRUE(r(4) > 170 && g(4) > 140 && b(4) < 80) << "4 yellow";
    EXPECT_TRUE(r(6) > 180 && g(6) > 180 && b(6) > 170) << "6 white";
    EXPECT_TRUE(r(7) < 90 && g(7) < 90 && b(7) < 90) << "7 black";
    const int spread = std::max({r(8), g(8), b(8)}) - std::min({r(8), g(8), b(8)});
    EXPECT_TRUE(spread < 30 && r(8) > 90 && r(8) < 180) << "covered chip: a middle grey";

    // The red and yellow chip holds both colours.
    int reddish = 0, yellowish = 0;
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) {
            const QRgb p = sheet.pixel(32 * 6 + x, y);
            reddish += qRed(p) > 120 && qGreen(p) < 80;
            yellowish += qRed(p) > 150 && qGreen(p) > 120 && qBlue(p) < 90;
        }
    EXPECT_GT(reddish, 40);
    EXPECT_GT(yellowish, 40);

    for (size_t i = 0; i < means.size(); ++i)
        for (size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GT(distance(means[i], means[j]), 45.0) << "chips " << i << " and " << j;
}

TEST(ChipSheet, RowLabelsAreDrawnAndAllDifferent) {
    const QImage sheet = load("runtime/IMAGE.BMP");
    std::vector<QImage> labels;
    for (int row = 0; row < 10; ++row) {
        const int cell = 20 + row;
        const QImage label = sheet.copy(32 * (cell % 8), 32 * (cell / 8), 32, 32);
        int dark = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                dark += qGray(label.pixel(x, y)) < 100;
        EXPECT_GT(dark, 20) << "row " << row << ": a number in dark ink";
        for (const QImage& other : labels)
            EXPECT_NE(label, other) << "row " << row;
        labels.push_back(label);
    }
}

TEST(ChipSheet, UnusedCellsArePureWhite) {
    const QImage sheet = load("runtime/IMAGE.BMP");
    for (int cell = 0; cell < 64; ++cell) {
        const bool used = (cell >= 1 && cell <= 9) || (cell >= 20 && cell <= 29);
        if (used) continue;
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                coloured += !isWhite(sheet.pixel(32 * (cell % 8) + x, 32 * (cell / 8) + y));
        EXPECT_EQ(coloured, 0) << "cell " << cell;
    }
}

// --- Victory tile sheet ---

TEST(TileSheet, OnlyTheUsedTilesAndPatternsAreDrawn) {
    const QImage sheet = load("runtime/Image2.bmp");
    ASSERT_GE(sheet.width(), 160);
    ASSERT_GE(sheet.height(), 72);
    auto drawnIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += !isWhite(sheet.pixel(x, y));
        return n;
    };
    EXPECT_GT(drawnIn(32, 0, 48, 16), 0) << "tile 2, the rule";
    EXPECT_LT(drawnIn(32, 0, 48, 16), 16 * 16) << "the rule lets the backdrop through";
    EXPECT_GT(drawnIn(96, 0, 112, 16), 200) << "tile 6, the letter block";
    EXPECT_EQ(drawnIn(0, 0, 16, 16), 0) << "tile 0";
    EXPECT_EQ(drawnIn(48, 0, 96, 16), 0) << "tiles 3..5";
    EXPECT_EQ(drawnIn(112, 0, sheet.width(), 16), 0);
    EXPECT_EQ(drawnIn(0, 16, sheet.width(), 64), 0);
    EXPECT_EQ(drawnIn(0, 64, 32, 72), 0);
    EXPECT_EQ(drawnIn(0, 72, sheet.width(), sheet.height()), 0);
}

TEST(TileSheet, DissolvePatternsGrowFromMostlyWhiteToAllBlack) {
    const QImage sheet = load("runtime/Image2.bmp");
    QSet<int> previous;
    for (int k = 0; k < 16; ++k) {
        QSet<int> black;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QRgb p = sheet.pixel(32 + 8 * k + x, 64 + y) & 0xffffff;
                ASSERT_TRUE(p == 0 || p == 0xffffff) << "block " << k << " is black and white only";
                if (p == 0) black.insert(8 * y + x);
            }
        EXPECT_TRUE(black.contains(previous)) << "block " << k << " keeps the black of block " << k - 1;
        EXPECT_GE(black.size(), previous.size());
        if (k == 0) {
            EXPECT_LE(black.size(), 8) << "block 0 mostly white";
        }
        previous = black;
    }
    EXPECT_EQ(previous.size(), 64) << "block 15 all black";
}

// --- Icon ---

TEST(Icon, IcoHoldsOneSixteenColour32PixelImage) {
    const QByteArray b = contents(resource("icon/huecracker.ico"));
    ASSERT_GE(b.size(), 22 + 40);
    EXPECT_EQ(le(b, 0, 2), 0u);
    EXPECT_EQ(le(b, 2, 2), 1u) << "an icon";
    EXPECT_EQ(le(b, 4, 2), 1u) << "one image";
    EXPECT_EQ(uint8_t(b[6]), 32);
    EXPECT_EQ(uint8_t(b[7]), 32);
    EXPECT_EQ(uint8_t(b[8]), 16) << "16 colours";
    EXPECT_EQ(le(b, 12, 2), 4u);
    const uint32_t size = le(b, 14, 4), offset = le(b, 18, 4);
    EXPECT_EQ(offset + size, uint32_t(b.size()));
    ASSERT_EQ(offset, 22u);
    EXPECT_EQ(le(b, 22, 4), 40u);
    EXPECT_EQ(le(b, 26, 4), 32u);
    EXPECT_EQ(le(b, 30, 4), 64u) << "colour bitmap and mask together";
    EXPECT_EQ(le(b, 36, 2), 4u) << "4 bits a pixel";
    EXPECT_EQ(size, 40u + 16 * 4 + 32 * 32 / 2 + 32 * 4);
}

TEST(Icon, IcoAnd32PixelPngShowTheSameFourChips) {
    const QImage png = QImage(resource("icon/huecracker-32.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage ico = QImage(resource("icon/huecracker.ico")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(32, 32));
    ASSERT_EQ(ico.size(), QSize(32, 32));
    QSet<QRgb> colours;
    QMap<QRgb, int> perQuadrant[4];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(qAlpha(ico.pixel(x, y)), qAlpha(png.pixel(x, y))) << x << "," << y;
            if (qAlpha(png.pixel(x, y))) {
                EXPECT_EQ(ico.pixel(x, y), png.pixel(x, y)) << x << "," << y;
                colours.insert(png.pixel(x, y));
                ++perQuadrant[(y / 16) * 2 + x / 16][png.pixel(x, y)];
            }
        }
    EXPECT_LE(colours.size(), 16);
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << "transparent around the chips";
    EXPECT_EQ(qAlpha(png.pixel(16, 16)), 0);
    // Green top left, yellow top right, red bottom left, blue bottom right: each chip's commonest colour.
    const QRgb expected[4] = {qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (int q = 0; q < 4; ++q) {
        QRgb commonest = 0;
        for (auto it = perQuadrant[q].begin(); it != perQuadrant[q].end(); ++it)
            if (it.value() > perQuadrant[q].value(commonest)) commonest = it.key();
        EXPECT_EQ(commonest, expected[q]) << "quadrant " << q;
    }
}

// The icon theme's sizes and the web's: one drawing of four full-colour chips at each size.
TEST(Icon, FullColourIconsAreDrawnAtTheirOwnSize) {
    const QStringList files = {"theme/huecracker-16.png",  "theme/huecracker-22.png",
                               "theme/huecracker-24.png",  "theme/huecracker-32.png",
                               "theme/huecracker-48.png",  "theme/huecracker-64.png",
                               "theme/huecracker-128.png", "theme/huecracker-256.png",
                               "huecracker-192.png",       "huecracker-512.png"};
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 192, 512};
    for (int i = 0; i < files.size(); ++i) {
        const int size = sizes[i];
        SCOPED_TRACE(files[i].toStdString());
        const QImage icon = QImage(resource("icon/" + files[i])).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 0) << "the chips stand apart";
        // Green top left, yellow top right, red bottom left, blue bottom right, each opaque at its middle.
        const QRgb green = icon.pixel(size / 4, size / 4), yellow = icon.pixel(3 * size / 4, size / 4);
        const QRgb red = icon.pixel(size / 4, 3 * size / 4), blue = icon.pixel(3 * size / 4, 3 * size / 4);
        for (QRgb c : {green, yellow, red, blue})
            EXPECT_EQ(qAlpha(c), 255);
        EXPECT_GT(qGreen(green), qRed(green) + 60);
        EXPECT_GT(qRed(yellow), qBlue(yellow) + 60);
        EXPECT_GT(qGreen(yellow), qBlue(yellow) + 60);
        EXPECT_GT(qRed(red), qGreen(red) + 60);
        EXPECT_GT(qBlue(blue), qRed(blue) + 60);
    }
}

// The program's window icon at large sizes is the theme's drawing, not a style of its own.
TEST(Icon, WindowIconIsTheThemesLargestIcon) {
    EXPECT_EQ(contents(resource("icon/huecracker-256.png")),
              contents(resource("icon/theme/huecracker-256.png")));
}

// The scalable icon: one SVG drawing, square, with the four chips' colours in their quarters.
TEST(Icon, ScalableIconIsASquareSvgOfTheFourChips) {
    QXmlStreamReader svg(contents(resource("icon/theme/huecracker.svg")));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    EXPECT_EQ(svg.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    EXPECT_EQ(svg.attributes().value("viewBox"), QStringLiteral("0 0 256 256"));
    // The first stop of each chip's body gradient is its lit colour; the quarter is its group's clip.
    QMap<QString, QRgb> litColour;
    QMap<QString, QRectF> quarter;
    QString gradient, clip;
    while (!svg.atEnd()) {
        svg.readNext();
        if (!svg.isStartElement()) continue;
        const auto a = svg.attributes();
        if (svg.name() == QStringLiteral("radialGradient")) gradient = a.value("id").toString();
        if (svg.name() == QStringLiteral("clipPath")) clip = a.value("id").toString();
        if (svg.name() == QStringLiteral("stop") && gradient.endsWith("-body") &&
            !litColour.contains(gradient))
            litColour[gradient.chopped(5)] = QColor(a.value("stop-color").toString()).rgb();
        if (svg.name() == QStringLiteral("rect") && clip.endsWith("-quadrant"))
            quarter[clip.chopped(9)] = QRectF(a.value("x").toDouble(), a.value("y").toDouble(),
                                              a.value("width").toDouble(), a.value("height").toDouble());
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    ASSERT_EQ(litColour.size(), 4);
    ASSERT_EQ(quarter.size(), 4);
    const auto chipAt = [&](QPointF p) {
        for (auto it = quarter.begin(); it != quarter.end(); ++it)
            if (it.value().contains(p)) return litColour.value(it.key());
        return QRgb(0);
    };
    const QRgb green = chipAt({64, 64}), yellow = chipAt({192, 64}), red = chipAt({64, 192}),
               blue = chipAt({192, 192});
    EXPECT_GT(qGreen(green), qRed(green) + 60);
    EXPECT_GT(qGreen(yellow), qBlue(yellow) + 60);
    EXPECT_GT(qRed(yellow), qBlue(yellow) + 60);
    EXPECT_GT(qRed(red), qGreen(red) + 60);
    EXPECT_GT(qBlue(blue), qRed(blue) + 60);
}

// --- Pictures for screens of twice the pixel density ---

struct DoubleCase {
    const char* path;  // the 1x file; the 2x one is NAME@2x.ext beside it
    double finerShare; // the least share of the drawn 2 x 2 blocks that are not one colour
    bool keyed;        // its bottom-left pixel is the transparent colour, which must stay the same
};

QString doubleOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    return path.left(dot) + "@2x" + path.mid(dot);
}

class DoubleSize : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleSize, IsTheSamePictureDrawnWithTwiceThePixels) {
    const DoubleCase c = GetParam();
    const QImage one = load(c.path), two = load(doubleOf(c.path));
    ASSERT_EQ(two.size(), one.size() * 2);
    const QByteArray b1 = contents(resource(c.path)), b2 = contents(resource(doubleOf(c.path)));
    ASSERT_GE(b2.size(), 54);
    EXPECT_EQ(le(b2, 28, 2), le(b1, 28, 2)) << "the same depth";
    if (c.keyed) {
        EXPECT_EQ(two.pixel(0, two.height() - 1), one.pixel(0, one.height() - 1)) << "the same key colour";
    }
    // Averaged 2:1 it comes close to the 1x picture, yet it is no doubled copy of it.
    const QRgb key = c.keyed ? one.pixel(0, one.height() - 1) : kWhite;
    double difference = 0;
    int drawn = 0, finer = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb q[4] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                               two.pixel(2 * x, 2 * y + 1), two.pixel(2 * x + 1, 2 * y + 1)};
            const QRgb p = one.pixel(x, y);
            const double mean[3] = {(qRed(q[0]) + qRed(q[1]) + qRed(q[2]) + qRed(q[3])) / 4.0,
                                    (qGreen(q[0]) + qGreen(q[1]) + qGreen(q[2]) + qGreen(q[3])) / 4.0,
                                    (qBlue(q[0]) + qBlue(q[1]) + qBlue(q[2]) + qBlue(q[3])) / 4.0};
            difference +=
                std::fabs(mean[0] - qRed(p)) + std::fabs(mean[1] - qGreen(p)) + std::fabs(mean[2] - qBlue(p));
            if (p == key) continue;
            ++drawn;
            finer += !(q[0] == q[1] && q[1] == q[2] && q[2] == q[3]);
        }
    EXPECT_LT(difference / (3.0 * one.width() * one.height()), 8.0) << c.path;
    ASSERT_GT(drawn, 0);
    EXPECT_GE(double(finer) / drawn, c.finerShare) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Pictures, DoubleSize,
                         testing::Values(DoubleCase{"runtime/IMAGE.BMP", 0.5, true},
                                         DoubleCase{"runtime/Image2.bmp", 0.3, true},
                                         DoubleCase{"splash.bmp", 0.3, false},
                                         DoubleCase{"glyphs/SpeedButton3.bmp", 0.1, true},
                                         DoubleCase{"glyphs/SpeedButton9.bmp", 0.1, true},
                                         DoubleCase{"glyphs/ShiftLeft.bmp", 0.05, true},
                                         DoubleCase{"glyphs/BitBtn1.bmp", 0.05, true},
                                         DoubleCase{"glyphs/BitBtn2.bmp", 0.05, true}),
                         [](const auto& info) { return testName(info.param.path); });

TEST(TileSheet, FinerDissolvePatternsAreSixteenPixelBlocksWithTheSameShares) {
    const QImage sheet = load("runtime/Image2@2x.bmp");
    QSet<int> previous;
    for (int k = 0; k < 16; ++k) {
        QSet<int> black;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = sheet.pixel(64 + 16 * k + x, 128 + y) & 0xffffff;
                ASSERT_TRUE(p == 0 || p == 0xffffff) << "block " << k << " is black and white only";
                if (p == 0) black.insert(16 * y + x);
            }
        EXPECT_TRUE(black.contains(previous)) << "block " << k;
        EXPECT_EQ(black.size(), 16 * (k + 1)) << "block " << k << ": as many sixteenths black as at 1x";
        previous = black;
    }
}

} // namespace
