// Tests of controls on a shown window: radio buttons, labels, images, buttons with glyphs, and timers.
#include "Components.h"
#include "Forms.h"
#include "QtNative.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;

// A shown, active window to put controls on.
class ShownForm : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->BorderStyle = bsSingle;
        form->ClientWidth = 400;
        form->ClientHeight = 300;
        form->Show();
        vcl::qt::WindowOf(form)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(form)));
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
};

// ---- Radio buttons --------------------------------------------------------------------------------------

// Two groups as the level window has them: three buttons stacked in one box, two in another.
class RadioTest : public ShownForm {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        for (int g = 0; g < 2; ++g) {
            groups[g] = new TGroupBox(form);
            groups[g]->Parent = form;
            groups[g]->SetBounds(10 + 190 * g, 10, 180, 120);
        }
        for (int i = 0; i < 5; ++i) {
            auto* r = new TRadioButton(form);
            r->Parent = groups[i < 3 ? 0 : 1];
            // Wider than its caption, as designed windows lay them out.
            r->SetBounds(8, 16 + 24 * (i < 3 ? i : i - 3), 160, 17);
            r->Caption = std::to_string(i + 3) + "色";
            r->OnClick = [this](TObject* sender) { clicks.push_back(sender); };
            radios.push_back(r);
        }
    }
    // Which of the five are checked, as a string of 0 and 1.
    std::string Checked() const {
        std::string s;
        for (auto* r : radios) s += bool(r->Checked) ? '1' : '0';
        return s;
    }
    TGroupBox* groups[2] = {};
    std::vector<TRadioButton*> radios;
    std::vector<TObject*> clicks;
};

TEST_F(RadioTest, CheckingByProgramRunsOnClickOncePerChange) {
    radios[0]->Checked = true;
    EXPECT_EQ(clicks, std::vector<TObject*>{radios[0]});
    radios[1]->Checked = true;
    EXPECT_EQ(Checked(), "01000");
    radios[1]->Checked = true; // already checked: no change, no event
    radios[3]->Checked = true; // the other group is independent
    EXPECT_EQ(Checked(), "01010");
    EXPECT_EQ(clicks, (std::vector<TObject*>{radios[0], radios[1], radios[3]}));

    // Unchecking runs nothing; checking again is a change again.
    radios[1]->Checked = false;
    EXPECT_EQ(Checked(), "00010");
    radios[1]->Checked = true;
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks.back(), radios[1]);
}

TEST_F(RadioTest, MouseClickChecksAndClickingTheCheckedOneRunsNothing) {
    radios[0]->Checked = true;
    clicks.clear();
    const QPoint onCaption(8, 8);
    QTest::mouseClick(vcl::qt::WidgetOf(radios[2]), Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(Checked(), "00100");
    EXPECT_EQ(clicks, std::vector<TObject*>{radios[2]});
    QTest::mouseClick(vcl::qt::WidgetOf(radios[2]), Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(Checked(), "00100");
    EXPECT_EQ(clicks.size(), 1u);
}

// A click anywhere on the control checks it, as a designed window's wide radio buttons expect, not only a
// click on the indicator or the text.
TEST_F(RadioTest, MouseClickPastTheCaptionChecks) {
    radios[0]->Checked = true;
    clicks.clear();
    // The middle of the 160-pixel control, well past the end of its short caption.
    QTest::mouseClick(vcl::qt::WidgetOf(radios[1]), Qt::LeftButton);
    EXPECT_EQ(Checked(), "01000");
    EXPECT_EQ(clicks, std::vector<TObject*>{radios[1]});
}

// Arrow keys move the check within a group, each step a change with its event.
TEST_F(RadioTest, ArrowKeysMoveTheCheckWithinTheGroup) {
    radios[0]->Checked = true;
    vcl::qt::WidgetOf(radios[0])->setFocus();
    ASSERT_TRUE(vcl::qt::WidgetOf(radios[0])->hasFocus());
    clicks.clear();
    QTest::keyClick(vcl::qt::WidgetOf(radios[0]), Qt::Key_Down);
    EXPECT_EQ(Checked(), "01000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Checked(), "00100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Checked(), "01000");
    EXPECT_EQ(clicks, (std::vector<TObject*>{radios[1], radios[2], radios[1]}));
}

// ---- Labels ---------------------------------------------------------------------------------------------

TEST_F(ShownForm, LabelTakesTheSizeOfItsTextUnlessGivenAWidthAfterwards) {
    auto* label = new TLabel(form);
    label->Parent = form;
    label->Caption = "私の選択";
    const QFontMetrics fm(vcl::qt::WidgetOf(label)->font());
    const int shortWidth = label->Width;
    EXPECT_GE(shortWidth, fm.horizontalAdvance(QStringLiteral("私の選択")));
    EXPECT_LE(shortWidth, fm.horizontalAdvance(QStringLiteral("私の選択")) + 2);
    EXPECT_GE(int(label->Height), fm.height());

    label->Caption = "あなたの履歴";
    EXPECT_GT(int(label->Width), shortWidth);

    // The version label: font, caption, then a width that must stay.
    auto* version = new TLabel(form);
    version->Parent = form;
    version->Font->Name = "Arial";
    version->Font->Height = 14;
    version->Font->Style = TFontStyles{fsItalic, fsUnderline};
    version->Caption = "ＨｕｅＣｒａｃｋｅｒ Ver.0.3";
    version->Top = 20;
    version->Width = 130;
    version->Left = (270 - version->Width) / 2;
    EXPECT_EQ(int(version->Width), 130);
    EXPECT_EQ(int(version->Left), 70);
}

// The character set outranks the face name: a Shift-JIS request for a face without Japanese glyphs gets the
// Japanese proportional face, at the height and in the style asked for; other requests keep their face.
TEST_F(ShownForm, ShiftJisFontRequestsGetAJapaneseFace) {
    struct FontCase {
        const char* name;
        TFontCharset charset;
        const char* family;
    };
    const FontCase cases[] = {
        {"Arial", SHIFTJIS_CHARSET, "IPAPGothic"},
        {"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, "IPAPGothic"},
        {"IPAGothic", SHIFTJIS_CHARSET, "IPAGothic"},
        {"Arial", ANSI_CHARSET, "Liberation Sans"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.charset == SHIFTJIS_CHARSET ? ", Shift-JIS" : ", ANSI"));
        auto* label = new TLabel(form);
        label->Parent = form;
        label->Font->Name = c.name;
        label->Font->Charset = c.charset;
        label->Font->Height = 14;
        label->Font->Style = TFontStyles{fsItalic, fsUnderline};
        label->Caption = "ＨｕｅＣｒａｃｋｅｒ Ver.0.3";
        const QFont font = vcl::qt::WidgetOf(label)->font();
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family);
        EXPECT_TRUE(font.italic());
        EXPECT_TRUE(font.underline());
        EXPECT_EQ(QFontMetrics(font).height(), 14) << "a positive height is the whole character cell";
    }
}

// ---- Images ---------------------------------------------------------------------------------------------

// A board image: its canvas is a white bitmap of the control's size, made on first use and kept, and what is
// drawn on it is what the control shows.
TEST_F(ShownForm, ImageCanvasIsAWhiteBitmapOfTheControlSize) {
    auto* image = new TImage(form);
    image->Parent = form;
    image->SetBounds(5, 5, 202, 32);
    TCanvas* canvas = image->Canvas;
    EXPECT_EQ(int(image->Picture->Width), 202);
    EXPECT_EQ(int(image->Picture->Height), 32);
    canvas->Brush->Color = clBlue;
    canvas->FrameRect(Rect(0, 0, 31, 31));
    EXPECT_EQ(static_cast<TCanvas*>(image->Canvas), canvas);

    const QImage shot = vcl::qt::WidgetOf(image)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(202, 32));
    struct Probe {
        int x, y;
        QRgb want;
    };
    for (const Probe& p : {Probe{0, 0, 0xFF0000FFu}, Probe{30, 30, 0xFF0000FFu}, Probe{15, 15, 0xFFFFFFFFu},
                           Probe{31, 31, 0xFFFFFFFFu}, Probe{201, 31, 0xFFFFFFFFu}}) {
        EXPECT_EQ(shot.pixel(p.x, p.y), p.want) << p.x << "," << p.y;
    }
}

// ---- Buttons --------------------------------------------------------------------------------------------

TEST_F(ShownForm, SpeedButtonNeverTakesFocusBitButtonDoes) {
    auto* bit = new TBitBtn(form);
    bit->Parent = form;
    bit->SetBounds(10, 10, 75, 25);
    bit->Caption = "決める";
    auto* speed = new TSpeedButton(form);
    speed->Parent = form;
    speed->SetBounds(100, 10, 32, 32);
    int bitClicks = 0, speedClicks = 0;
    bit->OnClick = [&](TObject*) { ++bitClicks; };
    speed->OnClick = [&](TObject*) { ++speedClicks; };

    QTest::mouseClick(vcl::qt::WidgetOf(bit), Qt::LeftButton);
    EXPECT_EQ(bitClicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(bit));
    QTest::mouseClick(vcl::qt::WidgetOf(speed), Qt::LeftButton);
    EXPECT_EQ(speedClicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(bit));
    // The speed button is not in the tab chain either.
    QTest::keyClick(vcl::qt::WidgetOf(bit), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), vcl::qt::WidgetOf(speed));
}

TEST_F(ShownForm, FocusedBitButtonIsClickedByEnterReturnAndSpace) {
    auto* bit = new TBitBtn(form);
    bit->Parent = form;
    bit->SetBounds(10, 10, 75, 25);
    bit->Caption = "決める";
    int clicks = 0;
    bit->OnClick = [&](TObject*) { ++clicks; };
    vcl::qt::WidgetOf(bit)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(bit));

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Press presses[] = {{Qt::Key_Return, Qt::NoModifier, 1},
                             {Qt::Key_Enter, Qt::KeypadModifier, 1},
                             {Qt::Key_Space, Qt::NoModifier, 1},
                             {Qt::Key_Return, Qt::ControlModifier, 0}};
    for (const Press& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key | p.modifiers).toString().toStdString());
        clicks = 0;
        QTest::keyClick(vcl::qt::WidgetOf(bit), p.key, p.modifiers);
        EXPECT_EQ(clicks, p.clicks);
    }
    // It still looks like any other button: never drawn as the window's default one.
    const auto* push = qobject_cast<QPushButton*>(vcl::qt::WidgetOf(bit));
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->isDefault());
    EXPECT_FALSE(push->autoDefault());
}

// Space presses the focused button as it is let go, the button shown down while Space is held, as Enter
// presses it as it goes down; the focus leaving while Space is held lets it go unpressed.
TEST_F(ShownForm, SpacePressesTheButtonAsItIsLetGo) {
    TBitBtn* buttons[2];
    int clicks[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new TBitBtn(form);
        buttons[i]->Parent = form;
        buttons[i]->TabOrder = i;
        buttons[i]->SetBounds(10 + 90 * i, 10, 75, 25);
        buttons[i]->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
    }
    auto* first = qobject_cast<QPushButton*>(vcl::qt::WidgetOf(buttons[0]));
    ASSERT_NE(first, nullptr);
    form->FocusControl(buttons[0]);

    QTest::keyPress(first, Qt::Key_Space);
    EXPECT_EQ(clicks[0], 0);
    EXPECT_TRUE(first->isDown());
    QTest::keyRelease(first, Qt::Key_Space);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_FALSE(first->isDown());

    QTest::keyPress(first, Qt::Key_Return);
    EXPECT_EQ(clicks[0], 2);
    QTest::keyRelease(first, Qt::Key_Return);
    EXPECT_EQ(clicks[0], 2);

    QTest::keyPress(first, Qt::Key_Space);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), buttons[1]);
    EXPECT_FALSE(first->isDown());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(clicks[0], 2);
    EXPECT_EQ(clicks[1], 0);
}

// A key the focused control leaves unused comes to the window once: its key preview hears it once.
TEST_F(ShownForm, AKeyTheFocusedControlIgnoresReachesTheWindowOnce) {
    auto* bit = new TBitBtn(form);
    bit->Parent = form;
    bit->SetBounds(10, 10, 75, 25);
    form->FocusControl(bit);
    int heard = 0;
    form->KeyPreview = true;
    form->OnKeyDown = [&](TObject*, Word& key, TShiftStates) { heard += key == 'X'; };
    QTest::keyClick(vcl::qt::WidgetOf(bit), Qt::Key_X);
    EXPECT_EQ(heard, 1);
    QTest::keyClick(vcl::qt::WindowOf(form), Qt::Key_X);
    EXPECT_EQ(heard, 2);
}

// A 32 x 16 glyph: image 0 red, image 1 grey, on an olive background that the bottom-left pixel names
// transparent; white is an ordinary colour here.
TEST_F(ShownForm, GlyphTransparencyComesFromTheBottomLeftPixel) {
    auto* speed = new TSpeedButton(form);
    speed->Parent = form;
    speed->SetBounds(10, 10, 32, 32);
    TBitmap glyph;
    glyph.Width = 32;
    glyph.Height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool chip = (x % 16) >= 4 && (x % 16) < 12 && y >= 4 && y < 12;
            glyph.Canvas->SetPixel(x, y, chip ? (x < 16 ? clRed : clGray) : clOlive);
        }
    glyph.Canvas->SetPixel(2, 2, clWhite);
    speed->Glyph->Width = 32;
    speed->Glyph->Height = 16;
    speed->Glyph->Canvas->Draw(0, 0, &glyph);

    const QIcon icon = static_cast<QAbstractButton*>(vcl::qt::WidgetOf(speed))->icon();
    const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage disabled =
        icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(normal.size(), QSize(16, 16));
    ASSERT_EQ(disabled.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(normal.pixel(0, 15)), 0);
    EXPECT_EQ(qAlpha(normal.pixel(13, 1)), 0);
    EXPECT_EQ(normal.pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(normal.pixel(8, 8), 0xFFFF0000u);
    EXPECT_EQ(disabled.pixel(8, 8), 0xFF808080u);
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
}

// ---- Timers ---------------------------------------------------------------------------------------------

TEST(Timer, FireRunsTheHandlerAndDisablingStopsTicks) {
    auto* hidden = new TForm(Application); // the victory window's timer ticks while its window is hidden
    auto* timer = new TTimer(hidden);
    int ticks = 0;
    TObject* sender = nullptr;
    timer->OnTimer = [&](TObject* s) {
        ++ticks;
        sender = s;
    };
    timer->Fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(sender, timer);

    timer->Interval = 10;
    // Ticks come as soon as the event loop runs; the bound only ends a wait for ticks that never come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 2; }, 10000)) << ticks << " ticks";
    timer->Enabled = false;
    ticks = 0;
    QTest::qWait(80);
    EXPECT_EQ(ticks, 0);
    delete hidden;
}

} // namespace
