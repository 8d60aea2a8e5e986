// huecracker-help.exe: shows the game's help file at its contents topic ("[--commands-on-stdin] FILE
// [COMMAND [DATA]]"), as the desktop viewer does. With --commands-on-stdin, as the game starts it, further
// commands come on standard input, one a line, and bring the window to the front; the viewer ends when that
// input closes, i.e. with the game.
#include "dpi.h"
#include "fonts.h"
#include "helpwindow.h"

#include <shellapi.h>

#include <thread>

namespace {

// Reads the game's commands until its end of the pipe closes, whichever way the game ended.
void readCommands(HWND window) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string pending;
    char buffer[256];
    DWORD n = 0;
    while (ReadFile(input, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        pending.append(buffer, n);
        // A command is a line; only whole lines count, and a runaway line without an end is dropped.
        bool command = false;
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            pending.erase(0, end + 1);
            command = true;
        }
        if (pending.size() > 64) pending.clear();
        if (command) PostMessageW(window, hc::help::HelpWindow::kCommandMessage, 0, 0);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool fromGame = argc > 1 && std::wstring(argv[1]) == L"--commands-on-stdin";
    const int first = fromGame ? 2 : 1;
    // COMMAND and DATA are not read: the game sends HELP_CONTENTS, and every command opens the contents.
    const std::wstring name = argc > first ? argv[first] : L"";
    LocalFree(argv);

    vcl::win32::dpi::BecomeAware();
    hc::help::HelpWindow window(vcl::win32::JapaneseFace(L"ＭＳ Ｐゴシック"));
    window.open(name, hc::help::helpSearchFolders());
    ShowWindow(window.handle(), show);
    std::thread commands;
    if (fromGame) {
        commands = std::thread(readCommands, window.handle());
        commands.detach();
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The reader may still wait on the pipe; the process ends with it.
    ExitProcess(0);
}
