// Tests of the main window as the player meets it: start-up and the splash, the keyboard and the mouse,
// and a start without the chip sheet.
#include "Board.h"
#include "QtNative.h"

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace board_test {
namespace {

void ShowMainWindow() {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(Form1)));
}

void ClickOn(vcl::TControl* control) {
    QTest::mouseClick(vcl::qt::WidgetOf(control), Qt::LeftButton);
}

void ExpectSplashReleased(TSplashScreen* afterMainWindow, const QPointer<QWidget>& window) {
    EXPECT_EQ(afterMainWindow, nullptr) << "still set when the main window's creation ended";
    EXPECT_EQ(SplashScreen, nullptr);
    ASSERT_FALSE(window.isNull()) << "destroyed at once instead of by the message loop";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull()) << "not destroyed by the message loop";
}

TEST_F(Game, StartUpReleasesTheSplashAndMakesTheFirstWindowTheMain) {
    ExpectSplashReleased(splashAfterMainWindow, splashWindow);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(String(Application->Title), kTitle);
}

TEST_F(Game, CtrlXQuitsAlsoWithTheLevelWindowOpen) {
    LevelSelect->Show();
    ShowMainWindow();
    QTest::keyClick(vcl::qt::WindowOf(Form1), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(LevelSelect->Visible);
    EXPECT_EQ(Form1->ChipSheet, nullptr);
    EXPECT_EQ(Form1->GuessStrip, nullptr);
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
}

// The menu keys work from whichever window is active: the level window and "GOOD!" have no menu of their
// own, so their keys go to the main window's menu.
TEST_F(Game, MenuKeysWorkFromTheLevelAndVictoryWindows) {
    ShowMainWindow();
    Form2->Show();
    vcl::qt::WindowOf(Form2)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(Form2)));
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : vcl::qt::WindowOf(Form2);
    QTest::keyClick(receiver, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(LevelSelect->Visible) << "Ctrl+L from GOOD! did not open the level window";

    vcl::qt::WindowOf(LevelSelect)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(LevelSelect)));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->window(), vcl::qt::WindowOf(LevelSelect));
    QTest::keyClick(focused, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(Application->Terminated()) << "Ctrl+X from the level window did not end the program";
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(LevelSelect->Visible);
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
}

TEST_F(Game, CtrlLOpensTheLevelWindowAndTheBoardStaysUsable) {
    ShowMainWindow();
    QTest::keyClick(vcl::qt::WindowOf(Form1), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(LevelSelect->Visible);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(LevelSelect->RadioButton2->Checked);

    const rules::Code secret = Form1->SecretCode;
    for (auto c : secret)
        ClickOn(ColourButtons()[c]);
    ClickOn(Form1->BitBtn1);
    EXPECT_EQ(Form1->TurnCount, 1);
    EXPECT_EQ(Form1->GameOver, 1);

    // Asked for again while open, it stays as it is.
    ShowMainWindow();
    QTest::keyClick(vcl::qt::WindowOf(Form1), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(LevelSelect->Visible);
    EXPECT_EQ(Form1->SecretCode, secret);
    EXPECT_EQ(reseeds, 1);

    // Closed, it is only hidden, and opens again with the level chosen last.
    LevelSelect->RadioButton4->Checked = true;
    LevelSelect->Close();
    EXPECT_FALSE(LevelSelect->Visible);
    ShowMainWindow();
    QTest::keyClick(vcl::qt::WindowOf(Form1), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(LevelSelect->Visible);
    EXPECT_TRUE(LevelSelect->RadioButton4->Checked);
    EXPECT_EQ(reseeds, 2);
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(Game, MouseClicksReachEveryButton) {
    ShowMainWindow();
    Form1->SecretCode = {0, 1, 2, 3};

    ClickOn(Form1->SpeedButton7); // colour 4 is not offered at four colours
    EXPECT_EQ(Form1->GuessSlots, (rules::Code{255, 255, 255, 255}));
    ClickOn(Form1->ShiftLeft);
    EXPECT_FALSE(Form1->ShiftLeft->Enabled);
    ClickOn(Form1->ShiftRight);
    EXPECT_EQ(Form1->CursorSlot, 1);
    EXPECT_TRUE(Form1->ShiftLeft->Enabled);
    ClickOn(Form1->ShiftLeft);
    EXPECT_EQ(Form1->CursorSlot, 0);

    ClickOn(Form1->SpeedButton3);
    ClickOn(Form1->SpeedButton4);
    ClickOn(Form1->SpeedButton5);
    ClickOn(Form1->SpeedButton6);
    EXPECT_EQ(Form1->GuessSlots, (rules::Code{0, 1, 2, 3}));
    ClickOn(Form1->BitBtn1);
    EXPECT_EQ(Form1->GameOver, 1);
    EXPECT_TRUE(Form2->Visible);
    ClickOn(Form1->BitBtn2);
    EXPECT_EQ(Describe(boxes.Records()), Describe({PlainBox(kRetryOver)}));
    ClickOn(Form1->BitBtn3);
    EXPECT_EQ(Form1->GameOver, 0);
    EXPECT_EQ(Form1->TurnCount, 0);
    ClickOn(Form1->BitBtn4);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->Visible);
}

// The chip sheet is missing from the folder the game starts in; the victory tiles are there.
class MissingChipSheet : public Game {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(HC_RUNTIME_DIR "/Image2.bmp"), folder.filePath("Image2.bmp")));
        ASSERT_EQ(chdir(folder.path().toLocal8Bit().constData()), 0);
        Start();
    }
    QTemporaryDir folder;
};

TEST_F(MissingChipSheet, ReportsOneErrorAndStillLaysTheWindowOut) {
    const String dir = std::filesystem::canonical(folder.path().toStdString()).string();
    ASSERT_EQ(boxes.Records().size(), 1u) << testing::PrintToString(Describe(boxes.Records()));
    const MessageRecord& box = boxes.Records().front();
    EXPECT_EQ(box.kind, TBoxKind::Error);
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.text, "ファイル " + dir + "/IMAGE.BMP は開けません");
    ExpectLayout();
    ExpectSplashReleased(splashAfterMainWindow, splashWindow);
}

TEST_F(MissingChipSheet, TheCommandsStillWork) {
    boxes.Clear();
    Form1->SecretCode = {0, 1, 2, 3};
    Enter("012<<");
    EXPECT_EQ(Form1->CursorSlot, 1);
    Form1->BitBtn1->Click(); // slot 3 is empty
    Enter(">>3");
    EXPECT_EQ(Form1->GuessSlots, (rules::Code{0, 1, 2, 3}));
    Form1->BitBtn1->Click();
    EXPECT_EQ(Form1->TurnCount, 1);
    EXPECT_EQ(Form1->GameOver, 1);
    Commit({0, 1, 2, 3});
    Form1->BitBtn2->Click();
    Form1->BitBtn3->Click();
    EXPECT_EQ(Form1->GameOver, 0);
    EXPECT_EQ(Form1->TurnCount, 0);
    Form1->SecretCode = {0, 1, 2, 3};
    for (int n = 0; n < 10; ++n)
        Commit({3, 2, 1, 0});
    EXPECT_EQ(Describe(boxes.Records()),
              Describe({InfoBox(kChooseFour), PlainBox(kDecideOver), PlainBox(kRetryOver), PlainBox(kLost)}));
    Form1->BitBtn4->Click();
    EXPECT_TRUE(Application->Terminated());
}

struct RefusedSheet {
    const char* label;
    const char* corpusFile; // from the corpus of bad files, or nullptr for a white sheet of `size`
    QSize size;
};

void PrintTo(const RefusedSheet& c, std::ostream* os) {
    *os << c.label;
}

// A chip sheet that loads but is smaller than the grid, or one that does not load, is reported as a
// corrupt file and leaves the board as a missing one does.
class RefusedChipSheet : public Game, public testing::WithParamInterface<RefusedSheet> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(HC_RUNTIME_DIR "/Image2.bmp"), folder.filePath("Image2.bmp")));
        if (GetParam().corpusFile) {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(HC_BAD_BMP_DIR "/") + QString::fromUtf8(GetParam().corpusFile),
                            folder.filePath("IMAGE.BMP")));
        } else {
            QImage sheet(GetParam().size, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            ASSERT_TRUE(sheet.save(folder.filePath("IMAGE.BMP"), "BMP"));
        }
        ASSERT_EQ(chdir(folder.path().toLocal8Bit().constData()), 0);
        Start();
    }
    QTemporaryDir folder;
};

TEST_P(RefusedChipSheet, IsReportedAsInvalidAndLeavesTheBoardAsAMissingSheetDoes) {
    ASSERT_EQ(boxes.Records().size(), 1u) << testing::PrintToString(Describe(boxes.Records()));
    const MessageRecord& box = boxes.Records().front();
    EXPECT_EQ(box.kind, TBoxKind::Error);
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.text, vcl::SInvalidBitmap);
    ASSERT_NE(Form1->ChipSheet, nullptr);
    EXPECT_TRUE(Form1->ChipSheet->Empty());
    EXPECT_EQ(Form1->ImageList1->Count(), 0);
    EXPECT_EQ(Form1->GuessStrip, nullptr);
    ExpectLayout();
    ExpectSplashReleased(splashAfterMainWindow, splashWindow);
}

INSTANTIATE_TEST_SUITE_P(Sheets, RefusedChipSheet,
                         testing::Values(RefusedSheet{"SixteenSquare", "v24bpp_16x16.bmp", {}},
                                           RefusedSheet{"OneColumnShort", nullptr, QSize(255, 256)},
                                           RefusedSheet{"OneRowShort", nullptr, QSize(256, 255)},
                                           RefusedSheet{"RunsEndEarly", "rle8_256_trunc.bmp", {}}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace board_test
