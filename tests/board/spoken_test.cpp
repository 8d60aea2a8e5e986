// Tests of the board in words, without any window: what a screen reader hears of the guess, the history
// and the hidden code.
#include "Spoken.h"

#include <gtest/gtest.h>

namespace {

using rules::Code;
constexpr rules::Byte E = rules::kEmptySlot;

TEST(Spoken, EveryColourHasItsOwnName) {
    const std::vector<std::string> names = {"青", "赤", "黄緑", "えんじ", "黄", "赤と黄", "白", "黒"};
    for (rules::Byte c = 0; c < 8; ++c)
        EXPECT_EQ(spoken::ColourName(c), names[c]) << int(c);
}

struct Text {
    const char* name;
    std::string said;
    std::string expected;
};

class Texts : public testing::TestWithParam<Text> {};

TEST_P(Texts, ReadAsTheBoardShows) {
    EXPECT_EQ(GetParam().said, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Board, Texts,
    testing::Values(
        Text{"NoGuessYet", spoken::HistoryText({}), "まだ予想はありません"},
        Text{"OneLine", spoken::HistoryLine(1, {{0, 1, 2, 7}, {2, 1}}), "1回目 青 赤 黄緑 黒、黒2 白1"},
        Text{"NothingRightStillSaysBothCounts", spoken::HistoryLine(10, {{6, 6, 6, 6}, {0, 0}}),
             "10回目 白 白 白 白、黒0 白0"},
        Text{"RowsInOrder", spoken::HistoryText({{{0, 1, 3, 2}, {2, 2}}, {{0, 1, 2, 3}, {4, 0}}}),
             "1回目 青 赤 えんじ 黄緑、黒2 白2\n2回目 青 赤 黄緑 えんじ、黒4 白0"},
        Text{"Hidden", spoken::HiddenCodeText(false, {4, 5, 6, 7}), "隠されています"},
        Text{"Revealed", spoken::HiddenCodeText(true, {4, 5, 6, 7}), "黄 赤と黄 白 黒"},
        Text{"EmptyGuess", spoken::GuessText({E, E, E, E}, 0), "空き 空き 空き 空き、カーソルは1番目"},
        Text{"PartGuess", spoken::GuessText({3, E, 0, E}, 1), "えんじ 空き 青 空き、カーソルは2番目"},
        Text{"SlotFilled", spoken::SlotFilled(3, 5), "4番目 赤と黄"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
