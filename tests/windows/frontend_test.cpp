// Tests of the Windows front end with the real game on real windows (under Wine on an X display): the keys
// a keyboard player uses, the tab order, the message box and its keys, the modal rule.
#include "Sel_Level.h"
#include "Seams.h"
#include "Win.h"
#include "main.h"
#include "Platform.h"
#include "fonts.h"
#include "hooks.h"
#include "winfrontend.h"
#include "game_main.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

// Handles what is queued, the front end's keys included, for a while.
void Pump(int ms = 150) {
    const ULONGLONG end = GetTickCount64() + ULONGLONG(ms);
    MSG msg;
    while (GetTickCount64() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (win32::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

// Handles what is queued until the queue stays empty for a few rounds (what a key leads to is queued
// behind it: its characters, a focus change, a window shown), for at most a second.
void Drain() {
    const ULONGLONG end = GetTickCount64() + 1000;
    MSG msg;
    for (int idle = 0; idle < 4 && GetTickCount64() < end;) {
        bool handled = false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            handled = true;
            if (win32::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        idle = handled || GetQueueStatus(QS_ALLINPUT) != 0 ? 0 : idle + 1;
        Sleep(5);
    }
}

// Presses the keys, with Ctrl held for those flagged, as the keyboard sends them.
void Press(std::initializer_list<WORD> keys, bool ctrl = false) {
    std::vector<INPUT> in;
    const auto add = [&](WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (ctrl) add(0x11, false);
    for (WORD k : keys) add(k, false), add(k, true);
    if (ctrl) add(0x11, true);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
    Drain();
}

HWND Hwnd(const TControl* c) { return win32::HwndOf(c); }

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        Form1->Show();
        SetForegroundWindow(win32::HwndOf(Form1));
        Pump(300);
    }
    seams::MessageRecorder boxes_;
};

// Only the four buttons with glyphs take the focus, quit first since its panel comes first.
TEST_F(Keyboard, TabVisitsTheFourButtonsWithGlyphsInOrder) {
    SetFocus(Hwnd(Form1->BitBtn4));
    std::vector<HWND> visited{GetFocus()};
    for (int n = 0; n < 4; ++n) {
        Press({0x09});
        visited.push_back(GetFocus());
    }
    const std::vector<HWND> expected{Hwnd(Form1->BitBtn4), Hwnd(Form1->BitBtn1), Hwnd(Form1->BitBtn2),
                                     Hwnd(Form1->BitBtn3), Hwnd(Form1->BitBtn4)};
    EXPECT_EQ(visited, expected);
}

// Enter and Space press the focused button (決める refuses an empty guess with its box); the digits place
// chips whichever button has the focus, Backspace steps back.
TEST_F(Keyboard, EnterSpaceAndDigitsDoWhatTheKeyboardPlayerExpects) {
    Form1->BitBtn2->Click(); // やり直す: an empty guess
    boxes_.Clear();
    SetFocus(Hwnd(Form1->BitBtn1));
    for (const WORD key : {WORD(0x0D), WORD(0x20)}) {
        SCOPED_TRACE(key);
        boxes_.Clear();
        Press({key});
        ASSERT_EQ(boxes_.Records().size(), 1u);
        EXPECT_EQ(boxes_.Records()[0].text, "チップを４つ選択して下さい。");
    }
    SetFocus(Hwnd(Form1->BitBtn4));
    boxes_.Clear();
    Press({'1', '2', VK_NUMPAD0 + 3});
    EXPECT_EQ(Form1->GuessSlots[0], 0);
    EXPECT_EQ(Form1->GuessSlots[1], 1);
    EXPECT_EQ(Form1->GuessSlots[2], 2);
    EXPECT_EQ(GetFocus(), Hwnd(Form1->BitBtn4)) << "a digit moved the focus";
    EXPECT_TRUE(boxes_.Records().empty()) << "a digit opened a box";
    // Backspace moves the cursor back, as the left arrow does: the next chip replaces the third.
    Press({0x08, '4'});
    EXPECT_EQ(Form1->GuessSlots[2], 3);
    Form1->BitBtn2->Click();
}

// Ctrl+L opens the level window from the main window; there the arrows move the check among the levels,
// and Ctrl+L works from the level window as well (it is the main window's menu).
TEST_F(Keyboard, TheLevelWindowByItsShortcutAndItsArrows) {
    Press({'L'}, true);
    ASSERT_TRUE(IsWindowVisible(win32::HwndOf(LevelSelect)));
    Pump(300);
    TRadioButton* levels[] = {LevelSelect->RadioButton1, LevelSelect->RadioButton2, LevelSelect->RadioButton3};
    ASSERT_TRUE(levels[1]->Checked) << "every run starts at four colours";
    EXPECT_EQ(GetFocus(), Hwnd(levels[1])) << "the focus is on the checked level";
    Press({0x28});
    EXPECT_TRUE(levels[2]->Checked);
    EXPECT_FALSE(levels[1]->Checked);
    EXPECT_EQ(GetFocus(), Hwnd(levels[2]));
    Press({0x26});
    EXPECT_TRUE(levels[1]->Checked);
    LevelSelect->Close();
    Pump();
    EXPECT_FALSE(IsWindowVisible(win32::HwndOf(LevelSelect)));
}

// While a modal window is open, the main window takes no input and its menu's shortcuts do nothing.
TEST_F(Keyboard, AModalWindowKeepsTheMenusShortcutsAway) {
    bool checked = false;
    UINT_PTR timer = 0;
    static std::function<void()> step;
    step = [&] {
        KillTimer(nullptr, timer);
        EXPECT_FALSE(IsWindowEnabled(win32::HwndOf(Form1)));
        Press({'L'}, true);
        EXPECT_FALSE(IsWindowVisible(win32::HwndOf(LevelSelect)));
        checked = true;
        Form2->Close();
    };
    timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) { step(); });
    Form2->ShowModal();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(IsWindowEnabled(win32::HwndOf(Form1)));
}

struct BoxCase {
    const char* label;
    std::vector<WORD> keys;
    int chosen;
};

// The box answers with the first button for Enter, Escape and its close box, with the focused one after
// Tab or an arrow, and with the button whose access key is pressed.
TEST(Box, ItsKeysChooseItsButtons) {
    const BoxCase cases[] = {{"Enter", {0x0D}, 0},        {"Escape", {0x1B}, 0}, {"Tab Enter", {0x09, 0x0D}, 1},
                             {"Right Space", {0x27, 0x20}, 1}, {"access key", {'N'}, 1}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        static const BoxCase* current;
        current = &c;
        const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            for (WORD k : current->keys) Press({k});
        });
        const int chosen = detail::ShowBox(TBoxKind::Confirmation, "確認", "よろしいですか？",
                                           {"はい(&Y)", "いいえ(&N)"}, {100, 101});
        KillTimer(nullptr, timer);
        EXPECT_EQ(chosen, 100 + c.chosen);
    }
}

// The caption stands whole in the box's title bar, and the text on one line until it would pass 3/4 of
// the screen's width.
TEST(Box, TheCaptionIsWholeAndTheTextOneLineUpToMostOfTheScreen) {
    static RECT shortBox{}, longBox{}, captionBox{};
    static RECT* into;
    const auto measure = [](RECT* r, const String& caption, const String& text) {
        into = r;
        SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            GetWindowRect(GetForegroundWindow(), into);
            Press({0x0D});
        });
        detail::ShowBox(TBoxKind::Plain, caption, text, {"OK"}, {mrOk});
    };
    const String sentence = "あいうえおかきくけこさしすせそたちつてとなにぬねの。";
    String longText;
    for (int i = 0; i < 8; ++i) longText += sentence;
    measure(&shortBox, "A", sentence);
    measure(&longBox, "A", longText);
    measure(&captionBox, "とても長い表題のある箱でも表題はすべて見えるはずです", "短い");
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_LT(shortBox.right - shortBox.left, screen / 2);
    EXPECT_GT(longBox.right - longBox.left, screen / 2);
    EXPECT_LE(longBox.right - longBox.left, screen * 3 / 4 + 60);
    // A caption of 26 wide characters at the caption font's size, plus the title bar's room.
    EXPECT_GT(captionBox.right - captionBox.left, 26 * 12);
}

// A face the system lacks gives the shipped IPA P Gothic (beside the program), in the Shift-JIS charset.
TEST(Fonts, AMissingJapaneseFaceFallsBackToTheShippedOne) {
    EXPECT_EQ(win32::JapaneseFace(L"ＨＣ書体"), win32::kFallbackFace);
    EXPECT_EQ(win32::JapaneseFace(L"ＭＳ Ｐゴシック"), L"ＭＳ Ｐゴシック") << "the prefix stands it for IPA P Gothic";
    TFont font;
    font.Name = "ＨＣ書体";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, win32::FontOf(font));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    EXPECT_EQ(GetTextCharset(dc), 128);
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_NE(std::wstring(face), L"ＨＣ書体");
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    return RunTestsWithTheGame(argc, argv, [] { seams::SetSeedSource([] { return 1234u; }); });
}
