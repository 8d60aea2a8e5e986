// The conformance suite's driver on the Windows front end (under Wine on an X display): the input goes in
// by SendInput as the keyboard and the mouse send it, and what the platform shows is read from the window
// handles, the window manager's state and Active Accessibility.
#include "Platform.h"
#include "driver.h"
#include "winfrontend.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace conformance {

namespace {

using namespace vcl;

String Narrow(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    String s(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

String TextOf(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return Narrow(text);
}

// The suite runs on a fiber of its own, and the front end's messages are handled on another of the same
// thread: a menu opened by a key runs the system's own loop until the menu closes, and the suite must go on
// pressing keys meanwhile. The handling fiber gives way to the suite whenever nothing is queued, also from
// inside such a loop (a timer of the thread notices it there).
LPVOID gSuiteFiber = nullptr;
LPVOID gPumpFiber = nullptr;
int gDispatching = 0;

bool NothingQueued() { return (HIWORD(GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER) == 0; }

// Handles what is queued, each key through the front end's own step first, until nothing comes for a
// moment: input sent is queued at once, what it causes follows within that moment.
void Pump() {
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (win32::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            ++gDispatching;
            DispatchMessageW(&msg);
            --gDispatching;
        }
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT) == WAIT_TIMEOUT) return;
    }
}

void CALLBACK PumpFiber(void*) {
    for (;;) {
        Pump();
        SwitchToFiber(gSuiteFiber);
    }
}

// Inside a loop of the system's (a menu's) that a message handled by the pump fiber entered.
void CALLBACK WhileNested(HWND, UINT, UINT_PTR, DWORD) {
    if (GetCurrentFiber() == gPumpFiber && gDispatching > 0 && NothingQueued()) SwitchToFiber(gSuiteFiber);
}

void Send(std::vector<INPUT> inputs) { SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)); }

INPUT Key(WORD vk, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return i;
}

// A left click at a point of the screen, in device pixels.
void ClickScreen(POINT at) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = LONG((at.x * 65535 + w / 2) / (w - 1));
    move.mi.dy = LONG((at.y * 65535 + h / 2) / (h - 1));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down = move, up = move;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    Send({move, down, up});
}

void ClickHwnd(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    ClickScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The box shown now: the program's window in front with a dialog's frame, as the box's border gives it.
HWND ShownBoxHwnd() {
    HWND front = GetForegroundWindow();
    if (!front || !IsWindowVisible(front)) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(front, &process);
    if (process != GetCurrentProcessId()) return nullptr;
    return GetWindowLongPtrW(front, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME ? front : nullptr;
}

std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* className) {
    struct Walk {
        HWND parent;
        const wchar_t* className;
        std::vector<HWND> found;
    } walk{parent, className, {}};
    EnumChildWindows(parent, [](HWND h, LPARAM p) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(p);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (GetParent(h) == w->parent && IsWindowVisible(h) && lstrcmpiW(name, w->className) == 0)
            w->found.push_back(h);
        return TRUE;
    }, LPARAM(&walk));
    return walk.found;
}

// The box's buttons as the row reads, left to right.
std::vector<HWND> BoxButtons(HWND box) {
    std::vector<HWND> buttons = ChildrenOf(box, L"BUTTON");
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return buttons;
}

// What Active Accessibility reads for the window's own object. Where Wine gives no object for a window, the
// name is its text, as the system's standard object for a control reads it, and there is no description.
String AccText(HWND hwnd, bool description) {
    // The window's own object where it answers for one, else the system's standard one for its class.
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&acc))))
        acc = nullptr;
    if (!acc && FAILED(CreateStdAccessibleObject(hwnd, LONG(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&acc))))
        acc = nullptr;
    if (!acc) return description ? String() : TextOf(hwnd);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT hr = description ? acc->get_accDescription(self, &text) : acc->get_accName(self, &text);
    acc->Release();
    String result = SUCCEEDED(hr) && text ? Narrow(std::wstring(text, SysStringLen(text))) : String();
    SysFreeString(text);
    return result;
}

// The words of the last announcement in each top-level window, as assistive technology hears of it: the
// description of the object whose change was told.
std::vector<std::pair<HWND, String>>& Heard() {
    static std::vector<std::pair<HWND, String>> heard;
    return heard;
}

void CALLBACK Listen(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    if (!hwnd || object != LONG(OBJID_CLIENT)) return;
    Heard().push_back({GetAncestor(hwnd, GA_ROOT), AccText(hwnd, true)});
}

class Win32Driver : public Driver {
  public:
    Win32Driver() {
        // EVENT_OBJECT_LIVEREGIONCHANGED (0x8019) as well as the description's change.
        SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, 0x8019, nullptr, Listen, GetCurrentProcessId(), 0,
                        WINEVENT_OUTOFCONTEXT);
        gSuiteFiber = ConvertThreadToFiber(nullptr);
        gPumpFiber = CreateFiber(0, PumpFiber, nullptr);
        SetTimer(nullptr, 0, 30, WhileNested);
    }
    void Settle() override { SwitchToFiber(gPumpFiber); }
    void PressKey(Word key, TShiftStates shift) override {
        std::vector<INPUT> in;
        const WORD modifiers[] = {shift.Contains(ssShift) ? WORD(0x10) : WORD(0),
                                  shift.Contains(ssCtrl) ? WORD(0x11) : WORD(0),
                                  shift.Contains(ssAlt) ? WORD(0x12) : WORD(0)};
        for (WORD m : modifiers)
            if (m) in.push_back(Key(m, false));
        in.push_back(Key(key, false));
        in.push_back(Key(key, true));
        for (int i = 2; i >= 0; --i)
            if (modifiers[i]) in.push_back(Key(modifiers[i], true));
        Send(in);
    }
    void ClickControl(const TControl& control) override { ClickHwnd(win32::HwndOf(&control)); }
    void ClickWindow(const TForm& form, int x, int y) override {
        POINT at{win32::Device(x), win32::Device(y)};
        ClientToScreen(win32::HwndOf(&form), &at);
        ClickScreen(at);
    }
    void ClickBoxButton(int index) override {
        if (HWND box = ShownBoxHwnd())
            if (const auto buttons = BoxButtons(box); std::size_t(index) < buttons.size())
                ClickHwnd(buttons[std::size_t(index)]);
    }
    bool HasFocus(const TControl& control) override {
        return GetFocus() && GetFocus() == win32::HwndOf(&control);
    }
    bool IsActive(const TForm& form) override { return GetForegroundWindow() == win32::HwndOf(&form); }
    bool TakesInput(const TForm& form) override {
        HWND hwnd = win32::HwndOf(&form);
        return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
    }
    std::optional<ShownBox> Box() override {
        HWND box = ShownBoxHwnd();
        if (!box) return std::nullopt;
        ShownBox shown;
        shown.caption = TextOf(box);
        // The text's lines are the labels among the box's own views, top to bottom.
        std::vector<HWND> labels;
        for (HWND view : ChildrenOf(box, L"HcView"))
            if (auto* v = dynamic_cast<win32::Win32View*>(win32::Handler::Of(view));
                v && v->Kind() == native::ViewKind::Label)
                labels.push_back(view);
        std::sort(labels.begin(), labels.end(), [](HWND a, HWND b) {
            RECT ra{}, rb{};
            GetWindowRect(a, &ra);
            GetWindowRect(b, &rb);
            return ra.top < rb.top;
        });
        for (HWND label : labels)
            shown.text += (shown.text.empty() ? "" : "\n") + TextOf(label);
        for (HWND button : BoxButtons(box)) {
            RECT r{};
            GetWindowRect(button, &r);
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
            if (GetFocus() == button) shown.focused = int(shown.buttons.size());
            shown.buttons.push_back({TextOf(button), TRect{win32::Logical(r.left), win32::Logical(r.top),
                                                          win32::Logical(r.right), win32::Logical(r.bottom)}});
        }
        return shown;
    }
    // What the window shows, read from its device context.
    std::optional<std::uint32_t> PixelAt(const TControl& control, int x, int y) override {
        HWND hwnd = win32::HwndOf(&control);
        if (!hwnd) return std::nullopt;
        HDC dc = GetDC(hwnd);
        const COLORREF p = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        if (p == CLR_INVALID) return std::nullopt;
        return std::uint32_t(GetRValue(p)) << 16 | std::uint32_t(GetGValue(p)) << 8 | GetBValue(p);
    }
    String AccessibleName(const TControl& control) override { return AccText(win32::HwndOf(&control), false); }
    String AccessibleDescription(const TControl& control) override {
        return AccText(win32::HwndOf(&control), true);
    }
    String LastAnnouncement(const TForm& form) override {
        Settle();
        const auto& heard = Heard();
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->first == win32::HwndOf(&form)) return it->second;
        return {};
    }
};

} // namespace

Driver& TheDriver() {
    static Win32Driver driver;
    return driver;
}

} // namespace conformance

int main(int argc, char** argv) {
    CoInitialize(nullptr);
    testing::InitGoogleTest(&argc, argv);
    vcl::StartPlatform();
    conformance::TheDriver();
    const int result = RUN_ALL_TESTS();
    vcl::StopPlatform();
    CoUninitialize();
    return result;
}
