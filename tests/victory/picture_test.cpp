// Tests of the victory picture: the tile mask, drawing tiles and the tile map, composing at creation.
#include "fixture.h"

#include <QFile>

using namespace vcl;
using namespace victory_test;

namespace {

// Runs with the fixture sheet and its derived mask in place of whatever the module held.
class Tiles : public testing::Test {
  protected:
    void SetUp() override {
        savedSheet_ = std::move(Win::TileSheet);
        savedMask_ = std::move(Win::TileMask);
        Win::TileSheet = MakeSheet();
        Win::TileMask = std::make_unique<TBitmap>();
        Win::TileMask->Width = 112;
        Win::TileMask->Height = 16;
        Win::DeriveTileMask();
    }
    void TearDown() override {
        Win::TileSheet = std::move(savedSheet_);
        Win::TileMask = std::move(savedMask_);
    }

    // What a tile drawn over `before` leaves at one of its pixels.
    TColor Drawn(Byte tile, int i, int j, TColor before) {
        if (tile == 0) return before;
        const TColor s = TilePixel(sheet(), tile, i, j);
        return tile == 1 || s != clWhite ? s : before;
    }

    // Pixels of `target` that differ from what tiles of the given index at the given places leave on
    // `before`, everything else staying as it was.
    int Mismatches(TBitmap& target, TBitmap& before, Byte tile, const std::vector<TPoint>& places) {
        int bad = 0;
        for (int y = 0; y < target.Height; ++y) {
            for (int x = 0; x < target.Width; ++x) {
                TColor expected = before.Canvas->Pixel(x, y);
                for (const TPoint& p : places)
                    if (x >= p.X && x < p.X + 16 && y >= p.Y && y < p.Y + 16)
                        expected = Drawn(tile, x - p.X, y - p.Y, expected);
                bad += target.Canvas->Pixel(x, y) != expected;
            }
        }
        return bad;
    }

    TBitmap& sheet() const { return *Win::TileSheet; }
    TBitmap& mask() const { return *Win::TileMask; }

  private:
    std::unique_ptr<TBitmap> savedSheet_, savedMask_;
};

TEST_F(Tiles, MaskIsBlackExactlyWhereTheSheetIsPureWhite) {
    // The fixture's tiles hold pure white, near-white and black pixels, the cases a colour-keyed mask mixes
    // up.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 112; ++x)
            ASSERT_EQ(mask().Canvas->Pixel(x, y), sheet().Canvas->Pixel(x, y) == clWhite ? clBlack : clWhite)
                << "at " << x << "," << y;
}

struct TileCase {
    const char* what;
    Byte tile;
    int i, j;   // the pixel of the tile looked at
    bool shows; // whether that pixel covers what lay below
    friend void PrintTo(const TileCase& c, std::ostream* os) { *os << c.what; }
};

class DrawTile : public Tiles, public testing::WithParamInterface<TileCase> {};

TEST_P(DrawTile, DrawsTheTilesOwnPixelsAndLeavesTheRest) {
    const TileCase c = GetParam();
    constexpr int X = 20, Y = 9;
    auto target = MakeUniqueBitmap(64, 40);
    const auto before = MakeUniqueBitmap(64, 40);
    const TColor sheetPixel = TilePixel(sheet(), c.tile, c.i, c.j);

    Win::DrawTile(c.tile, X, Y, target.get());

    EXPECT_EQ(target->Canvas->Pixel(X + c.i, Y + c.j),
              c.shows ? sheetPixel : before->Canvas->Pixel(X + c.i, Y + c.j))
        << c.what;
    EXPECT_EQ(Mismatches(*target, *before, c.tile, {{X, Y}}), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Victory, DrawTile,
    testing::Values(TileCase{"pure white of a rule leaves the backdrop", 2, 0, 12, false},
                      TileCase{"near-white of a rule is drawn", 2, 2, 12, true},
                      TileCase{"black of a rule is drawn", 2, 5, 3, true},
                      TileCase{"colour of a rule is drawn", 2, 0, 0, true},
                      TileCase{"pure white of a letter leaves the backdrop", 6, 1, 0, false},
                      TileCase{"near-white of a letter is drawn", 6, 3, 4, true},
                      TileCase{"black of a letter is drawn", 6, 5, 6, true},
                      TileCase{"white of the backdrop tile is drawn", 1, 3, 5, true},
                      TileCase{"colour of the backdrop tile is drawn", 1, 9, 9, true},
                      TileCase{"the empty tile draws nothing", 0, 4, 4, false}));

struct MapCase {
    const char* what;
    Byte width, height;
    Word start;
    int x0, y0;
    std::vector<TPoint> lettersAt; // where tile 6 is drawn
    friend void PrintTo(const MapCase& c, std::ostream* os) { *os << c.what; }
};

class DrawTileMap : public Tiles, public testing::WithParamInterface<MapCase> {};

TEST_P(DrawTileMap, DrawsTheCellsThatFitAndSkipsTheOthers) {
    // The cases read these banner cells: 94 is a letter block; 130..133 are block, empty, block, empty.
    ASSERT_EQ(Win::BannerMap[94], 6);
    ASSERT_EQ(Win::BannerMap[130], 6);
    ASSERT_EQ(Win::BannerMap[131], 0);
    ASSERT_EQ(Win::BannerMap[132], 6);
    ASSERT_EQ(Win::BannerMap[133], 0);
    const MapCase c = GetParam();
    auto target = MakeUniqueBitmap(624, 464);
    const auto before = MakeUniqueBitmap(624, 464);

    Win::DrawTileMap(c.width, c.height, c.start, c.x0, c.y0, target.get());

    EXPECT_EQ(Mismatches(*target, *before, 6, c.lettersAt), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Victory, DrawTileMap,
    testing::Values(MapCase{"a cell at X = 608 is drawn", 1, 1, 94, 608, 0, {{608, 0}}},
                      MapCase{"a cell at Y = 448 is drawn", 1, 1, 94, 0, 448, {{0, 448}}},
                      MapCase{"a cell at X = 609 is skipped", 1, 1, 94, 609, 0, {}},
                      MapCase{"a cell at Y = 449 is skipped", 1, 1, 94, 0, 449, {}},
                      MapCase{"a cell at X = -1 is skipped", 1, 1, 94, -1, 0, {}},
                      MapCase{"a cell at Y = -1 is skipped", 1, 1, 94, 0, -1, {}},
                      MapCase{"a skipped cell in a row still uses up its index", 3, 1, 130, -1, 0, {{31, 0}}},
                      MapCase{
                          "a skipped cell in a column still uses up its index", 1, 3, 130, 0, -1, {{0, 31}}},
                      MapCase{"the grid is read row by row", 2, 2, 130, 0, 0, {{0, 0}, {0, 16}}}));

// The picture as the definition gives it: the backdrop tile repeated over the picture area, and over it
// the banner's tiles at (66, 96) without their pure white; the border outside stays as new, white.
TColor ExpectedPicture(TBitmap& sheet, int x, int y) {
    if (x < 16 || x >= 608 || y < 16 || y >= 448) return clWhite;
    const int bx = x - 66, by = y - 96;
    if (bx >= 0 && bx < 16 * Win::BannerWidth && by >= 0 && by < 16 * Win::BannerHeight) {
        const Byte tile = Win::BannerMap[std::size_t(Win::BannerWidth * (by / 16) + bx / 16)];
        const TColor s = TilePixel(sheet, tile, bx % 16, by % 16);
        if (tile != 0 && s != clWhite) return s;
    }
    return TilePixel(sheet, 1, (x - 16) % 16, (y - 16) % 16);
}

TEST(VictoryCreation, ComposesTheBannerOverTheBackdrop) {
    EXPECT_TRUE(CreateVictoryWindow(SheetDir()).empty());
    const auto sheet = MakeSheet();

    struct Place {
        const char* what;
        int x, y; // client coordinates
        Byte tile;
        int i, j;
    };
    for (const Place& p :
         {Place{"backdrop at the top-left corner", 0, 0, 1, 0, 0},
          Place{"backdrop below the banner", 300, 400, 1, 12, 0}, Place{"top rule", 50, 80, 2, 0, 0},
          Place{"bottom rule's last column", 545, 336, 2, 15, 0},
          Place{"backdrop through the rule's white half", 50, 88, 1, 2, 8},
          Place{"first block of the G", 66, 128, 6, 0, 0}, Place{"the G's inner block", 130, 240, 6, 0, 0},
          Place{"backdrop in the G's empty cell", 98, 160, 1, 2, 0},
          Place{"backdrop in the gap between G and O", 162, 160, 1, 2, 0}})
        EXPECT_EQ(Picture(p.x, p.y), TilePixel(*sheet, p.tile, p.i, p.j)) << p.what;

    int bad = 0;
    for (int y = 0; y < 464; ++y)
        for (int x = 0; x < 624; ++x)
            bad += Win::BackBuffer->Canvas->Pixel(x, y) != ExpectedPicture(*sheet, x, y);
    EXPECT_EQ(bad, 0);
    DestroyVictoryWindow();
}

TEST(VictoryCreation, SetsTheWindowUpHiddenWithItsBitmaps) {
    EXPECT_TRUE(CreateVictoryWindow(SheetDir()).empty());
    EXPECT_EQ(String(Form2->Caption), "GOOD!");
    EXPECT_FALSE(bool(Form2->Visible));
    EXPECT_EQ(int(Form2->ClientWidth), 576);
    EXPECT_EQ(int(Form2->ClientHeight), 416);
    EXPECT_EQ(TBorderIcons(Form2->BorderIcons), TBorderIcons{biSystemMenu});
    EXPECT_TRUE(bool(Form2->Timer1->Enabled));
    EXPECT_EQ(int(Form2->Timer1->Interval), 50);
    EXPECT_EQ(Form2->MainMenu1->Items->Count(), 0);
    EXPECT_EQ(int(Win::TileMask->Width), 112);
    EXPECT_EQ(int(Win::TileMask->Height), 16);
    EXPECT_EQ(int(Win::PatternBitmap->Width), 8);
    EXPECT_EQ(int(Win::PatternBitmap->Height), 8);
    EXPECT_EQ(int(Win::BackBuffer->Width), 624);
    EXPECT_EQ(int(Win::BackBuffer->Height), 464);
    DestroyVictoryWindow();
}

TEST(VictoryCreation, RealTileSheetComposesAndReveals) {
    const QString dir = QStringLiteral(HC_RUNTIME_DIR);
    if (!QFile::exists(dir + QStringLiteral("/Image2.bmp")))
        GTEST_SKIP() << "no Image2.bmp in " << HC_RUNTIME_DIR;
    EXPECT_TRUE(CreateVictoryWindow(dir).empty());
    ASSERT_GE(int(Win::TileSheet->Width), 160);
    ASSERT_GE(int(Win::TileSheet->Height), 72);
    // The top-left backdrop tile lies clear of the banner.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(Picture(i, j), Win::TileSheet->Canvas->Pixel(16 + i, j));
    Form2->Timer1->Enabled = false;
    Win::EffectState = 1;
    for (int tick = 0; tick < 28; ++tick)
        Form2->Timer1->Fire();
    EXPECT_EQ(Win::EffectState, 0);
    EXPECT_EQ(ClientDiffersFromPicture(), 0);
    DestroyVictoryWindow();
}

} // namespace
