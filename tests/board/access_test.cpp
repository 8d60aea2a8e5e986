// Tests of the main window without a mouse and through a screen reader: the names and descriptions
// assistive technology reads, the changes it is told of, and the keys that stand for the buttons.
#include "Board.h"
#include "QtNative.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
// Qt sends accessibility events only while assistive technology listens; the tests switch that on.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace board_test {
namespace {

QString Read(QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(what) : QStringLiteral("(no interface)");
}
QString NameOf(vcl::TControl* control) {
    return Read(vcl::qt::WidgetOf(control), QAccessible::Name);
}
QString DescriptionOf(vcl::TControl* control) {
    return Read(vcl::qt::WidgetOf(control), QAccessible::Description);
}

TEST_F(Game, EveryControlHasItsName) {
    const std::vector<std::pair<vcl::TControl*, const char*>> names = {
        {Form1->SpeedButton3, "青"},
        {Form1->SpeedButton4, "赤"},
        {Form1->SpeedButton5, "黄緑"},
        {Form1->SpeedButton6, "えんじ"},
        {Form1->SpeedButton7, "黄"},
        {Form1->SpeedButton8, "赤と黄"},
        {Form1->SpeedButton9, "白"},
        {Form1->SpeedButton10, "黒"},
        {Form1->ShiftLeft, "カーソルを左へ"},
        {Form1->ShiftRight, "カーソルを右へ"},
        {Form1->BitBtn1, "決める"},
        {Form1->BitBtn2, "やり直す"},
        {Form1->BitBtn3, "もう一回"},
        {Form1->BitBtn4, "終わる"},
        {Form1->GroupBox1, "チップの選択"},
        {Form1->GroupBox2, "対応"},
        {Form1->Image1, "私の選択"},
        {Form1->Image2, "あなたの履歴と判定"},
        {Form1->Image8, "あなたの予想"},
        {Form2, "GOOD! 当たりです"},
        {LevelSelect->RadioButton1, "３色（重複あり）"},
        {LevelSelect->RadioButton7, "８色（重複なし）"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(NameOf(control), QString::fromUtf8(name)) << name;
    for (vcl::TControl* image : {Form1->Image1, Form1->Image2, Form1->Image8})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(vcl::qt::WidgetOf(image))->role(),
                  QAccessible::Graphic);
    EXPECT_EQ(DescriptionOf(Form1->Image1), "隠されています");
    EXPECT_EQ(DescriptionOf(Form1->Image2), "まだ予想はありません");
    EXPECT_EQ(DescriptionOf(Form1->Image8), "空き 空き 空き 空き、カーソルは1番目");
}

const rules::Code kSecret{0, 1, 2, 3};

struct Script {
    const char* name;
    std::vector<std::string> steps; // four colour digits and Decide, or "retry"
    const char* history;
    const char* hidden;
};

class ThreeGuesses : public Game, public testing::WithParamInterface<Script> {};

TEST_P(ThreeGuesses, TheHistoryReadsRowByRow) {
    const Script& c = GetParam();
    Form1->SecretCode = kSecret;
    for (const std::string& step : c.steps) {
        if (step == "retry") {
            Form1->BitBtn2->Click();
        } else {
            Enter(step);
            Form1->BitBtn1->Click();
        }
    }
    EXPECT_EQ(DescriptionOf(Form1->Image2), QString::fromUtf8(c.history));
    EXPECT_EQ(DescriptionOf(Form1->Image1), QString::fromUtf8(c.hidden));
    EXPECT_EQ(DescriptionOf(Form1->Image8), "空き 空き 空き 空き、カーソルは1番目");
}

INSTANTIATE_TEST_SUITE_P(
    Games, ThreeGuesses,
    testing::Values(
        Script{"ThreeMisses",
               {"0132", "3333", "2000"},
               "1回目 青 赤 えんじ 黄緑、黒2 白2\n2回目 えんじ えんじ えんじ えんじ、黒1 白0\n"
               "3回目 黄緑 青 青 青、黒0 白2",
               "隠されています"},
        Script{
            "WonOnTheThird",
            {"1032", "0000", "0123"},
            "1回目 赤 青 えんじ 黄緑、黒0 白4\n2回目 青 青 青 青、黒1 白0\n3回目 青 赤 黄緑 えんじ、黒4 白0",
            "青 赤 黄緑 えんじ"},
        Script{"RetryStartsTheHistoryAgain",
               {"3210", "3333", "retry", "1111"},
               "1回目 赤 赤 赤 赤、黒1 白0",
               "隠されています"}),
    [](const auto& info) { return std::string(info.param.name); });

// What assistive technology is told: for each change, the object and the words (an announcement's own
// words from Qt 6.8 on; before that the description that the change sends).
struct Heard {
    QObject* object;
    QString words;
};
std::vector<Heard>* gHeard = nullptr;
// The names of the notifications shown, in order: what a reader speaks of them.
std::vector<QString>* gNotified = nullptr;

void Listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ObjectShow && gNotified) {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (iface && iface->role() == QAccessible::Notification) gNotified->push_back(iface->text(QAccessible::Name));
    }
    QString words;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        words = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    if (event->type() == QAccessible::DescriptionChanged)
        words = Read(static_cast<QWidget*>(event->object()), QAccessible::Description);
    if (!words.isEmpty() && gHeard) gHeard->push_back({event->object(), words});
}

class Announcements : public Game {
  protected:
    void SetUp() override {
        Game::SetUp();
        gHeard = &heard;
        gNotified = &notified;
        previous = QAccessible::installUpdateHandler(Listen);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    void TearDown() override {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previous);
        gHeard = nullptr;
        gNotified = nullptr;
        Game::TearDown();
    }
    // The last words heard of the control.
    QString Last(vcl::TControl* control) {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->object == vcl::qt::WidgetOf(control)) return it->words;
        return QStringLiteral("(nothing)");
    }
    std::vector<Heard> heard;
    std::vector<QString> notified;
    QAccessible::UpdateHandler previous = nullptr;
};

TEST_F(Announcements, AGuessTellsItsRowAndAWinTheCode) {
    Form1->SecretCode = kSecret;
    Commit({0, 1, 3, 2});
    EXPECT_TRUE(Last(Form1->Image2).endsWith("1回目 青 赤 えんじ 黄緑、黒2 白2"))
        << Last(Form1->Image2).toStdString();
    heard.clear();
    Commit(kSecret);
    EXPECT_TRUE(Last(Form1->Image2).endsWith("2回目 青 赤 黄緑 えんじ、黒4 白0"))
        << Last(Form1->Image2).toStdString();
    EXPECT_TRUE(Last(Form1->Image1).endsWith("青 赤 黄緑 えんじ")) << Last(Form1->Image1).toStdString();
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8, each announcement reaches a reader as a notification of the window that shows with the words as its
// name: each chip, and a win as one notification of the row's verdict and the code it reveals.
TEST_F(Announcements, EachIsANotificationShownWithItsWordsAndAWinIsOne) {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(Form1)));
    Form1->SecretCode = kSecret;
    ColourButtons()[2]->Click();
    EXPECT_EQ(notified, std::vector<QString>{QStringLiteral("1番目 黄緑")});
    Form1->BitBtn2->Click(); // retry: an empty guess again
    Commit({0, 1, 3, 2});
    ASSERT_FALSE(notified.empty());
    EXPECT_EQ(notified.back(), "1回目 青 赤 えんじ 黄緑、黒2 白2");
    Enter("0123");
    notified.clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(notified, std::vector<QString>{QStringLiteral(
                            "2回目 青 赤 黄緑 えんじ、黒4 白0。当たりです。答えは 青 赤 黄緑 えんじ")});
}

// The notification is a child of the window, where a reader looks for it, and changes nothing on the
// screen: the window looks the same before and after an announcement.
TEST_F(Announcements, TheNotificationIsAChildOfTheWindowThatDrawsNothing) {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(Form1)));
    const QImage before = vcl::qt::WindowOf(Form1)->grab().toImage();
    Form1->Image8->Announce("3番目 赤");
    QApplication::processEvents();
    EXPECT_EQ(vcl::qt::WindowOf(Form1)->grab().toImage(), before);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(vcl::qt::WindowOf(Form1));
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* notification = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i) && window->child(i)->role() == QAccessible::Notification) notification = window->child(i);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->text(QAccessible::Name), "3番目 赤");
    EXPECT_FALSE(notification->state().invisible);
    EXPECT_FALSE(notification->state().focusable);
    EXPECT_LE(notification->rect().width() * notification->rect().height(), 1);
}
#endif

TEST_F(Announcements, AColourTellsTheSlotItFilled) {
    ColourButtons()[2]->Click();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(Last(Form1->Image8), "1番目 黄緑");
#else
    EXPECT_EQ(Last(Form1->Image8), "黄緑 空き 空き 空き、カーソルは2番目");
#endif
}

// A key as the tests press it: a digit, a keypad digit ('k' before it), or Backspace ('b').
std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys(const std::string& script) {
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (char c : script) {
        if (c == 'k')
            modifiers = Qt::KeypadModifier;
        else if (c == 'c')
            modifiers = Qt::ControlModifier;
        else {
            keys.emplace_back(c == 'b' ? Qt::Key_Backspace : Qt::Key(Qt::Key_0 + (c - '0')), modifiers);
            modifiers = Qt::NoModifier;
        }
    }
    return keys;
}

// Keys go where the player's keys go: to the focused button, Decide, as a keyboard player has it.
void Press(const std::string& script) {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(Form1)));
    vcl::qt::WidgetOf(Form1->BitBtn1)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(Form1->BitBtn1));
    for (const auto& [key, modifiers] : Keys(script))
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(Form1->BitBtn1)) << "the keys moved the focus";
}

struct KeyCase {
    const char* name;
    const char* keys;   // see Keys
    const char* clicks; // as Enter takes them
};

class KeysLikeClicks : public Game, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeysLikeClicks, DoWhatTheClicksDo) {
    const KeyCase& c = GetParam();
    LevelSelect->RadioButton6->Checked = true; // all eight colours
    // Each run starts from a retry, so both meet the same code, board and guess entry.
    Form1->BitBtn2->Click();
    Press(c.keys);
    const Snapshot keyed = Take();
    Form1->BitBtn2->Click();
    Enter(c.clicks);
    ExpectSame(keyed, Take());
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
}

INSTANTIATE_TEST_SUITE_P(Scripts, KeysLikeClicks,
                         testing::Values(KeyCase{"DigitsFillTheSlots", "1234", "0123"},
                                           KeyCase{"EveryDigitItsColour", "5678", "4567"},
                                           KeyCase{"KeypadDigits", "k8k1k5", "704"},
                                           KeyCase{"FifthDigitReplacesTheLast", "12348", "01237"},
                                           KeyCase{"BackspaceMovesLeft", "12b3", "01<2"},
                                           KeyCase{"BackspaceFromTheLastSlot", "1234bb8", "0123<<7"},
                                           KeyCase{"BackspaceAtSlot0DisablesTheArrow", "b", "<"},
                                           KeyCase{"BackspaceOnADisabledArrowDoesNothing", "bb2", "<1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, KeysOfDisabledButtonsAndWithCtrlDoNothing) {
    // Four colours: 5 to 8 are disabled. The left arrow is disabled at slot 0.
    Form1->ShiftLeft->Click();
    ASSERT_FALSE(Form1->ShiftLeft->Enabled);
    boxes.Clear();
    const Snapshot before = Take();
    Press("5678k5k8bc1");
    ExpectSame(before, Take());
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
}

} // namespace
} // namespace board_test
