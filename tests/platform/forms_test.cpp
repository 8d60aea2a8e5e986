// Tests of windows: creation, outer and client sizes, centring, the retained canvas and menu shortcuts.
#include "Forms.h"
#include "Platform.h"
#include "Seams.h"
#include "QtNative.h"

#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace vcl;

// Each test gets an application object of its own, so "the first window created" means the first in it.
class FormsTest : public testing::Test {
protected:
    void SetUp() override {
        StopPlatform();
        StartPlatform();
        Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    }
    void TearDown() override {
        vcl::seams::SetScreenSize(0, 0);
        StopPlatform();
        StartPlatform();
    }
    vcl::seams::MessageRecorder boxes;
};

// ---- Creation -------------------------------------------------------------------------------------------

class TProbeForm;
TProbeForm* ProbeForm1 = nullptr;
TProbeForm* ProbeForm2 = nullptr;

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) { OnCreate = Handler(this, &TProbeForm::FormCreate); }
    void FormCreate(TObject*) {
        ++creations;
        // The creation handler reaches its own window through the variable, as the game's handlers do.
        sawItself = ProbeForm1 == this || ProbeForm2 == this;
        mainWhenCreated = Application->MainForm();
    }
    int creations = 0;
    bool sawItself = false;
    TForm* mainWhenCreated = nullptr;
};

TEST_F(FormsTest, CreateFormStoresTheWindowBeforeItsCreationHandler) {
    ProbeForm1 = ProbeForm2 = nullptr;
    Application->CreateForm(ProbeForm1);
    Application->CreateForm(ProbeForm2);
    ASSERT_NE(ProbeForm1, nullptr);
    ASSERT_NE(ProbeForm2, nullptr);
    EXPECT_EQ(ProbeForm1->creations, 1);
    EXPECT_EQ(ProbeForm2->creations, 1);
    EXPECT_TRUE(ProbeForm1->sawItself);
    EXPECT_TRUE(ProbeForm2->sawItself);
    // The first window is the main window already while its own creation handler runs.
    EXPECT_EQ(ProbeForm1->mainWhenCreated, ProbeForm1);
    EXPECT_EQ(Application->MainForm(), ProbeForm1);
    EXPECT_EQ(ProbeForm1->Owner(), Application);
    EXPECT_EQ(ProbeForm2->Owner(), Application);
    EXPECT_TRUE(boxes.Records().empty());
}

class TFailingForm;
TFailingForm* FailingForm = nullptr;

// Fails half-way through its creation, as the main window does when its picture file is missing.
class TFailingForm : public TForm {
public:
    explicit TFailingForm(TComponent* AOwner) : TForm(AOwner) { OnCreate = Handler(this, &TFailingForm::FormCreate); }
    void FormCreate(TObject*) {
        before = true;
        throw EFOpenError("ファイル /nowhere/IMAGE.BMP は開けません");
        after = true;
    }
    bool before = false, after = false;
};

class TNextForm;
TNextForm* NextForm = nullptr;

class TNextForm : public TForm {
public:
    explicit TNextForm(TComponent* AOwner) : TForm(AOwner) { OnCreate = Handler(this, &TNextForm::FormCreate); }
    void FormCreate(TObject*) { failedWasThere = FailingForm != nullptr && FailingForm->before; }
    bool failedWasThere = false;
};

TEST_F(FormsTest, ErrorInCreationHandlerIsReportedOnceAndStartUpGoesOn) {
    FailingForm = nullptr;
    NextForm = nullptr;
    Application->CreateForm(FailingForm);
    Application->CreateForm(NextForm);

    ASSERT_EQ(boxes.Records().size(), 1u);
    const auto& box = boxes.Records()[0];
    EXPECT_EQ(box.kind, vcl::TBoxKind::Error);
    EXPECT_EQ(box.caption, "ＨｕｅＣｒａｃｋｅｒ");
    EXPECT_EQ(box.text, "ファイル /nowhere/IMAGE.BMP は開けません");
    EXPECT_EQ(box.buttons, std::vector<String>{"OK"});

    ASSERT_NE(FailingForm, nullptr);
    EXPECT_TRUE(FailingForm->before);
    EXPECT_FALSE(FailingForm->after);
    EXPECT_EQ(Application->MainForm(), FailingForm);
    ASSERT_NE(NextForm, nullptr);
    EXPECT_TRUE(NextForm->failedWasThere);
    // The window that failed is whole: it can still be shown.
    FailingForm->Show();
    EXPECT_TRUE(vcl::qt::WindowOf(FailingForm)->isVisible());
}

// ---- Outer and client size ------------------------------------------------------------------------------

enum class MenuKind { None, Empty, WithItems };

struct SizeCase {
    const char* name;
    TFormBorderStyle style;
    MenuKind menu;
    bool setOuter; // Height then Width, or ClientHeight then ClientWidth
    int height, width;
    int outerWidth, outerHeight, clientWidth, clientHeight;
};

const SizeCase kSizes[] = {
    {"main window", bsSingle, MenuKind::WithItems, true, 480, 640, 640, 480, 634, 436},
    {"victory window", bsDialog, MenuKind::Empty, false, 416, 576, 582, 441, 576, 416},
    {"sizeable, outer", bsSizeable, MenuKind::None, true, 390, 245, 245, 390, 237, 363},
    {"sizeable with menu, client", bsSizeable, MenuKind::WithItems, false, 100, 200, 208, 146, 200, 100},
    {"single, client", bsSingle, MenuKind::None, false, 300, 400, 406, 325, 400, 300},
    {"no border", bsNone, MenuKind::None, true, 200, 300, 300, 200, 300, 200},
};

TEST_F(FormsTest, OuterAndClientSizesDifferByTheDecorations) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        auto* form = new TForm(Application);
        form->BorderStyle = c.style;
        if (c.menu != MenuKind::None) {
            auto* menu = new TMainMenu(form);
            if (c.menu == MenuKind::WithItems) {
                auto* file = new TMenuItem(menu);
                file->Caption = "ファイル(&F)";
                menu->Items->Add(file);
            }
            form->Menu = menu;
        }
        if (c.setOuter) {
            form->Height = c.height;
            form->Width = c.width;
        } else {
            form->ClientHeight = c.height;
            form->ClientWidth = c.width;
        }
        for (bool shown : {false, true}) {
            SCOPED_TRACE(shown ? "shown" : "not shown yet");
            if (shown) {
                form->Show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(form)));
            }
            EXPECT_EQ(int(form->Width), c.outerWidth);
            EXPECT_EQ(int(form->Height), c.outerHeight);
            EXPECT_EQ(int(form->ClientWidth), c.clientWidth);
            EXPECT_EQ(int(form->ClientHeight), c.clientHeight);
            // The area the program draws on really has the client size.
            EXPECT_EQ(vcl::qt::ClientOf(form)->size(), QSize(c.clientWidth, c.clientHeight));
            const auto* bar = vcl::qt::WindowOf(form)->findChild<QMenuBar*>();
            EXPECT_EQ(bar != nullptr && bar->isVisible(), c.menu == MenuKind::WithItems && shown);
        }
        delete form;
    }
}

// Centring uses the window's outer size and truncates toward zero.
TEST_F(FormsTest, ScreenCentreIsAppliedOnShow) {
    vcl::seams::SetScreenSize(1024, 768);
    EXPECT_EQ(int(Screen->Width), 1024);
    EXPECT_EQ(int(Screen->Height), 768);
    auto* form = new TForm(Application);
    form->BorderStyle = bsDialog;
    form->ClientHeight = 300; // outer 406 x 325
    form->ClientWidth = 400;
    form->Position = poScreenCenter;
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(form)));
    EXPECT_EQ(int(form->Left), (1024 - 406) / 2);
    EXPECT_EQ(int(form->Top), (768 - 325) / 2);
    EXPECT_EQ(vcl::qt::WindowOf(form)->pos(), QPoint(309, 221));
}

TEST_F(FormsTest, ScreenCentreIsAppliedAtEveryShowButMovesNoVisibleWindow) {
    vcl::seams::SetScreenSize(1024, 768);
    auto* centred = new TForm(Application);
    centred->BorderStyle = bsDialog;
    centred->ClientHeight = 300; // outer 406 x 325
    centred->ClientWidth = 400;
    centred->Position = poScreenCenter;
    auto* designed = new TForm(Application);
    designed->BorderStyle = bsDialog;
    designed->Left = 10;
    designed->Top = 20;
    for (TForm* form : {centred, designed}) {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(form)));
        // Dragged aside by the player: asking to show the visible window again only brings it to the front.
        vcl::qt::WindowOf(form)->move(600, 400);
        form->Show();
        EXPECT_EQ(vcl::qt::WindowOf(form)->pos(), QPoint(600, 400));
        form->Hide();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(form)));
    }
    EXPECT_EQ(vcl::qt::WindowOf(centred)->pos(), QPoint(309, 221)) << "not centred again";
    EXPECT_EQ(vcl::qt::WindowOf(designed)->pos(), QPoint(600, 400)) << "a designed position moved";
}

// ---- The retained canvas --------------------------------------------------------------------------------

std::string Hex(QRgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c & 0xFFFFFFu);
    return buf;
}

TEST_F(FormsTest, CanvasDrawingSurvivesCoveringButAHiddenWindowShowsAgainBlank) {
    auto* form = new TForm(Application);
    form->BorderStyle = bsDialog;
    form->ClientWidth = 40;
    form->ClientHeight = 30;
    // Drawn before the window was ever shown ...
    form->Canvas->Brush->Color = clRed;
    form->Canvas->FillRect(Rect(2, 2, 10, 10));
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(form)));
    // ... and while it is shown; then another window covers it and goes away.
    form->Canvas->Brush->Color = clBlue;
    form->Canvas->FillRect(Rect(20, 5, 30, 15));
    auto* cover = new TForm(Application);
    cover->BorderStyle = bsNone;
    cover->Left = form->Left;
    cover->Top = form->Top;
    cover->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(cover)));
    cover->Hide();
    form->Update();

    struct Probe {
        int x, y;
        TColor want;
    };
    auto expect = [&](std::initializer_list<Probe> probes) {
        const QImage shot = vcl::qt::ClientOf(form)->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(40, 30));
        for (const Probe& p : probes) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(Hex(shot.pixel(p.x, p.y)), Hex(p.want.rgb));
        }
    };
    {
        SCOPED_TRACE("covered and uncovered");
        expect({Probe{2, 2, clRed}, Probe{9, 9, clRed}, Probe{10, 10, clBtnFace}, Probe{20, 5, clBlue},
                Probe{29, 14, clBlue}, Probe{39, 29, clBtnFace}, Probe{0, 0, clBtnFace}});
    }

    // Hidden, drawn on unseen, and shown again: it starts from the window colour.
    form->Hide();
    form->Canvas->Brush->Color = clLime;
    form->Canvas->FillRect(Rect(0, 0, 40, 30));
    form->Show();
    {
        SCOPED_TRACE("shown again, before anything is drawn");
        expect({Probe{2, 2, clBtnFace}, Probe{20, 5, clBtnFace}, Probe{0, 0, clBtnFace},
                Probe{39, 29, clBtnFace}});
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vcl::qt::WindowOf(form)));
    form->Canvas->Brush->Color = clBlue;
    form->Canvas->FillRect(Rect(20, 5, 30, 15));
    {
        SCOPED_TRACE("drawn on after showing again");
        expect({Probe{20, 5, clBlue}, Probe{29, 14, clBlue}, Probe{2, 2, clBtnFace}});
    }
}

// ---- Menu shortcuts -------------------------------------------------------------------------------------

struct MenuOrder {
    const char* name;
    // Builds File > Quit (Ctrl+X) and File > Level (Ctrl+L) on the form in some order.
    std::function<void(TForm*, TMainMenu*, TMenuItem* file, TMenuItem* quit, TMenuItem* level)> build;
};

void SetShortCuts(TMenuItem* quit, TMenuItem* level) {
    quit->ShortCut = ShortCut(int('X'), ssCtrl);
    level->ShortCut = ShortCut(int('L'), ssCtrl);
}

struct FileMenu {
    TMainMenu* menu;
    TMenuItem *file, *quit, *level;
};

// The items of File > Quit and File > Level, not yet joined into a menu.
FileMenu MakeFileMenu(TForm* form) {
    auto* menu = new TMainMenu(form);
    FileMenu m{menu, new TMenuItem(menu), new TMenuItem(menu), new TMenuItem(menu)};
    m.file->Caption = "ファイル(&F)";
    m.quit->Caption = "終了(&X)";
    m.level->Caption = "レベル設定(&L)";
    return m;
}

const MenuOrder kMenuOrders[] = {
    {"menu built, then given to the window",
     [](TForm* form, TMainMenu* menu, TMenuItem* file, TMenuItem* quit, TMenuItem* level) {
         SetShortCuts(quit, level);
         file->Add(quit);
         file->Add(level);
         menu->Items->Add(file);
         form->Menu = menu;
     }},
    {"window given the menu, then items added",
     [](TForm* form, TMainMenu* menu, TMenuItem* file, TMenuItem* quit, TMenuItem* level) {
         form->Menu = menu;
         menu->Items->Add(file);
         file->Add(quit);
         file->Add(level);
         SetShortCuts(quit, level);
     }},
};

TEST_F(FormsTest, MenuShortcutRunsItsItemOnTheActiveWindow) {
    for (const MenuOrder& order : kMenuOrders) {
        SCOPED_TRACE(order.name);
        auto* form = new TForm(Application);
        form->BorderStyle = bsSingle;
        auto [menu, file, quit, level] = MakeFileMenu(form);
        int quits = 0, levels = 0;
        quit->OnClick = [&](TObject* sender) { quits += sender == quit; };
        level->OnClick = [&](TObject* sender) { levels += sender == level; };
        order.build(form, menu, file, quit, level);

        form->Show();
        vcl::qt::WindowOf(form)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(form)));
        QTest::keyClick(vcl::qt::WindowOf(form), Qt::Key_X); // without Ctrl: nothing
        EXPECT_EQ(quits, 0);
        QTest::keyClick(vcl::qt::WindowOf(form), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(levels, 0);
        QTest::keyClick(vcl::qt::WindowOf(form), Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(levels, 1);
        delete form;
    }
}

// A key that the active window does not use reaches the main window's menu, unless a modal window is open.
TEST_F(FormsTest, MenuShortcutOfTheMainWindowWorksFromEveryWindowWhileNoModalOneIsOpen) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    auto [menu, file, quit, level] = MakeFileMenu(main);
    kMenuOrders[0].build(main, menu, file, quit, level);
    int quits = 0, levels = 0, ownLevels = 0;
    quit->OnClick = [&](TObject*) { ++quits; };
    level->OnClick = [&](TObject*) { ++levels; };

    // A second window with a focused button and a menu item of its own on Ctrl+L.
    TForm* second = nullptr;
    Application->CreateForm(second);
    second->Left = 400;
    auto* ownMenu = new TMainMenu(second);
    auto* ownFile = new TMenuItem(ownMenu);
    auto* ownLevel = new TMenuItem(ownMenu);
    ownFile->Caption = "表示(&V)";
    ownLevel->Caption = "レベル(&L)";
    ownLevel->ShortCut = ShortCut(int('L'), ssCtrl);
    ownLevel->OnClick = [&](TObject*) { ++ownLevels; };
    ownFile->Add(ownLevel);
    ownMenu->Items->Add(ownFile);
    second->Menu = ownMenu;
    auto* button = new TBitBtn(second);
    button->Parent = second;
    button->SetBounds(10, 10, 75, 25);

    main->Show();
    second->Show();
    vcl::qt::WindowOf(second)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::WindowOf(second)));
    vcl::qt::WidgetOf(button)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(button));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(quits, 1) << "Ctrl+X did not reach the main window's menu";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(ownLevels, 1) << "the active window's own shortcut comes first";
    EXPECT_EQ(levels, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    EXPECT_EQ(quits, 1) << "without Ctrl";

    // While a modal window is open, the main window's menu takes no keys.
    auto* modal = new TForm(Application);
    QTimer::singleShot(0, [&] {
        QTest::keyClick(vcl::qt::WidgetOf(button), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(vcl::qt::WindowOf(modal), Qt::Key_X, Qt::ControlModifier);
        modal->Close();
    });
    modal->ShowModal();
    EXPECT_EQ(quits, 1) << "reached the main window's menu past a modal window";
    delete modal;
    delete second;
    delete main;
}

} // namespace
