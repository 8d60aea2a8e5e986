// The layer's behaviour as a player meets it, written once and run on every front end: Tab and the focus,
// the modal rule, the message box's keys and layout, menus, radio groups, disabled controls, accessibility
// texts and announcements, and the pixels of what the shared classes draw (the faces of panels and bevels, an
// image's empty area). The player's input and what the platform shows go through the front end's
// driver (driver.h); a case that passes on one front end and fails on another is a difference between them.
#include "driver.h"

#include "Dialogs.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vcl;
using conformance::TheDriver;

// The space between two neighbouring buttons of a message box, the desktop's.
constexpr int kBoxButtonGap = 12;

const TShiftStates kNone{};
const TShiftStates kShift{ssShift};
const TShiftStates kCtrl{ssCtrl};
const TShiftStates kAlt{ssAlt};

class Layer : public testing::Test {
  protected:
    void TearDown() override {
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
            delete *it;
        TheDriver().Settle();
    }

    // A window of its own, made for the case and deleted after it.
    TForm* Window(const char* caption, int width = 320, int height = 200) {
        auto* form = new TForm(Application);
        form->BorderStyle = bsSingle;
        form->BorderIcons = TBorderIcons{biSystemMenu};
        form->Caption = caption;
        form->ClientWidth = width;
        form->ClientHeight = height;
        forms_.push_back(form);
        return form;
    }
    TBitBtn* Button(TWinControl* parent, const char* caption, int left, int top, int tabOrder = -1) {
        auto* b = new TBitBtn(parent);
        b->Parent = parent;
        b->SetBounds(left, top, 75, 25);
        b->Caption = caption;
        b->TabOrder = tabOrder;
        b->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        return b;
    }
    TRadioButton* Radio(TWinControl* parent, const char* caption, int top, int tabOrder) {
        auto* r = new TRadioButton(parent);
        r->Parent = parent;
        r->SetBounds(8, top, 140, 17);
        r->Caption = caption;
        r->TabOrder = tabOrder;
        r->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        return r;
    }
    void Show(TForm* form) {
        form->Show();
        TheDriver().Settle();
    }
    void Press(Word key, TShiftStates shift = {}) {
        TheDriver().PressKey(key, shift);
        TheDriver().Settle();
    }
    void Click(const TControl& control) {
        TheDriver().ClickControl(control);
        TheDriver().Settle();
    }
    // Which of the named controls has the focus, for messages that say it by name.
    static std::string FocusAmong(std::initializer_list<std::pair<const char*, const TControl*>> named) {
        std::string found;
        for (const auto& [name, control] : named)
            if (TheDriver().HasFocus(*control)) found += (found.empty() ? "" : "+") + std::string(name);
        return found.empty() ? "(none)" : found;
    }
    // Runs the step once the front end handles events inside the modal wait that comes next; the step ends
    // that wait itself.
    static void During(std::function<void()> step) {
        native::Platform().RunLater([step = std::move(step)] {
            TheDriver().Settle();
            step();
        });
    }

    // After a step that should have answered the box: a box still open is a failure, and is answered with
    // its first button so the case ends.
    static void NoBoxLeftOpen() {
        TheDriver().Settle();
        if (!TheDriver().Box()) return;
        ADD_FAILURE() << "the box is still open";
        TheDriver().ClickBoxButton(0);
    }
    // The same for a modal window the step should have closed.
    static void Closed(TForm* form) {
        TheDriver().Settle();
        if (!form->Visible) return;
        ADD_FAILURE() << "the modal window is still open";
        form->Close();
    }

    std::vector<std::string> clicks;

  private:
    std::vector<TForm*> forms_;
};

// ---- Tab and the focus ----------------------------------------------------------------------------------

// Three buttons that take the focus, and beside them what Tab passes over: a disabled button, a hidden one
// and a flat glyph button. The first panel comes first in tab order, as 終わる's does in the main window.
class TabOrder : public Layer {
  protected:
    void SetUp() override {
        form = Window("Tab");
        auto* second = new TPanel(form);
        second->Parent = form;
        second->SetBounds(10, 60, 300, 40);
        second->TabOrder = 1;
        auto* first = new TPanel(form);
        first->Parent = form;
        first->SetBounds(10, 10, 300, 40);
        first->TabOrder = 0;
        quit = Button(first, "終わる", 5, 5);
        ok = Button(second, "決める", 5, 5, 0);
        disabled = Button(second, "消す", 85, 5, 1);
        disabled->Enabled = false;
        hidden = Button(second, "隠す", 165, 5, 2);
        hidden->Visible = false;
        retry = Button(second, "やり直す", 165, 5, 3);
        flat = new TSpeedButton(form);
        flat->Parent = form;
        flat->SetBounds(10, 120, 25, 25);
    }
    std::string Focus() const {
        if (TheDriver().CloseBoxHasFocus(*form)) return "close box";
        return FocusAmong({{"quit", quit}, {"ok", ok}, {"retry", retry}, {"disabled", disabled}, {"hidden", hidden},
                           {"flat", flat}});
    }
    TForm* form = nullptr;
    TBitBtn *quit = nullptr, *ok = nullptr, *disabled = nullptr, *hidden = nullptr, *retry = nullptr;
    TSpeedButton* flat = nullptr;
};

TEST_F(TabOrder, AShownWindowIsActiveWithTheFocusOnItsFirstTabStop) {
    Show(form);
    EXPECT_TRUE(TheDriver().IsActive(*form));
    EXPECT_EQ(Focus(), "quit");
}

TEST_F(TabOrder, TabVisitsTheTabStopsInOrderAndShiftTabGoesBack) {
    Show(form);
    std::vector<std::string> visited{Focus()};
    for (int i = 0; i < 3; ++i) {
        Press(VK_TAB);
        visited.push_back(Focus());
    }
    for (int i = 0; i < 3; ++i) {
        Press(VK_TAB, kShift);
        visited.push_back(Focus());
    }
    // Where the platform's close box takes the focus, it is the last stop, after the controls.
    if (TheDriver().CloseBoxTakesFocus())
        EXPECT_EQ(visited, (std::vector<std::string>{"quit", "ok", "retry", "close box", "retry", "ok", "quit"}));
    else
        EXPECT_EQ(visited, (std::vector<std::string>{"quit", "ok", "retry", "quit", "retry", "ok", "quit"}));
}

// A window shown again gets back the control that last had its focus, while that still takes it; else its
// first tab stop.
TEST_F(TabOrder, AWindowShownAgainGetsBackItsLastFocus) {
    Show(form);
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(Focus(), "retry");
    form->Hide();
    TheDriver().Settle();
    Show(form);
    EXPECT_TRUE(TheDriver().IsActive(*form));
    EXPECT_EQ(Focus(), "retry");
    form->Hide();
    retry->Enabled = false;
    TheDriver().Settle();
    Show(form);
    EXPECT_EQ(Focus(), "quit");
}

// A click on the window's own area leaves the focus where it was, so the next Tab goes on from there.
TEST_F(TabOrder, AClickOnTheEmptyWindowAreaKeepsTheFocus) {
    Show(form);
    Press(VK_TAB);
    ASSERT_EQ(Focus(), "ok");
    TheDriver().ClickWindow(*form, 200, 170);
    TheDriver().Settle();
    EXPECT_EQ(Focus(), "ok");
    Press(VK_TAB);
    EXPECT_EQ(Focus(), "retry");
}

TEST_F(TabOrder, AClickOnAButtonPressesItAndGivesItTheFocus) {
    Show(form);
    Click(*retry);
    EXPECT_EQ(clicks, std::vector<std::string>{"やり直す"});
    EXPECT_EQ(Focus(), "retry");
}

// Enter and Space press the focused button, once each; the flat button is pressed by the mouse alone.
TEST_F(TabOrder, EnterAndSpacePressTheFocusedButton) {
    Show(form);
    Press(VK_TAB);
    Press(VK_RETURN);
    Press(VK_SPACE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"決める", "決める"}));
    EXPECT_EQ(Focus(), "ok");
}

// ---- Access keys --------------------------------------------------------------------------------------

TEST_F(Layer, AnAccessKeyWithAltPressesItsButtonAndADoubledMarkIsPlain) {
    TForm* form = Window("Access");
    TBitBtn* decide = Button(form, "決める(&K)", 10, 10, 0);
    Button(form, "A&&B", 90, 10, 1);
    TBitBtn* off = Button(form, "消す(&E)", 170, 10, 2);
    off->Enabled = false;
    Show(form);
    Press('K', kAlt);
    EXPECT_EQ(clicks, std::vector<std::string>{"決める(&K)"});
    EXPECT_TRUE(TheDriver().HasFocus(*decide));
    clicks.clear();
    Press('B', kAlt);
    Press('E', kAlt);
    EXPECT_TRUE(clicks.empty()) << "a doubled & marked no key, a disabled button took its own";
}

// ---- Disabled controls --------------------------------------------------------------------------------

// A disabled control takes no click and no key, whatever kind it is.
TEST_F(Layer, ADisabledControlIgnoresClicksAndKeys) {
    TForm* form = Window("Disabled");
    TBitBtn* button = Button(form, "決める", 10, 10, 0);
    auto* flat = new TSpeedButton(form);
    flat->Parent = form;
    flat->SetBounds(90, 10, 25, 25);
    flat->OnClick = [this](TObject*) { clicks.push_back("flat"); };
    auto* box = new TGroupBox(form);
    box->Parent = form;
    box->SetBounds(10, 50, 160, 80);
    box->TabOrder = 1;
    TRadioButton* one = Radio(box, "一", 16, 0);
    TRadioButton* two = Radio(box, "二", 40, 1);
    TBitBtn* other = Button(form, "他", 200, 10, 2);
    one->Checked = true;
    clicks.clear();
    button->Enabled = false;
    flat->Enabled = false;
    two->Enabled = false;
    Show(form);
    Click(*button);
    Click(*flat);
    Click(*two);
    EXPECT_TRUE(clicks.empty()) << "a disabled control ran its click: " << clicks.front();
    EXPECT_TRUE(bool(one->Checked));
    EXPECT_FALSE(bool(two->Checked));
    EXPECT_FALSE(TheDriver().HasFocus(*button));
    EXPECT_FALSE(TheDriver().HasFocus(*two));
    // The arrows pass over the disabled radio button: with two of them there is nowhere to go.
    EXPECT_TRUE(TheDriver().HasFocus(*one));
    Press(VK_DOWN);
    EXPECT_TRUE(bool(one->Checked));
    EXPECT_TRUE(clicks.empty());
    // Enabled again, each takes its click.
    button->Enabled = true;
    flat->Enabled = true;
    two->Enabled = true;
    TheDriver().Settle();
    Click(*button);
    Click(*flat);
    Click(*two);
    EXPECT_EQ(clicks, (std::vector<std::string>{"決める", "flat", "二"}));
    EXPECT_TRUE(bool(two->Checked));
    (void)other;
}

// ---- Radio groups -------------------------------------------------------------------------------------

class RadioGroup : public Layer {
  protected:
    void SetUp() override {
        form = Window("Levels");
        before = Button(form, "前", 10, 10, 0);
        auto* box = new TGroupBox(form);
        box->Parent = form;
        box->SetBounds(10, 45, 160, 100);
        box->TabOrder = 1;
        for (int i = 0; i < 3; ++i)
            radios.push_back(Radio(box, names[i], 16 + 24 * i, i));
        after = Button(form, "後", 200, 10, 2);
    }
    std::string Checked() const {
        std::string s;
        for (auto* r : radios) s += bool(r->Checked) ? '1' : '0';
        return s;
    }
    std::string Focus() const {
        if (TheDriver().CloseBoxHasFocus(*form)) return "close box";
        return FocusAmong({{"before", before}, {"一", radios[0]}, {"二", radios[1]}, {"三", radios[2]},
                           {"after", after}});
    }
    const char* names[3] = {"一", "二", "三"};
    TForm* form = nullptr;
    TBitBtn *before = nullptr, *after = nullptr;
    std::vector<TRadioButton*> radios;
};

TEST_F(RadioGroup, TabStopsOnlyAtTheCheckedButton) {
    radios[1]->Checked = true;
    Show(form);
    std::vector<std::string> visited{Focus()};
    for (int i = 0; i < 3; ++i) {
        Press(VK_TAB);
        visited.push_back(Focus());
    }
    const char* last = TheDriver().CloseBoxTakesFocus() ? "close box" : "before";
    EXPECT_EQ(visited, (std::vector<std::string>{"before", "二", "after", last}));
}

TEST_F(RadioGroup, TabStopsAtTheFirstButtonWhileNoneIsChecked) {
    Show(form);
    Press(VK_TAB);
    EXPECT_EQ(Focus(), "一");
    EXPECT_EQ(Checked(), "000") << "the focus alone checks nothing";
}

// The arrows move the check and the focus through the group, round from the end, passing over a disabled
// button; each change runs OnClick once.
TEST_F(RadioGroup, TheArrowsMoveTheCheckAndTheFocus) {
    radios[0]->Checked = true;
    radios[1]->Enabled = false;
    Show(form);
    Press(VK_TAB);
    ASSERT_EQ(Focus(), "一");
    clicks.clear();
    std::vector<std::string> seen;
    for (Word key : {VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT}) {
        Press(key);
        seen.push_back(Checked() + " " + Focus());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"001 三", "100 一", "001 三", "100 一", "001 三"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"三", "一", "三", "一", "三"}));
}

TEST_F(RadioGroup, AClickChecksTheButtonAndClickingTheCheckedOneRunsNothing) {
    Show(form);
    Click(*radios[2]);
    Click(*radios[2]);
    EXPECT_EQ(Checked(), "001");
    EXPECT_EQ(clicks, std::vector<std::string>{"三"});
    EXPECT_EQ(Focus(), "三");
}

// ---- The modal rule -----------------------------------------------------------------------------------

// While a modal window waits, the other windows take no click and no key; closed, it gives its result and
// the others take input again.
TEST_F(Layer, WhileAModalWindowWaitsTheOtherWindowsTakeNoInput) {
    TForm* owner = Window("Owner");
    TBitBtn* behind = Button(owner, "後ろ", 10, 10, 0);
    TForm* dialog = Window("Dialog", 200, 100);
    // Beside the window behind, so that a click on that one lands on it.
    dialog->Left = 400;
    TBitBtn* close = Button(dialog, "閉じる", 10, 10, 0);
    close->OnClick = [dialog](TObject*) {
        dialog->ModalResult = mrOk;
        dialog->Close();
    };
    Show(owner);
    bool stepped = false;
    During([&] {
        stepped = true;
        EXPECT_TRUE(TheDriver().IsActive(*dialog));
        EXPECT_FALSE(TheDriver().TakesInput(*owner));
        EXPECT_TRUE(TheDriver().TakesInput(*dialog));
        TheDriver().ClickControl(*behind);
        TheDriver().ClickWindow(*owner, 200, 150);
        TheDriver().Settle();
        EXPECT_TRUE(clicks.empty()) << "the window behind took a click";
        EXPECT_TRUE(TheDriver().IsActive(*dialog)) << "a click behind the modal window activated another";
        EXPECT_TRUE(TheDriver().HasFocus(*close));
        TheDriver().PressKey(VK_RETURN, kNone);
        Closed(dialog);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    TheDriver().Settle();
    EXPECT_TRUE(stepped);
    EXPECT_TRUE(TheDriver().TakesInput(*owner));
    Click(*behind);
    EXPECT_EQ(clicks, std::vector<std::string>{"後ろ"});
}

// A message box is modal too: no window takes input while it waits, and the main window's shortcuts do
// nothing.
TEST_F(Layer, WhileABoxWaitsNoWindowTakesInput) {
    TForm* form = Window("Behind");
    TBitBtn* behind = Button(form, "後ろ", 10, 10, 0);
    Show(form);
    bool stepped = false;
    During([&] {
        stepped = true;
        EXPECT_TRUE(TheDriver().Box().has_value());
        EXPECT_FALSE(TheDriver().TakesInput(*form));
        TheDriver().ClickControl(*behind);
        TheDriver().Settle();
        EXPECT_TRUE(clicks.empty());
        TheDriver().PressKey(VK_RETURN, kNone);
        NoBoxLeftOpen();
    });
    ShowMessage("メッセージ");
    TheDriver().Settle();
    EXPECT_TRUE(stepped);
    EXPECT_FALSE(TheDriver().Box().has_value());
    EXPECT_TRUE(TheDriver().TakesInput(*form));
}

// ---- The message box ----------------------------------------------------------------------------------

struct BoxKeys {
    const char* label;
    std::vector<std::pair<Word, TShiftStates>> keys;
    int result;
};

// Enter, Space, Escape and the close box answer with the focused or the first button; Tab and the arrows
// move the focus along the buttons, round from the end; an access key chooses its button, alone or with Alt,
// never with Ctrl.
TEST_F(Layer, TheBoxsKeysChooseItsButtons) {
    const BoxKeys cases[] = {
        {"Enter", {{VK_RETURN, kNone}}, mrYes},
        {"Escape", {{VK_ESCAPE, kNone}}, mrYes},
        {"Space", {{VK_SPACE, kNone}}, mrYes},
        {"Tab Enter", {{VK_TAB, kNone}, {VK_RETURN, kNone}}, mrNo},
        {"Tab Tab Enter", {{VK_TAB, kNone}, {VK_TAB, kNone}, {VK_RETURN, kNone}}, mrYes},
        // Back from the first button: the last one, or the close box where it takes the focus, which answers
        // as Escape does.
        {"Shift+Tab Enter", {{VK_TAB, kShift}, {VK_RETURN, kNone}}, TheDriver().CloseBoxTakesFocus() ? mrYes : mrNo},
        {"Right Space", {{VK_RIGHT, kNone}, {VK_SPACE, kNone}}, mrNo},
        {"Right Left Enter", {{VK_RIGHT, kNone}, {VK_LEFT, kNone}, {VK_RETURN, kNone}}, mrYes},
        {"Down Enter", {{VK_DOWN, kNone}, {VK_RETURN, kNone}}, mrNo},
        {"N", {{'N', kNone}}, mrNo},
        {"Alt+N", {{'N', kAlt}}, mrNo},
        {"Ctrl+N Enter", {{'N', kCtrl}, {VK_RETURN, kNone}}, mrYes},
    };
    for (const BoxKeys& c : cases) {
        SCOPED_TRACE(c.label);
        During([&c] {
            for (const auto& [key, shift] : c.keys) {
                TheDriver().PressKey(key, shift);
                TheDriver().Settle();
            }
            NoBoxLeftOpen();
        });
        EXPECT_EQ(MessageDlg("よろしいですか？", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), c.result);
        TheDriver().Settle();
    }
}

TEST_F(Layer, TheBoxsButtonsAnswerAClick) {
    During([] {
        TheDriver().ClickBoxButton(1);
        NoBoxLeftOpen();
    });
    EXPECT_EQ(MessageDlg("よろしいですか？", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), mrNo);
}

// One row of buttons of one size, the classic gap between them, centred under the text; the focus on the
// first, which is the default.
TEST_F(Layer, TheBoxLaysItsButtonsOutInOneCentredRow) {
    std::optional<conformance::ShownBox> shown;
    During([&shown] {
        shown = TheDriver().Box();
        TheDriver().PressKey(VK_ESCAPE, kNone);
        NoBoxLeftOpen();
    });
    MessageDlg("よろしいですか？", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->caption, "確認");
    EXPECT_EQ(shown->text, "よろしいですか？");
    ASSERT_EQ(shown->buttons.size(), 2u);
    EXPECT_EQ(shown->buttons[0].caption, "はい(&Y)");
    EXPECT_EQ(shown->buttons[1].caption, "いいえ(&N)");
    EXPECT_EQ(shown->focused, 0);
    const TRect a = shown->buttons[0].bounds, b = shown->buttons[1].bounds;
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_EQ(a.Height(), b.Height());
    EXPECT_GE(a.Width(), 75);
    EXPECT_GE(a.Height(), 23);
    EXPECT_EQ(b.Left - a.Right, kBoxButtonGap) << "the gap between the buttons";
}

// ---- Menus --------------------------------------------------------------------------------------------

class Menu : public Layer {
  protected:
    void SetUp() override {
        form = Window("Menu");
        decide = Button(form, "決める", 10, 10, 0);
        menu = new TMainMenu(form);
        auto* file = Item(menu->Items, "ファイル(&F)");
        Item(file, "もう一回(&N)");
        Item(file, "-");
        Item(file, "終了(&X)", ShortCut('X', ssCtrl));
        auto* settings = Item(menu->Items, "設定(&S)");
        Item(settings, "レベル設定(&L)", ShortCut('L', ssCtrl));
        form->Menu = menu;
    }
    TMenuItem* Item(TMenuItem* parent, const char* caption, TShortCut shortcut = {}) {
        auto* item = new TMenuItem(menu);
        item->Caption = caption;
        item->ShortCut = shortcut;
        item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        parent->Add(item);
        return item;
    }
    TForm* form = nullptr;
    TBitBtn* decide = nullptr;
    TMainMenu* menu = nullptr;
};

TEST_F(Menu, AShortcutRunsItsItemOnce) {
    Show(form);
    Press('L', kCtrl);
    Press('X', kCtrl);
    Press('L', kNone);
    Press('L', kAlt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"レベル設定(&L)", "終了(&X)"}));
}

// Alt with the access key opens the bar's menu; the item's access key then chooses it. Escape closes the
// menu and then leaves the bar.
TEST_F(Menu, AccessKeysOpenTheMenuAndChooseTheItem) {
    Show(form);
    Press('S', kAlt);
    Press('L');
    Press('F', kAlt);
    Press('N');
    Press('F', kAlt);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_TRUE(TheDriver().IsActive(*form));
    EXPECT_TRUE(TheDriver().HasFocus(*decide)) << "the focus came back from the menu";
    Press(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"レベル設定(&L)", "もう一回(&N)", "決める"}))
        << "after Escape the focused button takes Enter, not the menu";
}

// While a modal window waits, the menu's shortcuts do nothing.
TEST_F(Menu, AModalWindowKeepsTheShortcutsAway) {
    Show(form);
    TForm* dialog = Window("Dialog", 200, 100);
    Button(dialog, "閉じる", 10, 10, 0)->OnClick = [dialog](TObject*) { dialog->Close(); };
    During([dialog] {
        TheDriver().PressKey('L', kCtrl);
        TheDriver().Settle();
        TheDriver().PressKey(VK_RETURN, kNone);
        Closed(dialog);
    });
    dialog->ShowModal();
    TheDriver().Settle();
    EXPECT_TRUE(clicks.empty()) << "ran " << clicks.front();
}

// ---- What the shared classes draw ----------------------------------------------------------------------

// The faces of panels and bevels and an image's empty area are drawn by the shared classes, so every front
// end shows the same pixels. A probe reads logical pixel (x, y) of a control at its first device pixel.
class Faces : public Layer {
  protected:
    struct Probe {
        int x, y;
        TColor colour;
    };
    static void ExpectPixels(const TControl& control, const std::vector<Probe>& probes, const std::string& what) {
        const int s = detail::PixelScale();
        for (const Probe& p : probes) {
            const std::optional<std::uint32_t> shown = TheDriver().PixelAt(control, p.x * s, p.y * s);
            ASSERT_TRUE(shown) << what << ": nothing shown";
            EXPECT_EQ(*shown, p.colour.rgb) << what << " at " << p.x << "," << p.y << " (scale " << s << ")";
        }
    }
    TPanel* Panel(TWinControl* parent, int left, int top, int width, int height, TColor colour) {
        auto* panel = new TPanel(parent);
        panel->Parent = parent;
        panel->SetBounds(left, top, width, height);
        panel->Color = colour;
        return panel;
    }
    // A panel of the colour without edges over the window's client area: the colour beneath its controls.
    TPanel* Plain(TForm* form, TColor colour) {
        TPanel* panel = Panel(form, 0, 0, 120, 80, colour);
        panel->BevelOuter = bvNone;
        return panel;
    }
    template <class Control> static Control* On(TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new Control(parent);
        control->Parent = parent;
        control->SetBounds(left, top, width, height);
        return control;
    }
};

// Each ring of a bevel: raised, light above and left, dark below and right (which take the corners), lowered
// the other way round; an inner bevel inside the outer one; the panel's colour within.
TEST_F(Faces, APanelsBevelsAreDrawnInTheButtonColours) {
    struct Case {
        TBevelCut outer, inner;
        int width;
    };
    const Case cases[] = {{bvRaised, bvNone, 1}, {bvRaised, bvNone, 2},  {bvLowered, bvNone, 1},
                          {bvLowered, bvNone, 2}, {bvRaised, bvRaised, 2}, {bvLowered, bvLowered, 2}};
    constexpr int w = 60, h = 40;
    TForm* form = Window("Panels");
    Show(form);
    for (const Case& c : cases) {
        TPanel* panel = Panel(form, 10, 10, w, h, clAqua);
        panel->BevelOuter = c.outer;
        panel->BevelInner = c.inner;
        panel->BevelWidth = c.width;
        TheDriver().Settle();
        std::vector<Probe> probes{{w / 2, h / 2, clAqua}};
        const int rings = (c.inner == bvNone ? 1 : 2) * c.width;
        probes.push_back({rings, h / 2, clAqua});
        for (int i = 0; i < rings; ++i) {
            const bool raised = (i < c.width ? c.outer : c.inner) == bvRaised;
            const TColor light = raised ? clBtnHighlight : clBtnShadow, dark = raised ? clBtnShadow : clBtnHighlight;
            probes.insert(probes.end(), {{i, h / 2, light}, {w / 2, i, light}, {w - 1 - i, h / 2, dark},
                                         {w / 2, h - 1 - i, dark}, {w - 1 - i, i, dark}, {i, h - 1 - i, dark}});
        }
        ExpectPixels(*panel, probes,
                     "outer " + std::to_string(int(c.outer)) + " inner " + std::to_string(int(c.inner)) + " width " +
                         std::to_string(c.width));
        delete panel;
    }
}

// A bevel control's one-pixel frame, the top and left taking the corners; within it the colour beneath.
TEST_F(Faces, ABevelFramesInTheButtonColoursOverTheColourBeneath) {
    TForm* form = Window("Bevels");
    TPanel* beneath = Plain(form, clAqua);
    auto* bevel = On<TBevel>(beneath, 10, 10, 40, 20);
    Show(form);
    for (const TBevelStyle style : {bsLowered, bsRaised}) {
        bevel->Style = style;
        TheDriver().Settle();
        const TColor light = style == bsLowered ? clBtnShadow : clBtnHighlight;
        const TColor dark = style == bsLowered ? clBtnHighlight : clBtnShadow;
        ExpectPixels(*bevel,
                     {{0, 0, light}, {20, 0, light}, {39, 0, light}, {0, 10, light}, {0, 19, light}, {20, 19, dark},
                      {39, 19, dark}, {39, 10, dark}, {1, 1, clAqua}, {20, 10, clAqua}, {38, 18, clAqua}},
                     style == bsLowered ? "lowered" : "raised");
    }
    beneath->Color = clYellow;
    TheDriver().Settle();
    ExpectPixels(*bevel, {{20, 10, clYellow}, {0, 0, clBtnHighlight}}, "on yellow");
}

// Where an image's picture leaves it uncovered (a smaller picture, as the splash's; none drawn yet, as the
// history's when IMAGE.BMP is missing), the colour of the panel beneath shows, never black, and follows it.
TEST_F(Faces, AnImageShowsTheColourBeneathWherePictureLeavesIt) {
    TForm* form = Window("Images");
    TPanel* panel = Plain(form, clWhite);
    auto* smaller = On<TImage>(panel, 10, 10, 40, 40);
    smaller->Picture->Width = 20;
    smaller->Picture->Height = 20;
    smaller->Picture->Canvas->Brush->Color = clBlue;
    smaller->Picture->Canvas->FillRect(TRect{0, 0, 20, 20});
    auto* undrawn = On<TImage>(panel, 60, 10, 40, 40);
    Show(form);
    for (const TColor colour : {clWhite, clYellow, clBtnFace}) {
        panel->Color = colour;
        TheDriver().Settle();
        ExpectPixels(*smaller, {{5, 5, clBlue}, {19, 19, clBlue}, {30, 5, colour}, {30, 30, colour}, {5, 30, colour}},
                     "a smaller picture");
        ExpectPixels(*undrawn, {{0, 0, colour}, {20, 20, colour}, {39, 39, colour}}, "nothing drawn");
    }
}

// ---- Accessibility ------------------------------------------------------------------------------------

TEST_F(Layer, AccessibleTextsReachThePlatform) {
    TForm* form = Window("Access");
    form->AccessibleName = "盤面";
    TBitBtn* button = Button(form, "決める", 10, 10, 0);
    button->AccessibleName = "判定する";
    button->AccessibleDescription = "四つのチップを判定します";
    auto* image = new TImage(form);
    image->Parent = form;
    image->SetBounds(100, 10, 64, 64);
    image->AccessibleName = "履歴";
    Show(form);
    EXPECT_EQ(TheDriver().AccessibleName(*button), "判定する");
    EXPECT_EQ(TheDriver().AccessibleDescription(*button), "四つのチップを判定します");
    EXPECT_EQ(TheDriver().AccessibleName(*image), "履歴");
    EXPECT_EQ(TheDriver().AccessibleName(*form), "盤面");
    button->AccessibleName = "";
    TheDriver().Settle();
    EXPECT_EQ(TheDriver().AccessibleName(*button), "決める") << "an empty name leaves the caption";
}

// An announcement reaches assistive technology and changes neither the focus nor what takes input.
TEST_F(Layer, AnAnnouncementIsSpokenAndChangesNothingElse) {
    TForm* form = Window("Announce");
    TBitBtn* button = Button(form, "決める", 10, 10, 0);
    auto* image = new TImage(form);
    image->Parent = form;
    image->SetBounds(100, 10, 64, 64);
    Show(form);
    image->Announce("1 行目: 黒 2 白 1");
    TheDriver().Settle();
    EXPECT_EQ(TheDriver().LastAnnouncement(*form), "1 行目: 黒 2 白 1");
    image->Announce("2 行目: 黒 4");
    TheDriver().Settle();
    EXPECT_EQ(TheDriver().LastAnnouncement(*form), "2 行目: 黒 4");
    EXPECT_TRUE(TheDriver().HasFocus(*button));
    EXPECT_TRUE(TheDriver().IsActive(*form));
}

} // namespace
