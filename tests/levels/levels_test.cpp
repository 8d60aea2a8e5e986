// Tests of the levels: the level window at start, the colour buttons per level and the codes drawn for it.
#include "Board.h"
#include "QtNative.h"

#include <QTest>

#include <set>

namespace board_test {
namespace {

// The level window's tests, on the board's fixture.
class LevelWindow : public Game {};

std::array<vcl::TRadioButton*, 7> LevelButtons() {
    TLevelSelect* l = LevelSelect;
    return {l->RadioButton1, l->RadioButton2, l->RadioButton3, l->RadioButton4,
            l->RadioButton5, l->RadioButton6, l->RadioButton7};
}

std::vector<bool> EnabledColours() {
    std::vector<bool> enabled;
    for (vcl::TSpeedButton* b : ColourButtons())
        enabled.push_back(b->Enabled);
    return enabled;
}

std::vector<bool> FirstEnabled(int colours) {
    std::vector<bool> enabled(8, false);
    std::fill_n(enabled.begin(), colours, true);
    return enabled;
}

rules::Code Front(const std::array<vcl::Byte, 8>& next) {
    return {next[0], next[1], next[2], next[3]};
}

// What the level without repeats promises of each code, and of the whole buffer behind it.
void ExpectWithoutRepeats() {
    const rules::Code code = Form1->SecretCode;
    EXPECT_EQ(std::set<int>(code.begin(), code.end()).size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NE(code[k], k);
    EXPECT_FALSE(code[0] == 1 && code[1] == 0);
    EXPECT_NE(code, (rules::Code{1, 2, 3, 0}));
    int k = 0, steps = 0;
    do {
        k = Form1->NextCode[std::size_t(k)];
        ++steps;
    } while (k != 0 && steps <= 8);
    EXPECT_EQ(steps, 8) << "NextCode is not one cycle through 0..7";
}

TEST_F(LevelWindow, StartUpChoosesFourColoursWithRepeats) {
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
    EXPECT_EQ(reseeds, 1);
    EXPECT_EQ(String(LevelSelect->Caption), "レベルの選択");
    EXPECT_EQ(int(LevelSelect->Left), int(Form1->Left));
    EXPECT_EQ(int(LevelSelect->Top), int(Form1->Top));
    EXPECT_EQ(int(LevelSelect->Width), 245);
    EXPECT_EQ(int(LevelSelect->Height), 390);
    const vcl::TBorderIcons icons = LevelSelect->BorderIcons;
    EXPECT_FALSE(icons.Contains(vcl::biMinimize));
    EXPECT_FALSE(icons.Contains(vcl::biMaximize));
    EXPECT_TRUE(icons.Contains(vcl::biSystemMenu));
    vcl::TGroupBox* group = LevelSelect->GroupBox1;
    EXPECT_EQ((std::array<int, 4>{group->Left, group->Top, group->Width, group->Height}),
              (std::array<int, 4>{10, 10, 215, 330}));
    for (vcl::TRadioButton* b : LevelButtons())
        EXPECT_EQ(bool(b->Checked), b == LevelSelect->RadioButton2);
    EXPECT_EQ(EnabledColours(), FirstEnabled(4));
    EXPECT_EQ(Form1->SecretCode, Front(Form1->NextCode));
    for (auto c : Form1->SecretCode)
        EXPECT_LT(c, 4);
    EXPECT_FALSE(LevelSelect->Visible);
    EXPECT_FALSE(Form2->Visible);
}

TEST_F(LevelWindow, EachLevelEnablesAsManyColourButtonsAsItHasColours) {
    const int colours[] = {3, 4, 5, 6, 7, 8, 8};
    // Up and down the list, so that every level also follows one with more or fewer colours.
    for (int level : {0, 2, 3, 4, 5, 6, 1, 0, 5, 0, 6, 2}) {
        SCOPED_TRACE("RadioButton" + std::to_string(level + 1));
        const int before = reseeds;
        LevelButtons()[std::size_t(level)]->Checked = true;
        EXPECT_EQ(reseeds, before + 1);
        EXPECT_EQ(EnabledColours(), FirstEnabled(colours[level]));
        EXPECT_EQ(Form1->SecretCode, Front(Form1->NextCode));
        for (auto c : Form1->SecretCode)
            EXPECT_LT(c, colours[level]);
    }
}

struct Level {
    int button; // 0 for RadioButton1
    int colours;
    bool repeats;
};

class Levels : public Game, public testing::WithParamInterface<Level> {};

TEST_P(Levels, CodesStayWithinTheLevel) {
    const Level& level = GetParam();
    vcl::TRadioButton* mine = LevelButtons()[std::size_t(level.button)];
    vcl::TRadioButton* other = LevelButtons()[level.button == 0 ? 1 : 0];
    std::array<std::set<int>, 4> seen;
    auto check = [&] {
        for (int k = 0; k < 4; ++k) {
            ASSERT_LT(Form1->SecretCode[k], level.colours);
            seen[k].insert(Form1->SecretCode[k]);
        }
        if (!level.repeats) ExpectWithoutRepeats();
    };
    for (int n = 0; n < 200; ++n) {
        other->Checked = true;
        mine->Checked = true;
        check();
    }
    const int seeded = reseeds;
    for (int n = 0; n < 500; ++n) {
        Form1->BitBtn3->Click();
        check();
    }
    EXPECT_EQ(reseeds, seeded) << "New game reseeded";
    // Every colour of the level turns up in every slot, except where the level forbids it.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(int(seen[k].size()), level.repeats ? level.colours : level.colours - 1);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Levels,
                         testing::Values(Level{0, 3, true}, Level{1, 4, true}, Level{2, 5, true},
                                           Level{3, 6, true}, Level{4, 7, true}, Level{5, 8, true},
                                           Level{6, 8, false}),
                         [](const auto& info) {
                             return "RadioButton" + std::to_string(info.param.button + 1);
                         });

TEST_F(LevelWindow, NewGameDrawsOnFromTheLastSeedWithoutReseeding) {
    LevelSelect->RadioButton6->Checked = true;
    const int seeded = reseeds;
    for (int n = 0; n < 3; ++n) {
        // Four draws of eight colours from where the generator stands now.
        const std::uint32_t state = vcl::GetRandSeed();
        rules::Code expected{};
        for (auto& c : expected)
            c = rules::Byte(vcl::Random(8));
        vcl::SetRandSeed(state);
        Form1->BitBtn3->Click();
        EXPECT_EQ(Form1->SecretCode, expected) << "game " << n;
    }
    EXPECT_EQ(reseeds, seeded);
}

TEST_F(LevelWindow, NewGameWithoutRepeatsGivesThe840AllowedCodes) {
    LevelSelect->RadioButton7->Checked = true;
    ExpectWithoutRepeats();
    std::set<rules::Code> codes;
    for (int n = 0; n < 10000; ++n) {
        Form1->BitBtn3->Click();
        ASSERT_NO_FATAL_FAILURE(ExpectWithoutRepeats());
        codes.insert(Form1->SecretCode);
    }
    EXPECT_EQ(codes.size(), 840u);
    EXPECT_EQ(reseeds, 2);
}

TEST_F(LevelWindow, TheCheckedLevelChosenAgainDrawsNothing) {
    LevelSelect->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(LevelSelect)));
    // A fresh draw would cover the strip again, so show the code to see that none comes.
    Form1->RevealCode();
    const Snapshot before = Take();
    const auto next = Form1->NextCode;
    QTest::mouseClick(vcl::qt::WidgetOf(LevelSelect->RadioButton2), Qt::LeftButton, {}, QPoint(6, 8));
    LevelSelect->RadioButton2->Checked = true;
    ExpectSame(before, Take());
    EXPECT_EQ(Form1->NextCode, next);
    EXPECT_EQ(reseeds, 1);
    EXPECT_TRUE(LevelSelect->RadioButton2->Checked);

    // The same click on another level does choose it.
    QTest::mouseClick(vcl::qt::WidgetOf(LevelSelect->RadioButton1), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(LevelSelect->RadioButton1->Checked);
    EXPECT_EQ(reseeds, 2);
    EXPECT_EQ(EnabledColours(), FirstEnabled(3));
}

TEST_F(LevelWindow, AnArrowKeyChoosesTheLevelBelowAtOnce) {
    LevelSelect->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(LevelSelect)));
    vcl::qt::WidgetOf(LevelSelect->RadioButton2)->setFocus();
    QTest::keyClick(vcl::qt::WidgetOf(LevelSelect->RadioButton2), Qt::Key_Down);
    EXPECT_TRUE(LevelSelect->RadioButton3->Checked);
    EXPECT_EQ(reseeds, 2);
    EXPECT_EQ(EnabledColours(), FirstEnabled(5));
}

// A radio button is a tab stop only while it is checked: the level window opens with the focus on the level
// in force, so Space there changes nothing, and Tab never stops at another level. The arrow keys follow the
// tab order, not the screen: from six colours Down goes to seven, past eight without repeats between them.
TEST_F(LevelWindow, TheLevelWindowOpensWithTheFocusOnTheCheckedLevel) {
    LevelSelect->Show();
    vcl::qt::WindowOf(LevelSelect)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(LevelSelect)));
    ASSERT_TRUE(LevelSelect->RadioButton2->Checked);
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(LevelSelect->RadioButton2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(LevelSelect->RadioButton2));
    EXPECT_TRUE(LevelSelect->RadioButton2->Checked);
    EXPECT_EQ(reseeds, 1);

    LevelSelect->RadioButton4->Checked = true;
    vcl::qt::WidgetOf(LevelSelect->RadioButton4)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(LevelSelect->RadioButton5->Checked) << "Down did not go to seven colours";
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(LevelSelect->RadioButton5));
    EXPECT_EQ(EnabledColours(), FirstEnabled(7));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(LevelSelect->RadioButton4->Checked);
}

TEST_F(LevelWindow, ALevelChosenMidGameChangesOnlyTheCode) {
    Form1->SecretCode = {0, 1, 2, 3};
    for (int n = 0; n < 3; ++n)
        Commit({0, 1, 3, 2});
    Enter("33");
    Snapshot before = Take();
    LevelSelect->RadioButton1->Checked = true;
    const Snapshot after = Take();
    EXPECT_EQ(after.secret, Front(Form1->NextCode));
    for (auto c : after.secret)
        EXPECT_LT(c, 3);
    // Everything else stays; the strip was covered before and is covered again.
    before.secret = after.secret;
    ExpectSame(before, after);

    // The chips of colour 3, no longer offered, stay in the guess and are judged like any other.
    Enter("33");
    Form1->BitBtn1->Click();
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
    EXPECT_EQ(Form1->TurnCount, 4);
    EXPECT_EQ(Differences(Grab(Form1->Image2->Canvas, GuessArea(3)), Strip({4, 4, 4, 4})), 0);
    EXPECT_EQ(Differences(Grab(Form1->Image2->Canvas, VerdictArea(3)), White(128, 32)), 0);
    Commit(Form1->SecretCode);
    EXPECT_EQ(Form1->GameOver, 1);
}

TEST_F(LevelWindow, ALevelChosenAfterAWinKeepsTheGameOver) {
    Commit(Form1->SecretCode);
    ASSERT_EQ(Form1->GameOver, 1);
    LevelSelect->RadioButton5->Checked = true;
    EXPECT_EQ(Differences(Grab(Form1->Image1->Canvas, vcl::Rect(0, 0, 128, 32)), Strip({9, 9, 9, 9})), 0);
    EXPECT_EQ(Form1->GameOver, 1);
    Commit(Form1->SecretCode);
    Form1->BitBtn2->Click();
    EXPECT_EQ(Describe(boxes.Records()), Describe({PlainBox(kDecideOver), PlainBox(kRetryOver)}));
    EXPECT_EQ(Form1->TurnCount, 1);
    Form1->BitBtn3->Click();
    EXPECT_EQ(Form1->GameOver, 0);
    for (auto c : Form1->SecretCode)
        EXPECT_LT(c, 7);
}

} // namespace
} // namespace board_test
