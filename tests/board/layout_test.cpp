// Tests of the main window's layout, captions and menu, and of its place on screens of several sizes.
#include "Board.h"

#include "Platform.h"
#include "QtNative.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <map>

#include <unistd.h>

namespace board_test {

// Every control's place as the creation computes it for the client area of 634 x 436.
void ExpectLayout() {
    ASSERT_EQ(int(Form1->ClientWidth), 634);
    ASSERT_EQ(int(Form1->ClientHeight), 436);
    EXPECT_EQ(int(Form1->Width), 640);
    EXPECT_EQ(int(Form1->Height), 480);
    struct Place {
        const char* name;
        vcl::TControl* control;
        vcl::TWinControl* parent;
        int left, top, width, height; // -1: sized by its text
    };
    TForm1* f = Form1;
    const Place places[] = {
        {"Panel1", f->Panel1, f, 0, 0, 450, 436},
        {"Panel2", f->Panel2, f, 450, 0, 184, 330},
        {"Panel3", f->Panel3, f, 450, 330, 184, 106},
        {"Panel4", f->Panel4, f->Panel1, 10, 10, 430, 416},
        {"Image1", f->Image1, f->Panel4, 150, 5, 202, 32},
        {"Image2", f->Image2, f->Panel4, 65, 60, 320, 350},
        {"Label1", f->Label1, f->Panel4, 65, 10, -1, -1},
        {"Label3", f->Label3, f->Panel4, 65, 45, -1, -1},
        {"Label4", f->Label4, f->Panel4, 250, 45, -1, -1},
        {"Bevel1", f->Bevel1, f->Panel2, 26, 15, 132, 36},
        {"Image8", f->Image8, f->Panel2, 28, 17, 128, 32},
        {"ShiftLeft", f->ShiftLeft, f->Panel2, 67, 61, 25, 25},
        {"ShiftRight", f->ShiftRight, f->Panel2, 92, 61, 25, 25},
        {"GroupBox1", f->GroupBox1, f->Panel2, 17, 95, 150, 100},
        {"SpeedButton3", f->SpeedButton3, f->GroupBox1, 25, 25, 25, 25},
        {"SpeedButton4", f->SpeedButton4, f->GroupBox1, 50, 25, 25, 25},
        {"SpeedButton5", f->SpeedButton5, f->GroupBox1, 75, 25, 25, 25},
        {"SpeedButton6", f->SpeedButton6, f->GroupBox1, 100, 25, 25, 25},
        {"SpeedButton7", f->SpeedButton7, f->GroupBox1, 25, 50, 25, 25},
        {"SpeedButton8", f->SpeedButton8, f->GroupBox1, 50, 50, 25, 25},
        {"SpeedButton9", f->SpeedButton9, f->GroupBox1, 75, 50, 25, 25},
        {"SpeedButton10", f->SpeedButton10, f->GroupBox1, 100, 50, 25, 25},
        {"GroupBox2", f->GroupBox2, f->Panel2, 17, 200, 150, 120},
        {"BitBtn1", f->BitBtn1, f->GroupBox2, 37, 20, 75, 25},
        {"BitBtn2", f->BitBtn2, f->GroupBox2, 37, 50, 75, 25},
        {"BitBtn3", f->BitBtn3, f->GroupBox2, 37, 80, 75, 25},
        {"Label2", f->Label2, f->Panel3, 27, 20, 130, -1},
        {"BitBtn4", f->BitBtn4, f->Panel3, 54, 50, 75, 25},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->Parent.operator vcl::TWinControl*(), p.parent);
        EXPECT_EQ(int(p.control->Left), p.left);
        EXPECT_EQ(int(p.control->Top), p.top);
        if (p.width >= 0) {
            EXPECT_EQ(int(p.control->Width), p.width);
        }
        if (p.height >= 0) {
            EXPECT_EQ(int(p.control->Height), p.height);
        }
    }
    const std::pair<vcl::TControl*, String> captions[] = {
        {f, "HueCracker"},
        {f->Panel1, ""},
        {f->Panel2, ""},
        {f->Panel3, ""},
        {f->Panel4, ""},
        {f->GroupBox1, "チップの選択"},
        {f->GroupBox2, "対応"},
        {f->BitBtn1, "決める"},
        {f->BitBtn2, "やり直す"},
        {f->BitBtn3, "もう一回"},
        {f->BitBtn4, "終わる"},
        {f->Label1, "私の選択"},
        {f->Label3, "あなたの履歴"},
        {f->Label4, "判定"},
        {f->Label2, "ＨｕｅＣｒａｃｋｅｒ Ver.0.3"},
    };
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(String(control->Caption), caption);
}

namespace {

TEST_F(Game, LayoutOfTheMainWindow) {
    ExpectLayout();
    EXPECT_FALSE(Form1->BorderIcons.operator vcl::TBorderIcons().Contains(vcl::biMaximize));
    EXPECT_TRUE(Form1->BorderIcons.operator vcl::TBorderIcons().Contains(vcl::biMinimize));
    EXPECT_EQ(Form1->BorderStyle.operator vcl::TFormBorderStyle(), vcl::bsSingle);
    EXPECT_EQ(String(Form1->Label2->Font->Name), "Arial");
    EXPECT_EQ(Form1->Label2->Font->Color.operator vcl::TColor(), vcl::clGreen);
    EXPECT_EQ(int(Form1->Label2->Font->Height), 14);
    EXPECT_EQ(Form1->Label2->Font->Style.operator vcl::TFontStyles(),
              (vcl::TFontStyles{vcl::fsItalic, vcl::fsUnderline}));
}

TEST_F(Game, MenuItemsCaptionsAndShortcuts) {
    struct Item {
        vcl::TMenuItem* item;
        vcl::TMenuItem* parent;
        String caption;
        vcl::TShortCut shortcut;
    };
    TForm1* f = Form1;
    const Item items[] = {
        {f->File1, f->MainMenu1->Items, "ファイル(&F)", {}},
        {f->R2, f->File1, "もう一回（&R)", {}},
        {f->R1, f->File1, "やり直す（&C)", {}},
        {f->N1, f->File1, "-", {}},
        {f->x1, f->File1, "終了(&X)", vcl::ShortCut('X', vcl::ssCtrl)},
        {f->S1, f->MainMenu1->Items, "設定(&S)", {}},
        {f->S2, f->S1, "レベル設定(&L)", vcl::ShortCut('L', vcl::ssCtrl)},
        {f->Help1, f->MainMenu1->Items, "情報(&I)", {}},
        {f->H1, f->Help1, "ヘルプ（&H)", {}},
        {f->V1, f->Help1, "ヴァージョン情報（&V)", {}},
    };
    // Each parent lists its items in the order of the table.
    std::map<vcl::TMenuItem*, int> next;
    for (const Item& i : items) {
        SCOPED_TRACE(i.caption);
        EXPECT_EQ(String(i.item->Caption), i.caption);
        EXPECT_TRUE(i.item->ShortCut.operator vcl::TShortCut() == i.shortcut);
        const int at = next[i.parent]++;
        ASSERT_LT(at, i.parent->Count());
        EXPECT_EQ(i.parent->Items(at), i.item);
    }
    for (const auto& [parent, count] : next)
        EXPECT_EQ(parent->Count(), count);
    EXPECT_EQ(Form1->Menu.operator vcl::TMainMenu*(), Form1->MainMenu1);
}

TEST_F(Game, TheWindowKeepsItsSizeAndFont) {
    QWidget* window = vcl::qt::WindowOf(Form1);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the border lets the player resize";
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(String(Form1->Font->Name), "ＭＳ Ｐゴシック");
    EXPECT_EQ(int(Form1->Font->Height), -12);
    EXPECT_EQ(Form1->Font->Charset.operator vcl::TFontCharset(), vcl::SHIFTJIS_CHARSET);
}

// Only the four buttons with glyphs take the focus, quit first since its panel comes first.
TEST_F(Game, TabVisitsTheFourButtonsWithGlyphsInOrder) {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(Form1)));
    vcl::qt::WidgetOf(Form1->BitBtn4)->setFocus();
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int n = 0; n < 4; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected{vcl::qt::WidgetOf(Form1->BitBtn4), vcl::qt::WidgetOf(Form1->BitBtn1),
                                         vcl::qt::WidgetOf(Form1->BitBtn2), vcl::qt::WidgetOf(Form1->BitBtn3),
                                         vcl::qt::WidgetOf(Form1->BitBtn4)};
    EXPECT_EQ(visited, expected);
}

// Each glyph holds two 16 x 16 images; its bottom-left pixel names the colour left out.
TEST_F(Game, ButtonGlyphs) {
    using vcl::TColor;
    struct Glyph {
        const char* name;
        vcl::TBitmap* glyph;
        TColor transparent;
        std::vector<TColor> disc; // colours at the disc's centre; none for pictures that are no disc
    };
    TForm1* f = Form1;
    const TColor red = vcl::RGB(255, 0, 0), yellow = vcl::RGB(255, 255, 0);
    const Glyph glyphs[] = {
        {"SpeedButton3", f->SpeedButton3->Glyph, vcl::clWhite, {vcl::RGB(0, 0, 255)}},
        {"SpeedButton4", f->SpeedButton4->Glyph, vcl::clWhite, {red}},
        {"SpeedButton5", f->SpeedButton5->Glyph, vcl::clWhite, {vcl::RGB(0, 255, 0)}},
        {"SpeedButton6", f->SpeedButton6->Glyph, vcl::clWhite, {vcl::RGB(128, 0, 0)}},
        {"SpeedButton7", f->SpeedButton7->Glyph, vcl::clWhite, {yellow}},
        {"SpeedButton8", f->SpeedButton8->Glyph, vcl::clWhite, {red, yellow}},
        {"SpeedButton9", f->SpeedButton9->Glyph, vcl::RGB(192, 192, 192), {vcl::clWhite}},
        {"SpeedButton10", f->SpeedButton10->Glyph, vcl::clWhite, {vcl::clBlack}},
        {"ShiftLeft", f->ShiftLeft->Glyph, vcl::RGB(128, 128, 0), {}},
        {"ShiftRight", f->ShiftRight->Glyph, vcl::RGB(128, 128, 0), {}},
        {"BitBtn1", f->BitBtn1->Glyph, vcl::RGB(128, 0, 128), {}},
        {"BitBtn2", f->BitBtn2->Glyph, vcl::RGB(128, 128, 0), {}},
        {"BitBtn3", f->BitBtn3->Glyph, vcl::RGB(128, 128, 0), {}},
        {"BitBtn4", f->BitBtn4->Glyph, vcl::RGB(128, 128, 0), {}},
    };
    for (const Glyph& g : glyphs) {
        SCOPED_TRACE(g.name);
        ASSERT_EQ(int(g.glyph->Width), 32);
        ASSERT_EQ(int(g.glyph->Height), 16);
        vcl::TCanvas* c = g.glyph->Canvas;
        EXPECT_EQ(c->Pixel(0, 15), g.transparent);
        if (g.disc.empty()) continue;
        for (int xy : {7, 8}) {
            const TColor centre = c->Pixel(xy, xy);
            EXPECT_NE(std::find(g.disc.begin(), g.disc.end(), centre), g.disc.end()) << "centre " << xy;
            // Disabled, only the outline of the disc is left.
            EXPECT_EQ(c->Pixel(16 + xy, xy), g.transparent) << "disabled centre " << xy;
        }
    }
}

struct ScreenCase {
    int width, height, left, top;
};

class Centring : public Game, public testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        ASSERT_EQ(chdir(HC_RUNTIME_DIR), 0);
        vcl::seams::SetScreenSize(GetParam().width, GetParam().height);
        Start();
    }
};

TEST_P(Centring, PlacesTheWindowsOnTheScreen) {
    EXPECT_EQ(int(Form1->Left), GetParam().left);
    EXPECT_EQ(int(Form1->Top), GetParam().top);
    EXPECT_EQ(int(LevelSelect->Left), GetParam().left);
    EXPECT_EQ(int(LevelSelect->Top), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Screens, Centring,
                         testing::Values(ScreenCase{1024, 768, 192, 144}, ScreenCase{640, 480, 0, 0},
                                           ScreenCase{800, 479, 80, 0}, ScreenCase{639, 400, 0, -40},
                                           ScreenCase{1280, 1024, 320, 272}, ScreenCase{500, 300, -70, -90}));

} // namespace
} // namespace board_test
