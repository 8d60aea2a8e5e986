// Tests of the About box and the help command as the menu of the main window runs them.
#include "AboutBox.h"
#include "Platform.h"
#include "Sel_Level.h"
#include "Seams.h"
#include "Win.h"
#include "main.h"
#include "QtNative.h"

#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vcl;
using Lines = std::vector<std::string>;

// Odd sizes, so that centring has to truncate; smaller than the offscreen screen, so nothing is clamped.
constexpr int kScreenWidth = 701;
constexpr int kScreenHeight = 555;

// A left click or double click as the window system delivers it, so that modality applies. QTest's widget
// overloads hand the event straight to the widget and would reach a blocked window too.
QPoint InWindow(TControl* control, QPoint local) {
    QWidget* widget = vcl::qt::WidgetOf(control);
    return widget->mapTo(widget->window(), local);
}
void SystemClick(TControl* control, QPoint local) {
    QTest::mouseClick(vcl::qt::WidgetOf(control)->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      InWindow(control, local));
}
void SystemDoubleClick(TControl* control, QPoint local) {
    QTest::mouseDClick(vcl::qt::WidgetOf(control)->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       InWindow(control, local));
}

Lines MemoLines() {
    Lines lines;
    for (int i = 0; i < Form3->Memo1->Lines->Count(); ++i) lines.push_back((*Form3->Memo1->Lines)[i]);
    return lines;
}

class AboutBox : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(HC_RUNTIME_DIR), 0) << HC_RUNTIME_DIR;
        seams::SetScreenSize(kScreenWidth, kScreenHeight);
        StartPlatform();
        // The program's own start: the main window, then the level window, then the victory window.
        Application->Initialize();
        Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
        Application->CreateForm(Form1);
        Application->CreateForm(LevelSelect);
        Application->CreateForm(Form2);
        ASSERT_TRUE(boxes.Records().empty()) << "start-up reported an error: " << boxes.Records()[0].text;
    }

    void TearDown() override {
        StopPlatform();
        Form1 = nullptr;
        LevelSelect = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
        seams::SetScreenSize(0, 0);
    }

    // Opens the box through the menu handler and runs `inspect`, then `close`, from inside its modal loop.
    // Returns whether the inspection ran while the box was open.
    static bool WhileOpen(const std::function<void()>& inspect, const std::function<void()>& close) {
        bool inspected = false;
        QTimer probe;
        probe.setSingleShot(true);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (!Form3 || !Form3->Visible) return;
            inspected = true;
            inspect();
            close();
        });
        // A box that does not close would hang the test; this ends its loop and reports it.
        bool stuck = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            stuck = true;
            if (Form3) Form3->Hide();
            QCoreApplication::exit(0);
        });
        probe.start(0);
        watchdog.start(10000);
        Form1->V1Click(nullptr);
        EXPECT_FALSE(stuck) << "the box did not close when asked";
        return inspected;
    }

    seams::MessageRecorder boxes;
};

// Everything the player can see of one opening.
struct Seen {
    int width = 0, height = 0, left = 0, top = 0;
    std::string caption;
    bool hasMinimize = true, hasMaximize = true, hasClose = false;
    int clientHeight = 0;
    QRect memoBounds, memoWidget;
    bool memoEnabled = true;
    Lines lines;
    QString shownText;
    bool modal = false;
    QPointer<QWidget> window;
};

Seen Look() {
    Seen s;
    s.width = Form3->Width;
    s.height = Form3->Height;
    s.left = Form3->Left;
    s.top = Form3->Top;
    s.caption = Form3->Caption;
    const Qt::WindowFlags flags = vcl::qt::WindowOf(Form3)->windowFlags();
    s.hasMinimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
    s.hasMaximize = flags.testFlag(Qt::WindowMaximizeButtonHint);
    s.hasClose = flags.testFlag(Qt::WindowCloseButtonHint);
    s.clientHeight = Form3->ClientHeight;
    TMemo* memo = Form3->Memo1;
    s.memoBounds = QRect(memo->Left, memo->Top, memo->Width, memo->Height);
    s.memoWidget = vcl::qt::WidgetOf(memo)->geometry();
    s.memoEnabled = memo->Enabled;
    s.lines = MemoLines();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(vcl::qt::WidgetOf(memo)))
        s.shownText = edit->toPlainText();
    s.modal = QApplication::activeModalWidget() == vcl::qt::WindowOf(Form3) &&
              QGuiApplication::modalWindow() == vcl::qt::WindowOf(Form3)->windowHandle();
    s.window = vcl::qt::WindowOf(Form3);
    return s;
}

void ExpectAboutBox(const Seen& s) {
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 300);
    EXPECT_EQ(s.left, (kScreenWidth - 300) / 2);
    EXPECT_EQ(s.top, (kScreenHeight - 300) / 2);
    EXPECT_EQ(s.caption, "About HueCracker");
    EXPECT_FALSE(s.hasMinimize);
    EXPECT_FALSE(s.hasMaximize);
    EXPECT_TRUE(s.hasClose) << "the box has no buttons; the close box is its one way out";
    const QRect memo(20, 20, 260, s.clientHeight - 40);
    EXPECT_EQ(s.memoBounds, memo);
    EXPECT_EQ(s.memoWidget, memo) << "the memo's widget is not where its bounds say";
    EXPECT_FALSE(s.memoEnabled);
    EXPECT_TRUE(s.modal);

    ASSERT_EQ(s.lines.size(), 10u);
    const Lines fixed = {"HueCracker",      "Ver.0.3.0.0",      "", "Produced By", "QuillfernStudio",
                         "Project　Tarnel", "", "E-Mail Please Send To Me."};
    EXPECT_EQ(Lines(s.lines.begin(), s.lines.begin() + 8), fixed);
    const std::string& mail = s.lines[8];
    const auto at = mail.find('@');
    EXPECT_TRUE(at != std::string::npos && at > 0 && at + 1 < mail.size() && mail.find(' ') == std::string::npos)
        << "line 9 is no e-mail address: " << mail;
    EXPECT_EQ(s.lines[9], "・・・・・");

    QStringList joined;
    for (const auto& line : s.lines) joined << QString::fromStdString(line);
    EXPECT_EQ(s.shownText, joined.join('\n')) << "the memo shows other text than its lines";
}

TEST_F(AboutBox, OpensTwiceTheSameCentredAndModalAndIsDestroyedEachTime) {
    Form1->Show();
    const int owned = Application->ComponentCount();

    // The first time closed by its close box, the second by the program.
    Seen first, second;
    ASSERT_TRUE(WhileOpen([&] { first = Look(); }, [] { vcl::qt::WindowOf(Form3)->close(); }));
    EXPECT_EQ(Form3, nullptr);
    EXPECT_TRUE(first.window.isNull()) << "the first box was hidden, not destroyed";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), owned);

    ASSERT_TRUE(WhileOpen([&] { second = Look(); }, [] { Form3->Close(); }));
    EXPECT_EQ(Form3, nullptr);
    EXPECT_TRUE(second.window.isNull()) << "the second box was hidden, not destroyed";
    EXPECT_EQ(Application->ComponentCount(), owned);

    {
        SCOPED_TRACE("first opening");
        ExpectAboutBox(first);
    }
    {
        SCOPED_TRACE("second opening");
        ExpectAboutBox(second);
    }
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(AboutBox, MainAndLevelWindowsTakeNoClicksWhileItIsOpen) {
    Form1->Show();
    LevelSelect->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(Form1)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(LevelSelect)));
    TRadioButton* otherLevel = LevelSelect->RadioButton1;
    ASSERT_FALSE(otherLevel->Checked);
    Form1->TurnCount = 3;  // New game sets it back to 0

    const QPoint newGame = vcl::qt::WidgetOf(Form1->BitBtn3)->rect().center();
    const QPoint levelMark(6, vcl::qt::WidgetOf(otherLevel)->height() / 2);
    ASSERT_TRUE(WhileOpen(
        [&] {
            SystemClick(Form1->BitBtn3, newGame);
            SystemClick(otherLevel, levelMark);
        },
        [] { Form3->Close(); }));
    EXPECT_EQ(int(Form1->TurnCount), 3) << "New game ran under the About box";
    EXPECT_FALSE(otherLevel->Checked) << "a level was chosen under the About box";
    EXPECT_TRUE(LevelSelect->RadioButton2->Checked);

    // The same clicks do reach both windows once the box is gone.
    SystemClick(Form1->BitBtn3, newGame);
    SystemClick(otherLevel, levelMark);
    EXPECT_EQ(int(Form1->TurnCount), 0);
    EXPECT_TRUE(otherLevel->Checked);
}

TEST_F(AboutBox, TextCannotBeFocusedOrSelected) {
    Form1->Show();
    // Double-click a word, then Tab to the memo and select all: what a player would try before copying.
    const auto tryToSelect = [] {
        SystemDoubleClick(Form3->Memo1, QPoint(14, 10));
        QWindow* window = vcl::qt::WindowOf(Form3)->windowHandle();
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    };
    bool focused = true, selected = true, focusedEnabled = false, selectedEnabled = false;
    ASSERT_TRUE(WhileOpen(
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(Form3)));
            auto* edit = qobject_cast<QPlainTextEdit*>(vcl::qt::WidgetOf(Form3->Memo1));
            ASSERT_NE(edit, nullptr) << "the memo is no multi-line text box";
            tryToSelect();
            focused = QApplication::focusWidget() == edit || edit->hasFocus();
            selected = edit->textCursor().hasSelection();
            // The same input does select the text of a memo that takes input, so it did land on the memo.
            Form3->Memo1->Enabled = true;
            tryToSelect();
            focusedEnabled = edit->hasFocus();
            selectedEnabled = edit->textCursor().hasSelection();
        },
        [] { Form3->Close(); }));
    EXPECT_FALSE(focused);
    EXPECT_FALSE(selected);
    EXPECT_TRUE(focusedEnabled && selectedEnabled) << "the attempts never reached the memo";
}

TEST_F(AboutBox, HelpOpensTheSameFileWhateverWindowWasActive) {
    seams::HelpRecorder help;
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(Form1)));
    Form1->H1Click(nullptr);

    LevelSelect->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(LevelSelect)));
    // Another file set in between must not stick: the command names its file each time.
    Application->HelpFile = "Other.HLP";
    Form1->H1Click(nullptr);

    ASSERT_TRUE(WhileOpen([] {}, [] { Form3->Close(); }));
    Form1->H1Click(nullptr);

    ASSERT_EQ(help.Records().size(), 3u);
    for (const auto& record : help.Records()) {
        EXPECT_EQ(record.file, "HueCracker.HLP");
        EXPECT_EQ(record.command, 3) << "not the contents topic";
        EXPECT_EQ(record.data, 0);
    }
    EXPECT_EQ(std::string(Application->HelpFile), "HueCracker.HLP");
    EXPECT_TRUE(boxes.Records().empty());
}

} // namespace
