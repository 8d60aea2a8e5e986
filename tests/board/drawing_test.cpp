// Tests of the board's pictures: the chip image list, the hidden code strip and the history rows.
#include "Board.h"

namespace board_test {
namespace {

TCanvas* History() {
    return Form1->Image2->Canvas;
}
TCanvas* HiddenCode() {
    return Form1->Image1->Canvas;
}

// The hidden code strip as it should look: four chips from the left, white beyond x 128.
Pixels CodeStrip(const std::vector<int>& images) {
    const Pixels chips = Strip(images);
    Pixels strip = White(202, 32);
    for (int y = 0; y < 32; ++y)
        std::copy_n(chips.begin() + 128 * y, 128, strip.begin() + 202 * y);
    return strip;
}

void ExpectCovered() {
    EXPECT_EQ(Differences(Grab(HiddenCode(), Rect(0, 0, 202, 32)), CodeStrip({9, 9, 9, 9})), 0);
}

void ExpectLabelsOnly() {
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(Differences(Grab(History(), LabelArea(row)), Strip({20 + row})), 0)
            << "label of row " << row;
        EXPECT_EQ(Differences(Grab(History(), Rect(32, 35 * row, 320, 35 * row + 35)), White(288, 35)), 0)
            << "row " << row;
    }
}

TEST_F(Game, ChipImagesAreTheCellsOfTheChipSheet) {
    vcl::TBitmap sheet;
    sheet.LoadFromFile(String(HC_RUNTIME_DIR) + "/IMAGE.BMP");
    ASSERT_EQ(Form1->ImageList1->Count(), 64);
    for (int n = 0; n < 64; ++n) {
        const int row = n / 8, column = n % 8;
        // White is transparent, so an image drawn on white gives back its cell.
        const vcl::TRect cell = Rect(32 * column, 32 * row, 32 * column + 32, 32 * row + 32);
        EXPECT_EQ(Differences(Strip({n}), Grab(sheet.Canvas, cell)), 0) << "image " << n;
    }
    // The pixel tests below need markers that differ from each other and from an empty place.
    ASSERT_NE(Differences(Strip({7}), White(32, 32)), 0);
    ASSERT_NE(Differences(Strip({8}), White(32, 32)), 0);
    ASSERT_NE(Differences(Strip({7}), Strip({8})), 0);
}

TEST_F(Game, StartShowsTheRowLabelsAndACoveredCode) {
    ExpectLabelsOnly();
    ExpectCovered();
}

TEST_F(Game, EachGuessAndItsVerdictFillOneRow) {
    struct Row {
        rules::Code guess;
        int exact, misplaced;
    };
    const Row rows[] = {
        {{4, 5, 6, 7}, 0, 0}, {{0, 2, 1, 5}, 1, 2}, {{3, 2, 1, 0}, 0, 4},
        {{0, 1, 2, 2}, 3, 0}, {{1, 1, 1, 1}, 1, 0},
    };
    Form1->SecretCode = {0, 1, 2, 3};
    for (const Row& r : rows)
        Commit(r.guess);
    ASSERT_EQ(Form1->TurnCount, 5);
    for (int t = 0; t < 10; ++t) {
        SCOPED_TRACE("row " + std::to_string(t));
        const bool used = t < 5;
        EXPECT_EQ(Differences(Grab(History(), LabelArea(t)), Strip({20 + t})), 0);
        EXPECT_EQ(
            Differences(Grab(History(), GuessArea(t)), used ? Strip(Chips(rows[t].guess)) : White(128, 32)),
            0);
        EXPECT_EQ(Differences(Grab(History(), VerdictArea(t)),
                              used ? Strip(Markers(rows[t].exact, rows[t].misplaced)) : White(128, 32)),
                  0);
        EXPECT_EQ(Differences(Grab(History(), Rect(160, 35 * t, 192, 35 * t + 32)), White(32, 32)), 0)
            << "gap";
        EXPECT_EQ(Differences(Grab(History(), Rect(0, 35 * t + 32, 320, 35 * t + 35)), White(320, 3)), 0)
            << "space below";
    }
    ExpectCovered();
}

TEST_F(Game, TheTenthGuessLandsInTheLastRow) {
    Form1->SecretCode = {3, 3, 3, 3};
    for (int n = 0; n < 9; ++n)
        Commit({0, 1, 2, 0});
    const rules::Code last{2, 1, 0, 3};
    Commit(last);
    EXPECT_EQ(Differences(Grab(History(), Rect(32, 315, 160, 347)), Strip(Chips(last))), 0);
    EXPECT_EQ(Differences(Grab(History(), Rect(192, 315, 320, 347)), Strip(Markers(1, 0))), 0);
    EXPECT_EQ(Differences(Grab(History(), Rect(0, 347, 320, 350)), White(320, 3)), 0);
}

TEST_F(Game, NewGameClearsTheHistoryAndCoversARevealedCode) {
    Form1->SecretCode = {1, 0, 3, 2};
    Commit({0, 1, 2, 3});
    Commit({1, 0, 3, 2});
    ASSERT_NE(Differences(Grab(HiddenCode(), Rect(0, 0, 202, 32)), CodeStrip({9, 9, 9, 9})), 0);
    Form1->BitBtn3->Click();
    ExpectLabelsOnly();
    ExpectCovered();
}

TEST_F(Game, RetryClearsTheHistoryAndLeavesTheCodeStrip) {
    Form1->SecretCode = {1, 0, 3, 2};
    Commit({0, 1, 2, 3});
    Commit({3, 3, 2, 2});
    // Only a win reveals the code, and a won game refuses Retry: reveal it by hand to see the strip kept.
    Form1->RevealCode();
    const Pixels strip = Grab(HiddenCode(), Rect(0, 0, 202, 32));
    Form1->BitBtn2->Click();
    ExpectLabelsOnly();
    EXPECT_EQ(Differences(Grab(HiddenCode(), Rect(0, 0, 202, 32)), strip), 0);
    EXPECT_EQ(Differences(strip, CodeStrip(Chips({1, 0, 3, 2}))), 0);
}

TEST_F(Game, ALevelChoiceCoversTheCodeAgain) {
    Commit(Form1->SecretCode);
    ASSERT_EQ(Form1->GameOver, 1);
    LevelSelect->RadioButton4->Checked = true;
    ExpectCovered();
}

} // namespace
} // namespace board_test
