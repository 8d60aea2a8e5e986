// Tests of guess entry: colour buttons fill the slot under the cursor, the shift buttons move it.
#include "Board.h"

namespace board_test {
namespace {

constexpr rules::Byte E = rules::kEmptySlot;

// Image8 shows the cursor frame over the chips, and the frame taken away leaves white: compare inside it.
Pixels InsideFrame(Pixels cell) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x <= 30 && y <= 30 && (x == 0 || x == 30 || y == 0 || y == 30))
                cell[std::size_t(32 * y + x)] = 0;
    return cell;
}

// Both strips hold the chips of the guess and nothing else.
void ExpectStripsShow(const rules::Code& guess) {
    for (int s = 0; s < 4; ++s) {
        const Pixels chip = Strip({guess[s] == E ? -1 : guess[s] + 1});
        EXPECT_EQ(Differences(Grab(Form1->GuessStrip->Canvas, Slot(s)), chip), 0) << "GuessStrip slot " << s;
        EXPECT_EQ(Differences(InsideFrame(Grab(Form1->Image8->Canvas, Slot(s))), InsideFrame(chip)), 0)
            << "Image8 slot " << s;
    }
}

struct Entry {
    const char* name;
    const char* script; // digits click colour buttons, '<' and '>' the shift buttons
    int cursor;
    bool shiftLeft, shiftRight;
    rules::Code guess;
};

class Entries : public Game, public testing::WithParamInterface<Entry> {};

TEST_P(Entries, MoveTheCursorAndPlaceChips) {
    const Entry& c = GetParam();
    Enter(c.script);
    EXPECT_EQ(Form1->CursorSlot, c.cursor);
    EXPECT_EQ(FramedSlots(), std::vector<int>{c.cursor});
    EXPECT_EQ(bool(Form1->ShiftLeft->Enabled), c.shiftLeft);
    EXPECT_EQ(bool(Form1->ShiftRight->Enabled), c.shiftRight);
    EXPECT_EQ(Form1->GuessSlots, c.guess);
    ExpectStripsShow(c.guess);
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Entries,
    testing::Values(Entry{"Start", "", 0, true, true, {E, E, E, E}},
                      Entry{"OneChip", "2", 1, true, true, {2, E, E, E}},
                      Entry{"FourChipsStayOnTheLastSlot", "2031", 3, true, false, {2, 0, 3, 1}},
                      Entry{"FifthChipReplacesTheLast", "20317", 3, true, false, {2, 0, 3, 7}},
                      Entry{"TwoLeftFromTheLastThenAChip", "2031<<6", 2, true, true, {2, 6, 3, 1}},
                      Entry{"LeftAtSlot0Disables", "<", 0, false, true, {E, E, E, E}},
                      Entry{"ChipsMoveOnWhileLeftStaysDisabled", "<12", 2, false, true, {1, 2, E, E}},
                      Entry{"RightMoveEnablesLeft", "<12>", 3, true, true, {1, 2, E, E}},
                      Entry{"RightToTheLastStaysEnabled", ">>>", 3, true, true, {E, E, E, E}},
                      Entry{"RightAtTheLastDisables", ">>>>", 3, true, false, {E, E, E, E}},
                      Entry{"LeftMoveEnablesRight", "0123<", 2, true, true, {0, 1, 2, 3}},
                      Entry{"ChipInTheLastSlotKeepsRightDisabled", "0123<>>5", 3, true, false, {0, 1, 2, 5}},
                      Entry{"ShiftsLeaveChipsAlone", "45>6<<<<", 0, false, true, {4, 5, E, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, ANewChipIsDrawnOnAClearedSlot) {
    // All chips share one outline, so an old chip could never show through a new one: stain the slot
    // instead, and only the new chip on white may be left of it.
    Enter("0123");
    TCanvas* strip = Form1->GuessStrip->Canvas;
    strip->Brush->Color = vcl::clFuchsia;
    strip->FillRect(Slot(3));
    Enter("5");
    EXPECT_EQ(Form1->GuessSlots[3], 5);
    EXPECT_EQ(Differences(Grab(strip, Slot(3)), Strip({6})), 0);
    EXPECT_EQ(Differences(InsideFrame(Grab(Form1->Image8->Canvas, Slot(3))), InsideFrame(Strip({6}))), 0);
    EXPECT_EQ(Differences(Grab(strip, Slot(2)), Strip({3})), 0) << "the slot beside it was touched";
}

TEST_F(Game, ChipsCanBePlacedAfterTheGameIsWon) {
    Commit(Form1->SecretCode);
    ASSERT_EQ(Form1->GameOver, 1);
    Enter("310");
    EXPECT_EQ(Form1->GuessSlots, (rules::Code{3, 1, 0, E}));
    EXPECT_EQ(Form1->CursorSlot, 3);
    ExpectStripsShow({3, 1, 0, E});
}

} // namespace
} // namespace board_test
