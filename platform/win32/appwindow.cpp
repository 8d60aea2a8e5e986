// The application window: hidden from sight (no size) but shown, unowned, with the application's title and
// the game's icon, it is the program's one button on the taskbar. Every form is owned by it, so none has a
// button of its own; the button restores and activates the form that was active last, and minimising a form
// minimises the whole program, as on the class library the game was written for.
#include "winfrontend.h"

namespace vcl::win32 {

namespace {

bool Takes(HWND h) {
    return h && h != ApplicationWindow() && IsWindowVisible(h) && IsWindowEnabled(h) &&
           GetWindow(h, GW_OWNER) == ApplicationWindow();
}

HWND FormToActivate() {
    if (HWND last = GetLastActivePopup(ApplicationWindow()); Takes(last)) return last;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (Takes(h)) return h;
    return nullptr;
}

class ApplicationHandler : public Handler {
  public:
    bool Message(UINT msg, WPARAM wp, LPARAM, LRESULT& result) override {
        switch (msg) {
        case WM_ACTIVATE:
            // The button activates the program, and so does the system as an owned window closes: the form
            // that was active last takes it, or else the one in front.
            if (LOWORD(wp) != WA_INACTIVE) {
                if (HWND form = FormToActivate()) SetActiveWindow(form);
                result = 0;
                return true;
            }
            return false;
        case WM_CLOSE:
            // The taskbar's close is the active form's.
            if (HWND last = GetLastActivePopup(ApplicationWindow()); last != ApplicationWindow())
                PostMessageW(last, WM_CLOSE, 0, 0);
            result = 0;
            return true;
        default:
            return false;
        }
    }
};

} // namespace

HWND ApplicationWindow() {
    static HWND window = [] {
        RegisterClasses();
        static ApplicationHandler handler;
        const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
        HWND h = CreateWindowExW(0, L"HcWindow", L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                                 x, y, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        Handler::Attach(h, &handler);
        return h;
    }();
    return window;
}

void SetApplicationTitle(const String& title) {
    SetWindowTextW(ApplicationWindow(), Wide(title).c_str());
}

void ShowApplicationWindow() {
    HWND window = ApplicationWindow();
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOWNA);
}

void MinimizeApplication() {
    // The owned forms hide with their owner and come back with it.
    ShowWindow(ApplicationWindow(), SW_MINIMIZE);
}

} // namespace vcl::win32
