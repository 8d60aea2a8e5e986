// Tests of the services behind the windows: message boxes, the help command and the random generator.
#include "Dialogs.h"
#include "Forms.h"
#include "SysUtils.h"
#include "Seams.h"

#include <QAccessible>
#include <functional>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using namespace vcl;
using vcl::TBoxKind;

struct BoxCase {
    const char* name;
    std::function<int()> show;
    TBoxKind kind;
    String caption;
    std::vector<String> buttons;
    int result;
};

TEST(MessageBoxes, ReachTheHookWithKindCaptionTextAndButtons) {
    const String title = "ＨｕｅＣｒａｃｋｅｒ";
    Application->Title = title;
    const BoxCase cases[] = {
        {"plain", [] { ShowMessage("あなたの負け！"); return mrOk; }, TBoxKind::Plain, title, {"OK"}, mrOk},
        {"information", [] { return MessageDlg("あなたの負け！", mtInformation, TMsgDlgButtons{mbYes}, 0); },
         TBoxKind::Information, "情報", {"はい(&Y)"}, mrYes},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::seams::MessageRecorder boxes;
        EXPECT_EQ(c.show(), c.result);
        ASSERT_EQ(boxes.Records().size(), 1u);
        const auto& box = boxes.Records()[0];
        EXPECT_EQ(box.kind, c.kind);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, "あなたの負け！");
        EXPECT_EQ(box.buttons, c.buttons);
    }
}

// The box on the screen: the Japanese face, one line for the longest message, wide enough for its caption,
// centred, and answered by Enter with its default button.
TEST(MessageBoxes, ShownInTheJapaneseFaceOnOneLineAndAsWideAsTheCaptionNeeds) {
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    struct Seen {
        std::string family, buttonFamily;
        int lines = 0, width = 0, textWidth = 0, captionWidth = 0;
        QPoint centreOffset;
    };
    const auto look = [](const String& text, Seen& seen) {
        QTimer::singleShot(0, [text, &seen] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QLabel* label = nullptr;
            for (QLabel* l : box->findChildren<QLabel*>())
                if (l->text() == QString::fromStdString(text)) label = l;
            ASSERT_NE(label, nullptr);
            seen.family = QFontInfo(label->font()).family().toStdString();
            seen.buttonFamily = QFontInfo(box->findChild<QPushButton*>()->font()).family().toStdString();
            const QFontMetrics fm(label->font());
            seen.lines = label->height() / fm.lineSpacing();
            seen.textWidth = label->width() - fm.horizontalAdvance(label->text());
            seen.width = box->width();
            QFont bold = QGuiApplication::font();
            bold.setBold(true);
            seen.captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            const QRect screen = box->screen()->geometry();
            seen.centreOffset = box->pos() - QPoint((screen.width() - box->width()) / 2,
                                                    (screen.height() - box->height()) / 2);
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    const String lost = "あなたの負け！";
    const String longest = "１ゲームは終了しました。もう１ゲームする場合『もう一回』ボタンを押して下さい。";
    Seen shortBox, longBox, infoBox;
    look(lost, shortBox);
    ShowMessage(lost);
    look(longest, longBox);
    ShowMessage(longest);
    look(lost, infoBox);
    EXPECT_EQ(MessageDlg(lost, mtInformation, TMsgDlgButtons{mbYes}, 0), mrYes);

    for (const Seen* seen : {&shortBox, &longBox, &infoBox}) {
        EXPECT_EQ(seen->family, "IPAPGothic");
        EXPECT_EQ(seen->buttonFamily, "IPAPGothic");
        EXPECT_EQ(seen->lines, 1);
        EXPECT_GE(seen->textWidth, 0) << "the text is cut";
        EXPECT_EQ(seen->centreOffset, QPoint(0, 0)) << "not centred on the screen";
    }
    // Room for the caption and at least the title bar's icon and three buttons.
    EXPECT_GE(shortBox.width, shortBox.captionWidth + 4 * NonClientMetrics::kCaption);
}

// A screen reader speaks an alert's text as it opens; a plain dialog it reads by its title and button only.
TEST(MessageBoxes, AreExposedAsAlertsHoldingTheirText) {
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    QAccessible::Role role = QAccessible::NoRole;
    QString caption;
    QStringList texts;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(iface, nullptr);
        role = iface->role();
        caption = iface->text(QAccessible::Name);
        // Its texts, wherever they stand inside it, as a screen reader gathers them.
        std::function<void(QAccessibleInterface*)> gather = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* child = node->child(i)) {
                    if (child->role() == QAccessible::StaticText) texts << child->text(QAccessible::Name);
                    gather(child);
                }
        };
        gather(iface);
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessage("チップを４つ選択して下さい。");
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(caption, QStringLiteral("ＨｕｅＣｒａｃｋｅｒ"));
    EXPECT_TRUE(texts.contains(QStringLiteral("チップを４つ選択して下さい。"))) << texts.join(u'|').toStdString();
}

TEST(HelpCommand, IsRecordedWithFileCommandAndData) {
    vcl::seams::HelpRecorder help;
    Application->HelpFile = "HueCracker.HLP";
    EXPECT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0));
    Application->HelpCommand(HELP_CONTEXT, 42);
    ASSERT_EQ(help.Records().size(), 2u);
    EXPECT_EQ(help.Records()[0].file, "HueCracker.HLP");
    EXPECT_EQ(help.Records()[0].command, HELP_CONTENTS);
    EXPECT_EQ(help.Records()[0].data, 0);
    EXPECT_EQ(help.Records()[1].command, HELP_CONTEXT);
    EXPECT_EQ(help.Records()[1].data, 42);
}

// The test program has no help viewer beside it, so the help command cannot start one.
TEST(HelpCommand, ViewerThatCannotStartIsReportedInAPlainBox) {
    const String title = "ＨｕｅＣｒａｃｋｅｒ";
    Application->Title = title;
    Application->HelpFile = "HueCracker.HLP";
    vcl::seams::MessageRecorder boxes;
    EXPECT_FALSE(Application->HelpCommand(HELP_CONTENTS, 0));
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].kind, TBoxKind::Plain);
    EXPECT_EQ(boxes.Records()[0].caption, title);
    EXPECT_EQ(boxes.Records()[0].text, "ヘルプ ビューアーを起動できません。");
    EXPECT_EQ(boxes.Records()[0].buttons, std::vector<String>{"OK"});
}

class RandomTest : public testing::Test {
protected:
    void TearDown() override { vcl::seams::SetSeedSource(nullptr); }
    static std::vector<int> Draws(int n, int count) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i) v.push_back(Random(n));
        return v;
    }
};

TEST_F(RandomTest, SameSeedReplaysTheSameSequence) {
    std::uint32_t seed = 20240601;
    vcl::seams::SetSeedSource([&] { return seed; });
    Randomize();
    const auto first = Draws(8, 40);
    Random(8); // the generator moved on, Randomize starts it over
    Randomize();
    EXPECT_EQ(Draws(8, 40), first);
    seed = 7;
    Randomize();
    EXPECT_NE(Draws(8, 40), first);
}

// Every value of 0..n-1 comes up about equally often, and nothing outside that range.
TEST_F(RandomTest, DrawsAreInRangeAndAboutUniform) {
    vcl::seams::SetSeedSource([] { return 12345u; });
    Randomize();
    for (int n : {1, 3, 4, 7, 8}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        constexpr int kPerValue = 2000;
        std::array<int, 8> counts{};
        for (int i = 0; i < kPerValue * n; ++i) {
            const int r = Random(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            ++counts[std::size_t(r)];
        }
        // About 45 draws is one standard deviation here; 10 % is far outside chance.
        for (int v = 0; v < n; ++v) EXPECT_NEAR(counts[std::size_t(v)], kPerValue, kPerValue / 10) << "value " << v;
    }
    // Low bits of a congruential generator repeat with a short period; successive draws must not.
    std::array<std::array<int, 4>, 4> pairs{};
    int previous = Random(4);
    for (int i = 0; i < 16000; ++i) {
        const int r = Random(4);
        ++pairs[std::size_t(previous)][std::size_t(r)];
        previous = r;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) EXPECT_NEAR(pairs[std::size_t(a)][std::size_t(b)], 1000, 150) << a << " then " << b;
}

} // namespace
