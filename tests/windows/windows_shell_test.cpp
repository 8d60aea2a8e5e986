// What Windows itself reads of the game, with the real game on real windows (under Wine): the windows the
// taskbar shows, what assistive technology reads through MSAA, and a screen of another density.
#include "AboutBox.h"
#include "Sel_Level.h"
#include "Spoken.h"
#include "Win.h"
#include "main.h"
#include "access.h"
#include "winfrontend.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <functional>
#include <set>

using namespace vcl;

namespace {

// Handles the program's events until `done`, for at most two seconds.
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 2000;
    MSG msg;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (win32::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

std::wstring TitleOf(HWND h) {
    wchar_t title[256] = {};
    GetWindowTextW(h, title, 256);
    return title;
}

// The windows of this process that the taskbar gives a button: shown, and unowned and no tool window, or
// marked as an application window.
std::vector<HWND> TaskbarButtons() {
    std::vector<HWND> buttons;
    EnumWindows([](HWND h, LPARAM p) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        const LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
        if (pid == GetCurrentProcessId() && IsWindowVisible(h) &&
            ((ex & WS_EX_APPWINDOW) || (!GetWindow(h, GW_OWNER) && !(ex & WS_EX_TOOLWINDOW))))
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
    }, LPARAM(&buttons));
    return buttons;
}

// Runs `check` once the window that `open` shows modally is up, then closes it with `close`.
void WhileModal(const std::function<void()>& open, const std::function<bool()>& up, const std::function<void()>& check,
                const std::function<void()>& close) {
    static std::function<void()> step;
    static UINT_PTR timer = 0;
    bool checked = false;
    step = [&] {
        if (!up()) return;
        KillTimer(nullptr, timer);
        check();
        checked = true;
        close();
    };
    timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { step(); });
    open();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(checked) << "the window never came up";
}

// The message box in front: the layer's box, captioned with the application's title.
HWND ShownBox() {
    HWND front = GetForegroundWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(front, &pid);
    return pid == GetCurrentProcessId() && front != win32::ApplicationWindow() && IsWindowVisible(front) &&
                   TitleOf(front) == L"ＨｕｅＣｒａｃｋｅｒ"
               ? front
               : nullptr;
}

void ExpectOneButtonTitledWithTheApplication(const char* with) {
    SCOPED_TRACE(with);
    const std::vector<HWND> buttons = TaskbarButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(TitleOf(buttons[0]), L"ＨｕｅＣｒａｃｋｅｒ");
    EXPECT_EQ(buttons[0], win32::ApplicationWindow());
    EXPECT_EQ(GetClassLongPtrW(buttons[0], GCLP_HICON), GetClassLongPtrW(win32::HwndOf(Form1), GCLP_HICON))
        << "the button shows another icon than the windows";
    // Every form shown is the application window's.
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(LevelSelect), static_cast<TForm*>(Form2)})
        EXPECT_EQ(GetWindow(win32::HwndOf(form), GW_OWNER), buttons[0]);
}

TEST(Taskbar, OneButtonTitledWithTheApplicationWhateverIsOpen) {
    Form1->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(win32::HwndOf(Form1)); }));
    ExpectOneButtonTitledWithTheApplication("the main window");

    Form2->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(win32::HwndOf(Form2)); }));
    ExpectOneButtonTitledWithTheApplication("GOOD!");
    Form2->Hide();

    LevelSelect->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(win32::HwndOf(LevelSelect)); }));
    ExpectOneButtonTitledWithTheApplication("the level window");
    EXPECT_NE(GetWindow(win32::HwndOf(LevelSelect), GW_OWNER), win32::HwndOf(Form1));
    LevelSelect->Close();

    WhileModal([] { Form1->V1Click(nullptr); }, [] { return Form3 && IsWindowVisible(win32::HwndOf(Form3)); },
               [] {
                   ExpectOneButtonTitledWithTheApplication("the About box");
                   EXPECT_EQ(GetWindow(win32::HwndOf(Form3), GW_OWNER), win32::ApplicationWindow());
               },
               [] { Form3->Close(); });

    WhileModal([] { ShowMessage("チップを４つ選択して下さい。"); }, [] { return ShownBox() != nullptr; },
               [] { ExpectOneButtonTitledWithTheApplication("a message box"); },
               [] { PostMessageW(ShownBox(), WM_CLOSE, 0, 0); });
}

// ---- MSAA -----------------------------------------------------------------------------------------------

struct Read {
    std::wstring name, description;
    LONG role = 0, state = 0;
};

// What MSAA gives for the window's client area, asked as a screen reader asks.
Read ReadThroughMsaa(HWND hwnd) {
    Read read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return read;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK && text) read.name = text;
    SysFreeString(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK && text) read.description = text;
    SysFreeString(text);
    VARIANT v{};
    if (object->get_accRole(self, &v) == S_OK && v.vt == VT_I4) read.role = v.lVal;
    if (object->get_accState(self, &v) == S_OK && v.vt == VT_I4) read.state = v.lVal;
    object->Release();
    return read;
}

std::wstring W(const std::string& s) { return win32::Wide(s); }

TEST(Msaa, TheButtonsHaveNamesOfTheirOwnAndTheHistoryIsInWords) {
    Form1->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(win32::HwndOf(Form1)); }));
    TSpeedButton* colours[] = {Form1->SpeedButton3, Form1->SpeedButton4, Form1->SpeedButton5, Form1->SpeedButton6,
                               Form1->SpeedButton7, Form1->SpeedButton8, Form1->SpeedButton9, Form1->SpeedButton10};
    std::set<std::wstring> names;
    for (int c = 0; c < 8; ++c) {
        const Read r = ReadThroughMsaa(win32::HwndOf(colours[c]));
        EXPECT_EQ(r.name, W(spoken::ColourName(rules::Byte(c)))) << "colour " << c;
        EXPECT_EQ(r.description, W("キー " + std::to_string(c + 1)));
        EXPECT_EQ(r.role, ROLE_SYSTEM_PUSHBUTTON);
        names.insert(r.name);
    }
    const std::pair<TControl*, std::wstring> others[] = {
        {Form1->ShiftLeft, L"カーソルを左へ"}, {Form1->ShiftRight, L"カーソルを右へ"},
        {Form1->BitBtn1, W(Form1->BitBtn1->Caption)}, {Form1->BitBtn2, W(Form1->BitBtn2->Caption)},
        {Form1->BitBtn3, W(Form1->BitBtn3->Caption)}, {Form1->BitBtn4, W(Form1->BitBtn4->Caption)}};
    for (const auto& [control, name] : others) {
        const Read r = ReadThroughMsaa(win32::HwndOf(control));
        EXPECT_FALSE(r.name.empty());
        EXPECT_EQ(r.role, ROLE_SYSTEM_PUSHBUTTON) << win32::Utf8(r.name);
        names.insert(r.name);
    }
    EXPECT_EQ(names.size(), 14u) << "two buttons read the same name";
    for (const auto& [control, name] : others) EXPECT_TRUE(names.count(name)) << win32::Utf8(name);
    // A command button is focusable; a disabled one reads as unavailable.
    EXPECT_TRUE(ReadThroughMsaa(win32::HwndOf(Form1->BitBtn1)).state & STATE_SYSTEM_FOCUSABLE);

    const Read history = ReadThroughMsaa(win32::HwndOf(Form1->Image2));
    EXPECT_EQ(history.role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(history.description, W(Form1->Image2->AccessibleDescription));
    EXPECT_EQ(history.description, L"まだ予想はありません");
    EXPECT_EQ(history.name, W(Form1->Image2->AccessibleName));

    // The window itself, and its children reached through it as a reader walks down.
    IAccessible* window = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(win32::HwndOf(Form1), DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&window)),
              S_OK);
    LONG children = 0;
    EXPECT_EQ(window->get_accChildCount(&children), S_OK);
    EXPECT_GT(children, 0);
    window->Release();
}

// The words of an announcement reach a reader: as a notification where UI Automation has them, otherwise
// as the name of the window's live region, which takes no room on the window.
TEST(Msaa, AnAnnouncementIsReadFromTheLiveRegion) {
    Form1->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(win32::HwndOf(Form1)); }));
    HMODULE core = LoadLibraryW(L"UIAutomationCore.dll");
    if (core && GetProcAddress(core, "UiaRaiseNotificationEvent")) GTEST_SKIP() << "announced by UI Automation";
    Form1->SpeedButton3->Click();
    HWND live = win32::access::LiveRegion(win32::HwndOf(Form1));
    ASSERT_NE(live, nullptr);
    const Read r = ReadThroughMsaa(live);
    EXPECT_EQ(r.role, ROLE_SYSTEM_ALERT);
    EXPECT_FALSE(r.name.empty());
    RECT place{};
    GetWindowRect(live, &place);
    POINT origin{0, 0};
    ClientToScreen(win32::HwndOf(Form1), &origin);
    EXPECT_LT(place.right, origin.x + 1) << "the live region covers the window";
    Form1->BitBtn2->Click();
}

// The box is an alert whose description is its text.
TEST(Msaa, AMessageBoxIsAnAlert) {
    static Read box;
    WhileModal([] { ShowMessage("チップを４つ選択して下さい。"); }, [] { return ShownBox() != nullptr; },
               [] { box = ReadThroughMsaa(ShownBox()); },
               [] { PostMessageW(ShownBox(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(box.role, ROLE_SYSTEM_ALERT);
    EXPECT_EQ(box.name, L"ＨｕｅＣｒａｃｋｅｒ");
}

// ---- Density --------------------------------------------------------------------------------------------

// Dragged onto a screen of one and a half times the density, the main window takes the place the system
// suggests and grows with its controls; back on the first screen it is as it was.
TEST(Density, AScreenOfAnotherDensityScalesTheWindowAtTheSuggestedPlace) {
    Form1->Show();
    HWND main = win32::HwndOf(Form1);
    ASSERT_TRUE(PumpUntil([main] { return IsWindowVisible(main); }));
    const int dpi = win32::Dpi();
    RECT client{}, button{};
    GetClientRect(main, &client);
    GetClientRect(win32::HwndOf(Form1->BitBtn1), &button);
    const auto moveTo = [main](int newDpi, int x, int y) {
        RECT r{};
        GetWindowRect(main, &r);
        RECT suggested{x, y, x + MulDiv(r.right - r.left, newDpi, win32::Dpi()),
                       y + MulDiv(r.bottom - r.top, newDpi, win32::Dpi())};
        SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), LPARAM(&suggested));
    };
    moveTo(dpi * 3 / 2, 40, 30);
    RECT scaled{}, scaledButton{}, at{};
    GetClientRect(main, &scaled);
    GetClientRect(win32::HwndOf(Form1->BitBtn1), &scaledButton);
    GetWindowRect(main, &at);
    moveTo(dpi, 20, 10);
    RECT back{};
    GetClientRect(main, &back);
    EXPECT_EQ(at.left, 40);
    EXPECT_EQ(at.top, 30);
    EXPECT_NEAR(scaled.right, client.right * 3 / 2, 2);
    // The menu bar's height is the frame's, which Wine keeps at the system's density: at least the client.
    EXPECT_GE(scaled.bottom, client.bottom * 3 / 2 - 2);
    EXPECT_NEAR(scaledButton.right, button.right * 3 / 2, 2);
    EXPECT_EQ(back.right, client.right);
    EXPECT_EQ(back.bottom, client.bottom);
    EXPECT_EQ(win32::Dpi(), dpi);
}

} // namespace

namespace {

// ---- Menus ----------------------------------------------------------------------------------------------

// Alt and an item's access key open its menu, also where the program draws the menus itself (a system
// whose menu font has no Japanese, as this prefix in an English locale): the items' captions are shown.
TEST(Menus, TheAccessKeysOpenTheMenus) {
    Form1->Show();
    HWND main = win32::HwndOf(Form1);
    SetForegroundWindow(main);
    ASSERT_TRUE(PumpUntil([main] { return GetForegroundWindow() == main; }));
    HMENU bar = GetMenu(main);
    ASSERT_NE(bar, nullptr);
    if (win32::MenusDrawnByTheProgram()) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoW(bar, 0, TRUE, &info));
        EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    }
    static bool opened;
    opened = false;
    WhileModal(
        [] {
            INPUT keys[4]{};
            const WORD vks[] = {0x12, 'F', 'F', 0x12};
            for (int i = 0; i < 4; ++i) {
                keys[i].type = INPUT_KEYBOARD;
                keys[i].ki.wVk = vks[i];
                keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
            }
            SendInput(4, keys, sizeof(INPUT));
            PumpUntil([] { return opened; });
        },
        [] { return FindWindowW(L"#32768", nullptr) && IsWindowVisible(FindWindowW(L"#32768", nullptr)); },
        [] { opened = true; },
        [] { EndMenu(); });
    EXPECT_TRUE(opened) << "Alt+F opened no menu";
}

} // namespace
