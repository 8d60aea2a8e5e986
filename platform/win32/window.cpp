// The Windows front end's windows: a top-level window per form whose client area shows the form's surface
// below its controls, the menu bar in the frame above it.
#include "access.h"
#include "dpi.h"
#include "winfrontend.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

DWORD StyleOf(TFormBorderStyle style, TBorderIcons icons) {
    const DWORD system = icons.Contains(biSystemMenu) ? WS_SYSMENU : 0;
    switch (style) {
    case bsNone:
        return WS_POPUP;
    case bsDialog:
        return WS_POPUP | WS_CAPTION | system;
    case bsSingle:
        return WS_OVERLAPPED | WS_CAPTION | system | (icons.Contains(biMinimize) ? WS_MINIMIZEBOX : 0);
    case bsSizeable:
        return WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | system |
               (icons.Contains(biMinimize) ? WS_MINIMIZEBOX : 0) | (icons.Contains(biMaximize) ? WS_MAXIMIZEBOX : 0);
    }
    return WS_OVERLAPPEDWINDOW;
}

// The client area: the top-level window's own, as the parent of the controls.
class ClientView : public Win32View {
  public:
    ClientView(HWND hwnd, const TColor* color) : Win32View(hwnd, native::ViewKind::Panel), color_(color) {}
    TColor Background() const override { return *color_; }

  private:
    const TColor* color_;
};

class Win32Window : public native::Window, public Handler {
  public:
    explicit Win32Window(native::WindowEvents& events)
        : events_(events),
          hwnd_(CreateWindowExW(0, L"HcWindow", L"", StyleOf(bsSizeable, TBorderIcons{biSystemMenu}) | WS_CLIPCHILDREN, 0,
                                0, 100, 100, ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), nullptr)),
          client_(hwnd_, &color_) {
        Attach(hwnd_, this);
        access::Expose(hwnd_, access::WindowRole::Window);
    }
    ~Win32Window() override {
        Attach(hwnd_, nullptr);
        if (menu_) SetMenu(hwnd_, nullptr), DestroyMenu(menu_);
        DestroyWindow(hwnd_);
    }

    HWND Hwnd() const { return hwnd_; }
    native::WindowEvents& Events() { return events_; }

    native::View& Client() override { return client_; }
    void SetCaption(const String& caption) override { SetWindowTextW(hwnd_, Wide(caption).c_str()); }
    void SetAccessibleText(const String& name, const String& description) override {
        access::SetName(hwnd_, Wide(name));
        access::SetDescription(hwnd_, Wide(description));
    }
    // The layer's message box is an alert, read out whole as it shows.
    void SetMessageBox(bool box) override {
        messageBox_ = box;
        access::SetRole(hwnd_, box ? access::WindowRole::Alert : access::WindowRole::Window);
    }
    void SetBorder(TFormBorderStyle style, TBorderIcons icons) override {
        style_ = style;
        const LONG_PTR keep = GetWindowLongPtrW(hwnd_, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_CLIPCHILDREN);
        SetWindowLongPtrW(hwnd_, GWL_STYLE, LONG_PTR(StyleOf(style, icons)) | keep);
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, style == bsDialog ? WS_EX_DLGMODALFRAME : 0);
        Place(SWP_FRAMECHANGED);
    }
    void SetGeometry(int left, int top, int clientWidth, int clientHeight, int) override {
        left_ = left, top_ = top, clientWidth_ = clientWidth, clientHeight_ = clientHeight;
        Place(0);
    }
    void SetColor(TColor color) override {
        color_ = color;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SetFont(const TFont& font) override {
        font_.Assign(font);
        SendMessageW(hwnd_, WM_SETFONT, WPARAM(FontOf(font)), FALSE);
    }
    void SetMenuBar(const std::vector<native::MenuItem*>& items) override {
        items_ = items;
        for (native::MenuItem* item : items_) SetMenuChanged(*item, [this] { RebuildMenu(); });
        RebuildMenu();
    }
    void ShowSurface(const detail::Surface& surface) override { surface_ = &surface; }
    void SurfaceChanged(const TRect& area) override {
        const RECT r = Device(area);
        InvalidateRect(hwnd_, &r, FALSE);
    }
    void SetModal(bool modal) override {
        SetOthersEnabled(hwnd_, !modal, disabled_);
        // The windows it kept from input take it again: the one in front is active.
        if (!modal && !IsWindowVisible(hwnd_)) ActivateNext();
    }
    void Show() override {
        ShowApplicationWindow();
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
        if (messageBox_) NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    }
    void Hide() override {
        const bool active = GetActiveWindow() == hwnd_;
        ShowWindow(hwnd_, SW_HIDE);
        if (active) ActivateNext();
    }
    void Raise() override {
        if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(hwnd_);
    }
    void WaitUntilHidden() override {
        RunLoop([this] { return !IsWindowVisible(hwnd_); });
    }
    void PaintNow() override { RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

    bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            RECT all{};
            GetClientRect(hwnd_, &all);
            HRGN rest = CreateRectRgnIndirect(&ps.rcPaint);
            if (surface_ && surface_->Width() > 0 && surface_->Height() > 0) {
                PresentSurface(dc, *surface_);
                const RECT drawn = Device(TRect{0, 0, surface_->Width(), surface_->Height()});
                HRGN covered = CreateRectRgnIndirect(&drawn);
                CombineRgn(rest, rest, covered, RGN_DIFF);
                DeleteObject(covered);
            }
            HBRUSH brush = CreateSolidBrush(ColorRef(color_));
            FillRgn(dc, rest, brush);
            DeleteObject(brush);
            DeleteObject(rest);
            EndPaint(hwnd_, &ps);
            result = 0;
            return true;
        }
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_LBUTTONDOWN:
            pressed_ = true;
            return false;
        case WM_LBUTTONUP:
            if (pressed_) events_.NativeClick();
            pressed_ = false;
            return false;
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) != SC_MINIMIZE) return false;
            MinimizeApplication();
            result = 0;
            return true;
        case WM_CLOSE:
            events_.NativeCloseRequested();
            result = 0;
            return true;
        case WM_MOVE:
            if (!placing_ && IsWindowVisible(hwnd_)) {
                RECT r{};
                GetWindowRect(hwnd_, &r);
                left_ = Logical(r.left), top_ = Logical(r.top);
                events_.NativeMoved(left_, top_);
            }
            return false;
        case WM_SIZE:
            if (!placing_ && style_ == bsSizeable && wp != SIZE_MINIMIZED) {
                clientWidth_ = Logical(LOWORD(lp)), clientHeight_ = Logical(HIWORD(lp));
                events_.NativeResized(clientWidth_, clientHeight_);
            }
            return false;
        case WM_ACTIVATE:
            // A plain window does not give the focus back to its control after another window was in front.
            if (LOWORD(wp) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) focus_ = focus;
            } else if (!HIWORD(wp)) {
                if (focus_ && IsChild(hwnd_, focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_))
                    SetFocus(focus_);
                else
                    SetFocus(hwnd_);
                result = 0;
                return true;
            }
            return false;
        case WM_COMMAND:
            if (lp == 0 && HIWORD(wp) == 0 && MenuCommand(LOWORD(wp))) {
                result = 0;
                return true;
            }
            return ForwardToChild(msg, wp, lp, result);
        case WM_MENUCHAR:
            if (!MenusDrawnByTheProgram()) return false;
            result = MenuChar(HMENU(lp), wchar_t(LOWORD(wp)));
            return true;
        case WM_MEASUREITEM:
            if (reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlType != ODT_MENU) return false;
            MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
            result = TRUE;
            return true;
        case WM_DRAWITEM:
            if (reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->CtlType == ODT_MENU) {
                DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
                result = TRUE;
                return true;
            }
            return ForwardToChild(msg, wp, lp, result);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            return ForwardToChild(msg, wp, lp, result);
        case WM_DPICHANGED: {
            // Dragged onto a screen of another density: the program's windows take it (the layer has one
            // scale; its pictures stay at the pixels it started with, scaled smoothly), this one at the
            // place the system suggests.
            const RECT& suggested = *reinterpret_cast<const RECT*>(lp);
            ChangeDpi(int(LOWORD(wp)));
            left_ = Logical(suggested.left), top_ = Logical(suggested.top);
            Place(0);
            placing_ = true;
            SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
            placing_ = false;
            events_.NativeMoved(left_, top_);
            result = 0;
            return true;
        }
        default:
            return false;
        }
    }

  private:
    // The program's next window in front becomes the active one, as the window system does not always
    // choose one when the active window goes.
    void ActivateNext() {
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (h != hwnd_ && IsWindowVisible(h) && IsWindowEnabled(h) &&
                GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId() && dynamic_cast<Win32Window*>(Of(h))) {
                SetForegroundWindow(h);
                return;
            }
        }
    }
    void DpiChanged() override {
        SendMessageW(hwnd_, WM_SETFONT, WPARAM(FontOf(font_)), FALSE);
        Place(0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void Place(UINT flags) {
        RECT r{0, 0, Device(clientWidth_), Device(clientHeight_)};
        dpi::AdjustWindowRect(&r, DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE)), menu_ != nullptr,
                                 DWORD(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), UINT(Dpi()));
        placing_ = true;
        SetWindowPos(hwnd_, nullptr, Device(left_), Device(top_), r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | flags);
        // A menu bar that wraps onto a second line takes from the client area: the window grows to fit.
        RECT client{};
        GetClientRect(hwnd_, &client);
        if (client.bottom < Device(clientHeight_) && menu_)
            SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + Device(clientHeight_) - client.bottom,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        placing_ = false;
    }
    void RebuildMenu() {
        HMENU old = menu_;
        menu_ = items_.empty() ? nullptr : BuildMenu(items_, true);
        SetMenu(hwnd_, menu_);
        if (old) DestroyMenu(old);
        Place(0);
    }
    native::WindowEvents& events_;
    HWND hwnd_;
    TColor color_ = clBtnFace;
    TFont font_;
    ClientView client_;
    const detail::Surface* surface_ = nullptr;
    std::vector<native::MenuItem*> items_;
    HMENU menu_ = nullptr;
    std::vector<HWND> disabled_;
    HWND focus_ = nullptr;
    TFormBorderStyle style_ = bsSizeable;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    bool placing_ = false, pressed_ = false, messageBox_ = false;
};

} // namespace

std::unique_ptr<native::Window> MakeWindow(native::WindowEvents& events) {
    return std::make_unique<Win32Window>(events);
}

HWND HwndOf(const TForm* form) {
    return form ? static_cast<Win32Window*>(form->NativeWindow())->Hwnd() : nullptr;
}

// A key goes to the form of its window before the focused control sees it: the shared classes run every
// key rule (shortcuts, Tab, Enter and Space on a button, access keys, the arrows).
bool WindowKey(HWND top, MSG& msg) {
    auto* window = dynamic_cast<Win32Window*>(Handler::Of(top));
    if (!window || !IsWindowEnabled(top)) return false;
    HWND focus = GetFocus();
    auto* view = focus && IsChild(top, focus) ? dynamic_cast<Win32View*>(Handler::Of(focus)) : nullptr;
    const Word code = KeyCode(msg.wParam, msg.lParam);
    if (code == 0) return false;
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
        return window->Events().NativeKeyUp(code, ShiftNow(), view);
    return window->Events().NativeKeyDown(code, ShiftNow(), view);
}

} // namespace vcl::win32
