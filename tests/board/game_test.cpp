// Tests of the game commands through their real handlers: the states of a game, refusals, wins and losses.
#include "Board.h"
#include "QtNative.h"

#include <QAction>

#include <functional>

namespace board_test {
namespace {

using vcl::seams::SetMessageHook;

const rules::Code kSecret{0, 1, 2, 3};
// Two exact and two misplaced: every row it fills carries chips in both areas.
const rules::Code kMiss{0, 1, 3, 2};

bool VictoryShown() {
    return vcl::qt::WindowOf(Form2)->isVisible();
}

void Misses(int times) {
    for (int n = 0; n < times; ++n)
        Commit(kMiss);
}

enum class State { InPlay, OutOfTurns, WonEarly, WonOnTenth };
enum class Command { Decide, Retry };

struct Refusal {
    const char* name;
    State state;
    const char* entry; // the guess on the strip when the command runs
    Command command;
    MessageRecord box;
};

class Refusals : public Game, public testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, ShowTheirMessageAndChangeNothing) {
    const Refusal& c = GetParam();
    Form1->SecretCode = kSecret;
    switch (c.state) {
    case State::InPlay:
        Misses(2);
        break;
    case State::OutOfTurns:
        Misses(10);
        break;
    case State::WonEarly:
        Misses(2);
        Commit(kSecret);
        break;
    case State::WonOnTenth:
        Misses(9);
        Commit(kSecret);
        break;
    }
    Enter(c.entry);
    boxes.Clear();
    const Snapshot before = Take();

    (c.command == Command::Decide ? Form1->BitBtn1 : Form1->BitBtn2)->Click();

    EXPECT_EQ(Describe(boxes.Records()), Describe({c.box}));
    ExpectSame(before, Take());
}

INSTANTIATE_TEST_SUITE_P(
    States, Refusals,
    testing::Values(
        Refusal{"EmptyStrip", State::InPlay, "", Command::Decide, InfoBox(kChooseFour)},
        Refusal{"ThreeChips", State::InPlay, "012", Command::Decide, InfoBox(kChooseFour)},
        Refusal{"ThreeChipsAfterAMove", State::InPlay, "01>2<<", Command::Decide, InfoBox(kChooseFour)},
        Refusal{"OutOfTurns", State::OutOfTurns, "0123", Command::Decide, PlainBox(kTurnLimit)},
        Refusal{"OutOfTurnsEmptyStrip", State::OutOfTurns, "", Command::Decide, PlainBox(kTurnLimit)},
        Refusal{"Won", State::WonEarly, "0123", Command::Decide, PlainBox(kDecideOver)},
        Refusal{"WonEmptyStrip", State::WonEarly, "", Command::Decide, PlainBox(kDecideOver)},
        Refusal{"WonOnTenth", State::WonOnTenth, "0123", Command::Decide, PlainBox(kTurnLimit)},
        Refusal{"RetryWon", State::WonEarly, "01", Command::Retry, PlainBox(kRetryOver)},
        Refusal{"RetryWonOnTenth", State::WonOnTenth, "", Command::Retry, PlainBox(kRetryOver)}),
    [](const auto& info) { return std::string(info.param.name); });

// Decide, Retry and New game each leave an empty strip with the cursor on slot 0 and both shifts enabled.
struct Reset {
    const char* name;
    vcl::TBitBtn* TForm1::*button;
};

class Resets : public Game, public testing::WithParamInterface<Reset> {};

TEST_P(Resets, EmptyTheStripAndPutTheCursorBack) {
    Form1->SecretCode = kMiss;
    Enter("<0123"); // both shift buttons disabled now, and a full guess that misses
    ASSERT_FALSE(Form1->ShiftLeft->Enabled);
    ASSERT_FALSE(Form1->ShiftRight->Enabled);
    (Form1->*GetParam().button)->Click();
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
    EXPECT_EQ(Form1->GuessSlots, (rules::Code{255, 255, 255, 255}));
    EXPECT_EQ(Form1->CursorSlot, 0);
    EXPECT_EQ(FramedSlots(), std::vector<int>{0});
    EXPECT_TRUE(Form1->ShiftLeft->Enabled);
    EXPECT_TRUE(Form1->ShiftRight->Enabled);
    EXPECT_EQ(Differences(Grab(Form1->GuessStrip->Canvas, Rect(0, 0, 128, 32)), White(128, 32)), 0);
    Pixels onScreen = Grab(Form1->Image8->Canvas, Rect(0, 0, 128, 32)), expected = White(128, 32);
    for (int k = 0; k <= 30; ++k)
        for (int i : {k, 30 * 128 + k, 128 * k, 128 * k + 30})
            expected[std::size_t(i)] = vcl::clBlue.rgb;
    EXPECT_EQ(Differences(onScreen, expected), 0) << "anything but the frame on slot 0 left on Image8";
    EXPECT_EQ(Form1->GameOver, 0);

    // Nothing is placed any more, so Decide wants four chips again.
    Enter("01");
    Form1->BitBtn1->Click();
    EXPECT_EQ(Describe(boxes.Records()), Describe({InfoBox(kChooseFour)}));
}

INSTANTIATE_TEST_SUITE_P(Commands, Resets,
                         testing::Values(Reset{"Decide", &TForm1::BitBtn1},
                                           Reset{"Retry", &TForm1::BitBtn2},
                                           Reset{"NewGame", &TForm1::BitBtn3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, WinOnTheTenthGuess) {
    Form1->SecretCode = kSecret;
    Misses(9);
    Commit(kSecret);
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
    EXPECT_EQ(Form1->GameOver, 1);
    EXPECT_EQ(Form1->TurnCount, 10);
    EXPECT_TRUE(VictoryShown());
    EXPECT_EQ(Differences(Grab(Form1->Image1->Canvas, Rect(0, 0, 128, 32)), Strip(Chips(kSecret))), 0);
    EXPECT_EQ(Differences(Grab(Form1->Image2->Canvas, VerdictArea(9)), Strip(Markers(4, 0))), 0);

    Commit(kSecret);
    Form1->BitBtn2->Click();
    EXPECT_EQ(Describe(boxes.Records()), Describe({PlainBox(kTurnLimit), PlainBox(kRetryOver)}));
}

TEST_F(Game, LoseOnTheTenthGuessThenRetryTheSameCode) {
    const rules::Code secret{2, 0, 1, 3};
    const rules::Code miss{2, 1, 0, 0}; // one exact, two misplaced
    Form1->SecretCode = secret;
    const Pixels covered = Grab(Form1->Image1->Canvas, Rect(0, 0, 202, 32));
    for (int n = 0; n < 9; ++n)
        Commit(miss);
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);

    // The losing message comes once the verdict is in the history and before the strip is cleared.
    int lossBoxes = 0;
    SetMessageHook([&](const MessageRecord& r) {
        EXPECT_EQ(Describe({r}), Describe({PlainBox(kLost)}));
        EXPECT_EQ(Differences(Grab(Form1->Image2->Canvas, VerdictArea(9)), Strip(Markers(1, 2))), 0);
        EXPECT_EQ(Form1->GuessSlots, miss);
        EXPECT_EQ(Form1->TurnCount, 9);
        ++lossBoxes;
        return 0;
    });
    Commit(miss);
    SetMessageHook(nullptr);
    EXPECT_EQ(lossBoxes, 1);
    EXPECT_EQ(Form1->TurnCount, 10);
    EXPECT_EQ(Form1->GameOver, 0);
    EXPECT_EQ(Differences(Grab(Form1->Image1->Canvas, Rect(0, 0, 202, 32)), covered), 0) << "code revealed";

    vcl::seams::MessageRecorder after;
    Commit(secret);
    EXPECT_EQ(Describe(after.Records()), Describe({PlainBox(kTurnLimit)}));
    EXPECT_EQ(Form1->TurnCount, 10);

    after.Clear();
    Form1->BitBtn2->Click();
    EXPECT_EQ(Describe(after.Records()), kNoBoxes);
    EXPECT_EQ(Form1->TurnCount, 0);
    EXPECT_EQ(Form1->SecretCode, secret);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(Differences(Grab(Form1->Image2->Canvas, GuessArea(row)), White(128, 32)), 0) << row;
        EXPECT_EQ(Differences(Grab(Form1->Image2->Canvas, VerdictArea(row)), White(128, 32)), 0) << row;
    }

    Commit(secret);
    EXPECT_EQ(Describe(after.Records()), kNoBoxes);
    EXPECT_EQ(Form1->GameOver, 1);
    EXPECT_EQ(Differences(Grab(Form1->Image1->Canvas, Rect(0, 0, 128, 32)), Strip(Chips(secret))), 0);
    EXPECT_FALSE(VictoryShown());
}

// Whether breaking the code opens the victory window depends on the last Retry and New game before it.
struct Celebration {
    const char* name;
    std::function<void()> before;
    bool opens;
};

class Victory : public Game, public testing::WithParamInterface<Celebration> {};

TEST_P(Victory, OpensOnlyWithoutARetrySinceTheLastNewGame) {
    ASSERT_FALSE(VictoryShown());
    GetParam().before();
    Commit(Form1->SecretCode);
    EXPECT_EQ(Form1->GameOver, 1);
    EXPECT_EQ(VictoryShown(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Commands, Victory,
                         testing::Values(Celebration{"FirstGame", [] {}, true},
                                           Celebration{"AfterRetry", [] { Form1->BitBtn2->Click(); }, false},
                                           Celebration{"AfterRetryAndALevel",
                                                       [] {
                                                           Form1->BitBtn2->Click();
                                                           LevelSelect->RadioButton3->Checked = true;
                                                       },
                                                       false},
                                           Celebration{"AfterNewGame", [] { Form1->BitBtn3->Click(); }, true},
                                           Celebration{"AfterRetryThenNewGame",
                                                       [] {
                                                           Form1->BitBtn2->Click();
                                                           Form1->BitBtn3->Click();
                                                       },
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, MenuRunsTheCommandsCrosswise) {
    ASSERT_EQ(String(Form1->R2->Caption), "もう一回（&R)");
    ASSERT_EQ(String(Form1->R1->Caption), "やり直す（&C)");
    Form1->SecretCode = kSecret;
    Misses(1);

    // "もう一回（&R)" replays the same code, as the button "やり直す" does.
    vcl::qt::ActionOf(Form1->R2)->trigger();
    EXPECT_EQ(Form1->TurnCount, 0);
    EXPECT_EQ(Form1->CelebrateWin, 0);
    EXPECT_EQ(Form1->SecretCode, kSecret);
    EXPECT_EQ(reseeds, 1);

    Commit(kSecret);
    ASSERT_EQ(Form1->GameOver, 1);
    vcl::qt::ActionOf(Form1->R2)->trigger();
    EXPECT_EQ(Describe(boxes.Records()), Describe({PlainBox(kRetryOver)}));
    EXPECT_EQ(Form1->GameOver, 1);

    // "やり直す（&C)" starts a new game, as the button "もう一回" does.
    boxes.Clear();
    vcl::qt::ActionOf(Form1->R1)->trigger();
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
    EXPECT_EQ(Form1->GameOver, 0);
    EXPECT_EQ(Form1->TurnCount, 0);
    EXPECT_EQ(Form1->CelebrateWin, 1);
}

} // namespace
} // namespace board_test
