// Tests of the victory effects: the tick machine, whole runs of each effect, showing and clicking.
#include "fixture.h"
#include "QtNative.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

using namespace vcl;
using namespace victory_test;
using Win::EffectState;

namespace {

void Tick() {
    Form2->Timer1->Fire();
}

std::array<int, 4> Counters() {
    return {Win::EffectStep, Win::EffectTick, Win::BlockX, Win::BlockY};
}
void SetCounters(int step, int tick, int x, int y) {
    Win::EffectStep = Word(step);
    Win::EffectTick = Word(tick);
    Win::BlockX = Byte(x);
    Win::BlockY = Byte(y);
}

// Ticks until the machine is idle; returns how many ticks that took (at most `limit`).
int RunToIdle(int limit = 200) {
    int ticks = 0;
    while (EffectState != 0 && ticks < limit) {
        Tick();
        ++ticks;
    }
    return ticks;
}

void Blacken() {
    const raster::PixelView v = Form2->Canvas->View();
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            v.at(x, y) = raster::ToPixel(clBlack);
}

// Counts the changes to the client surface that the canvas reports to the window, i.e. the repaints asked
// for.
class RepaintCounter {
  public:
    RepaintCounter() : surface_(Form2->Canvas->SurfaceRef()), previous_(surface_.OnChanged) {
        surface_.OnChanged = [this](const TRect& r) {
            ++count;
            if (previous_) previous_(r);
        };
    }
    ~RepaintCounter() { surface_.OnChanged = previous_; }
    int count = 0;

  private:
    detail::Surface& surface_;
    std::function<void(const TRect&)> previous_;
};

// The victory window made from the fixture sheet, its ticks driven by the test alone.
class VictoryEffects : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(CreateVictoryWindow(SheetDir()).empty());
        Form2->Timer1->Enabled = false;
    }
    void TearDown() override { DestroyVictoryWindow(); }

    // A picture whose every pixel tells where it came from, so that a misplaced copy shows.
    static void UseUniquePicture() {
        const auto unique = MakeUniqueBitmap(624, 464);
        Win::BackBuffer->Canvas->CopyMode = SRCCOPY;
        Win::BackBuffer->Canvas->CopyRect(Rect(0, 0, 624, 464), unique->Canvas, Rect(0, 0, 624, 464));
    }
    // Widens the window to the whole picture area, so that the blocks outside the usual client show too.
    static void ShowWholePictureArea() {
        Form2->ClientWidth = 592;
        Form2->ClientHeight = 432;
        Form2->Canvas->Brush->Color = clRed;
        Form2->Canvas->FillRect(Rect(0, 0, 592, 432));
    }

    // The blocks of the given size that show the picture since the last call, column and row; the others
    // must still be black. The surface is blackened again, so a block drawn twice is seen twice.
    static std::vector<std::pair<int, int>> TakeDrawnBlocks(int size) {
        std::vector<std::pair<int, int>> drawn;
        for (int by = 0; by < Form2->ClientHeight / size; ++by) {
            for (int bx = 0; bx < Form2->ClientWidth / size; ++bx) {
                int shown = 0, black = 0;
                for (int y = by * size; y < (by + 1) * size; ++y)
                    for (int x = bx * size; x < (bx + 1) * size; ++x) {
                        shown += Client(x, y) == Picture(x, y);
                        black += Client(x, y) == clBlack;
                    }
                if (shown == size * size)
                    drawn.emplace_back(bx, by);
                else if (black != size * size)
                    ADD_FAILURE() << "block " << bx << "," << by << " partly drawn";
            }
        }
        Blacken();
        return drawn;
    }
};

TEST_F(VictoryEffects, FirstTickClearsThePictureAreaThenIdles) {
    EXPECT_EQ(gEffectStateAtStart, 255);
    ShowWholePictureArea();
    EffectState = 255;
    Tick();
    EXPECT_EQ(EffectState, 0);
    EXPECT_EQ(ClientNotBlack(), 0);
}

TEST_F(VictoryEffects, IdleAndUnknownStatesDoNothing) {
    UseUniquePicture();
    for (Byte state : {0, 5, 10, 15, 100, 254}) {
        Blacken();
        EffectState = state;
        SetCounters(7, 8, 9, 10);
        RepaintCounter repaints;
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(EffectState, state);
        EXPECT_EQ(Counters(), (std::array{7, 8, 9, 10})) << int(state);
        EXPECT_EQ(ClientNotBlack(), 0) << int(state);
        EXPECT_EQ(repaints.count, 0) << int(state);
    }
}

TEST_F(VictoryEffects, ChoosingTickOnlyClearsAndResetsTheCounters) {
    UseUniquePicture();
    for (Byte chosen : {1, 2, 3, 4}) {
        ShowWholePictureArea();
        EffectState = chosen;
        SetCounters(7, 8, 9, 10);
        Tick();
        EXPECT_EQ(EffectState, chosen + 10);
        EXPECT_EQ(Counters(), (std::array{0, 0, 0, 0})) << int(chosen);
        EXPECT_EQ(ClientNotBlack(), 0) << int(chosen);
    }
}

TEST_F(VictoryEffects, RingDrawsEachEightPixelBlockOnceFromTheEdgeInwards) {
    UseUniquePicture();
    ShowWholePictureArea();
    EffectState = 1;
    Tick();
    EXPECT_TRUE(TakeDrawnBlocks(8).empty());
    std::map<std::pair<int, int>, int> times;
    for (int s = 0; s < 27; ++s) {
        EXPECT_EQ(EffectState, 11) << "ended before ring " << s;
        Tick();
        const auto drawn = TakeDrawnBlocks(8);
        if (s == 0) {
            EXPECT_EQ(drawn.size(), 252u);
        }
        if (s == 26) {
            EXPECT_EQ(drawn.size(), 44u);
        }
        for (auto [bx, by] : drawn) {
            EXPECT_EQ(std::min({bx, 73 - bx, by, 53 - by}), s) << "block " << bx << "," << by;
            ++times[{bx, by}];
        }
    }
    EXPECT_EQ(EffectState, 0);
    EXPECT_EQ(times.size(), 74u * 54u);
    for (auto [block, n] : times)
        EXPECT_EQ(n, 1) << block.first << "," << block.second;
}

TEST_F(VictoryEffects, SweepDrawsWrappingDiagonalsThatReachEachBlockOnce) {
    UseUniquePicture();
    ShowWholePictureArea();
    EffectState = 2;
    Tick();
    EXPECT_TRUE(TakeDrawnBlocks(16).empty());
    std::map<std::pair<int, int>, int> times;
    for (int tick = 1; tick <= 27; ++tick) {
        EXPECT_EQ(EffectState, 12) << "ended before tick " << tick;
        Tick();
        std::map<int, int> rowOfColumn;
        for (auto [bx, by] : TakeDrawnBlocks(16)) {
            EXPECT_TRUE(rowOfColumn.emplace(bx, by).second) << "two blocks in column " << bx;
            ++times[{bx, by}];
        }
        ASSERT_EQ(rowOfColumn.size(), 37u) << "tick " << tick;
        // Each column's block lies one row above the block of the column to its right, wrapping at the top.
        for (int bx = 0; bx < 36; ++bx)
            EXPECT_EQ(rowOfColumn[bx], (rowOfColumn[bx + 1] + 26) % 27) << bx;
        if (tick == 1) {
            EXPECT_EQ(rowOfColumn[36], 26) << "the first block is column 36, row 26";
        }
    }
    EXPECT_EQ(EffectState, 0);
    EXPECT_EQ(times.size(), 37u * 27u);
    for (auto [block, n] : times)
        EXPECT_EQ(n, 1) << block.first << "," << block.second;
}

TEST_F(VictoryEffects, DissolveShowsSixteenPatternFramesThenEndsWithoutDrawing) {
    UseUniquePicture();
    ShowWholePictureArea();
    EffectState = 3;
    Tick();
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(EffectState, 13) << "ended before frame " << k;
        Tick();
        int bad = 0;
        for (int y = 0; y < 432; ++y)
            for (int x = 0; x < 592; ++x)
                bad += Client(x, y) != (PatternBlack(k, x % 8, y % 8) ? Picture(x, y) : clBlack);
        EXPECT_EQ(bad, 0) << "frame " << k;
    }
    EXPECT_EQ(EffectState, 13);
    {
        RepaintCounter repaints;
        Tick();
        EXPECT_EQ(repaints.count, 0) << "the ending tick draws nothing";
    }
    EXPECT_EQ(EffectState, 0);
    EXPECT_EQ(ClientDiffersFromPicture(), 0) << "block 15 is all black and lets the whole picture through";
    // The pattern is gone from the brush again: the next clearing is plain black.
    EffectState = 1;
    Tick();
    EXPECT_EQ(ClientNotBlack(), 0);
}

// What the slide effect shows after tick t: the even strip pairs' rows carry the right-hand 8t pixels of
// their picture rows at the left edge, the odd ones the left-hand 8t pixels ending at x = 592.
int SlideMismatches(int t) {
    const int w = 8 * t;
    int bad = 0;
    for (int y = 0; y < Form2->ClientHeight; ++y) {
        for (int x = 0; x < Form2->ClientWidth; ++x) {
            TColor expected = clBlack;
            if (y % 4 < 2 && x < w) expected = Picture(x + 592 - w, y);
            if (y % 4 >= 2 && x >= 592 - w) expected = Picture(x - (592 - w), y);
            bad += Client(x, y) != expected;
        }
    }
    return bad;
}

TEST_F(VictoryEffects, SlideGrowsStripsFromBothSidesUntilTheWholePictureShows) {
    UseUniquePicture();
    EffectState = 4;
    Tick();
    for (int t = 1; t <= 3; ++t) {
        Tick();
        EXPECT_EQ(SlideMismatches(t), 0) << "tick " << t;
        // The odd strips start right of the window and first show in tick 3.
        EXPECT_EQ(Client(575, 2) != clBlack, t == 3) << "tick " << t;
        // The even strips show what normally lies right of the window first.
        EXPECT_EQ(Client(0, 0), Picture(592 - 8 * t, 0)) << "tick " << t;
    }
    for (int t = 4; t < 74; ++t) {
        Tick();
        ASSERT_EQ(EffectState, 14) << "ended at tick " << t;
    }
    Tick();
    EXPECT_EQ(EffectState, 0);
    EXPECT_EQ(ClientDiffersFromPicture(), 0);
}

struct EffectRun {
    Byte chosen;
    int ticks; // after the clearing tick
    friend void PrintTo(const EffectRun& r, std::ostream* os) {
        static const char* const names[] = {"ring", "sweep", "dissolve", "slide"};
        *os << names[r.chosen - 1];
    }
};

class EveryEffect : public VictoryEffects, public testing::WithParamInterface<EffectRun> {};

TEST_P(EveryEffect, EndsOnTheWholePictureAndKeepsIt) {
    Form2->Show();
    EffectState = GetParam().chosen;
    EXPECT_EQ(RunToIdle(), 1 + GetParam().ticks);
    EXPECT_EQ(ClientDiffersFromPicture(), 0);
    // Repainting the window, as after it was covered, shows the picture that was drawn.
    const QImage shown = vcl::qt::ClientOf(Form2)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.width(), 576);
    ASSERT_EQ(shown.height(), 416);
    int bad = 0;
    for (int y = 0; y < 416; ++y)
        for (int x = 0; x < 576; ++x)
            bad += (shown.pixel(x, y) & 0xFFFFFF) != Picture(x, y).rgb;
    EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Victory, EveryEffect,
                         testing::Values(EffectRun{1, 27}, EffectRun{2, 27}, EffectRun{3, 17},
                                           EffectRun{4, 74}));

// The effect a show or click picks for a given state of the shared generator, which it advances by one draw.
Byte EffectFor(std::uint32_t seed, std::uint32_t* seedAfter) {
    SetRandSeed(seed);
    const Byte chosen = Byte(Random(4) + 1);
    *seedAfter = GetRandSeed();
    SetRandSeed(seed);
    return chosen;
}

TEST_F(VictoryEffects, ShowingPicksAnEffectFromTheSharedGenerator) {
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Form2->Hide();
        std::uint32_t after = 0;
        const Byte expected = EffectFor(seed * 2654435761u, &after);
        Form2->Show();
        EXPECT_EQ(EffectState, expected);
        EXPECT_EQ(GetRandSeed(), after) << "one draw per show";
        seen.insert(EffectState);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(VictoryEffects, ClickHidesTheWindowAndRestartsAnEffectUnseen) {
    Form2->Show();
    EffectState = 1;
    for (int i = 0; i < 4; ++i)
        Tick();
    std::uint32_t after = 0;
    const Byte expected = EffectFor(12345, &after);
    QTest::mouseClick(vcl::qt::ClientOf(Form2), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_FALSE(bool(Form2->Visible));
    EXPECT_EQ(EffectState, expected);
    EXPECT_EQ(GetRandSeed(), after);
    // The new effect runs on the hidden window, from its clearing tick on.
    Tick();
    EXPECT_EQ(EffectState, expected + 10);
    EXPECT_EQ(ClientNotBlack(), 0);
    Tick();
    // Showing again picks afresh.
    const Byte next = EffectFor(777, &after);
    Form2->Show();
    EXPECT_TRUE(bool(Form2->Visible));
    EXPECT_EQ(EffectState, next);
}

// After a later win the window comes back centred and blank: the finished picture that the effect drew
// while it was hidden must not flash up before the clearing tick.
TEST_F(VictoryEffects, ShownAgainAfterALaterWinItIsCentredAndItsFirstFrameIsTheWindowColour) {
    vcl::seams::SetScreenSize(1024, 768);
    const QPoint centre((1024 - Form2->Width) / 2, (768 - Form2->Height) / 2);
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(Form2)));
    EXPECT_EQ(vcl::qt::WindowOf(Form2)->pos(), centre);
    RunToIdle();
    // Dragged aside by the player, then clicked away: the next effect runs to its end unseen.
    vcl::qt::WindowOf(Form2)->move(20, 30);
    QTest::mouseClick(vcl::qt::ClientOf(Form2), Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_FALSE(bool(Form2->Visible));
    RunToIdle();
    ASSERT_EQ(ClientDiffersFromPicture(), 0) << "the unseen effect did not end on the picture";

    Form2->Show();
    const QImage first = vcl::qt::ClientOf(Form2)->grab().toImage();
    vcl::seams::SetScreenSize(0, 0);
    EXPECT_EQ(vcl::qt::WindowOf(Form2)->pos(), centre);
    ASSERT_EQ(first.size(), QSize(Form2->ClientWidth, Form2->ClientHeight));
    int notFace = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            notFace += (first.pixel(x, y) & 0xFFFFFFu) != (clBtnFace.rgb & 0xFFFFFFu);
    EXPECT_EQ(notFace, 0) << "pixels of the last picture in the first frame";
}

TEST_F(VictoryEffects, ShowingWhileVisibleStartsNothing) {
    Form2->Show();
    EffectState = 4;
    RunToIdle();
    const std::uint32_t seed = GetRandSeed();
    Form2->Show();
    EXPECT_EQ(EffectState, 0);
    EXPECT_EQ(GetRandSeed(), seed);
    Tick();
    EXPECT_EQ(ClientDiffersFromPicture(), 0);
}

TEST(VictoryWithoutSheet, ReportsOnceThenRunsEveryEffectOnABlackPicture) {
    const auto boxes = CreateVictoryWindow(EmptyDir());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, vcl::TBoxKind::Error);
    EXPECT_NE(boxes[0].text.find("Image2.bmp"), String::npos) << boxes[0].text;
    // The steps before the load ran; the bitmaps after it were never made.
    EXPECT_EQ(int(Form2->ClientWidth), 576);
    EXPECT_EQ(int(Form2->ClientHeight), 416);
    EXPECT_EQ(TBorderIcons(Form2->BorderIcons), TBorderIcons{biSystemMenu});
    ASSERT_NE(Win::TileSheet, nullptr);
    EXPECT_TRUE(Win::TileSheet->Empty());
    EXPECT_EQ(Win::TileMask, nullptr);
    EXPECT_EQ(Win::PatternBitmap, nullptr);
    EXPECT_EQ(Win::BackBuffer, nullptr);

    Form2->Timer1->Enabled = false;
    vcl::seams::MessageRecorder later;
    EffectState = 255;
    Tick();
    const std::pair<int, int> runs[] = {{1, 27}, {2, 27}, {3, 17}, {4, 74}};
    for (auto [chosen, ticks] : runs) {
        Form2->Show();
        EffectState = Byte(chosen);
        EXPECT_EQ(RunToIdle(), 1 + ticks) << chosen;
        EXPECT_EQ(ClientNotBlack(), 0) << chosen;
        QTest::mouseClick(vcl::qt::ClientOf(Form2), Qt::LeftButton);
        EXPECT_FALSE(bool(Form2->Visible));
        RunToIdle();
    }
    EXPECT_TRUE(later.Records().empty());
    DestroyVictoryWindow();
}

// A sheet a pixel short of what the tiles and pattern blocks need is refused as a corrupt file is, and the
// window is left as it is without the file.
TEST(VictoryWithSmallSheet, IsRefusedAsACorruptFileIs) {
    for (const QSize size : {QSize(159, 72), QSize(160, 71)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        QTemporaryDir dir;
        QImage sheet(size, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        ASSERT_TRUE(sheet.save(dir.filePath(QStringLiteral("Image2.bmp")), "BMP"));
        const auto boxes = CreateVictoryWindow(dir.path());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, vcl::TBoxKind::Error);
        EXPECT_EQ(boxes[0].text, SInvalidBitmap);
        ASSERT_NE(Win::TileSheet, nullptr);
        EXPECT_TRUE(Win::TileSheet->Empty());
        EXPECT_EQ(Win::TileMask, nullptr);
        EXPECT_EQ(Win::PatternBitmap, nullptr);
        EXPECT_EQ(Win::BackBuffer, nullptr);
        DestroyVictoryWindow();
    }
}

} // namespace
