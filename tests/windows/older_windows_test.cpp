// The game as it runs on Windows 7 and 8.1, which lack the density calls of Windows 10: every one of them
// is taken for missing, and the windows come up at the system's density, placed and sized as the layer says.
#include "Sel_Level.h"
#include "Win.h"
#include "main.h"
#include "Platform.h"
#include "dpi.h"
#include "winfrontend.h"
#include "game_main.h"

#include <gtest/gtest.h>


using namespace vcl;

namespace {

TEST(OlderWindows, TheWindowsComeUpAtTheSystemsDensity) {
    HDC screen = GetDC(nullptr);
    const int system = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(win32::Dpi(), system);
    TForm* forms[] = {Form1, LevelSelect, Form2};
    for (int n = 0; n < 3; ++n) {
        TForm* form = forms[n];
        form->Show();
        HWND h = win32::HwndOf(form);
        RECT client{}, outer{};
        GetClientRect(h, &client);
        GetWindowRect(h, &outer);
        EXPECT_EQ(client.right, MulDiv(form->ClientWidth, system, 96)) << "form " << n;
        EXPECT_EQ(client.bottom, MulDiv(form->ClientHeight, system, 96)) << "form " << n;
        EXPECT_EQ(outer.left, MulDiv(form->Left, system, 96)) << "form " << n;
        form->Hide();
    }
}

// A message box, which measures its caption by the system's metrics, comes up and answers.
TEST(OlderWindows, AMessageBoxComesUpAndAnswers) {
    static bool seen = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        // The box in front, captioned with the application's title (the application window has no size).
        HWND box = GetForegroundWindow();
        wchar_t title[64] = {};
        GetWindowTextW(box, title, 64);
        RECT r{};
        GetWindowRect(box, &r);
        if (!box || !IsWindowVisible(box) || std::wstring(title) != L"ＨｕｅＣｒａｃｋｅｒ" || r.right - r.left == 0) return;
        seen = true;
        PostMessageW(box, WM_CLOSE, 0, 0);
    });
    ShowMessage("チップを４つ選択して下さい。");
    KillTimer(nullptr, timer);
    EXPECT_TRUE(seen);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    return RunTestsWithTheGame(argc, argv, [] { win32::dpi::UseOnlyTheOlderCalls(); });
}
