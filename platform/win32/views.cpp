// The Windows front end's views: a child window for each control. Panels, group boxes, bevels, labels,
// images and speed buttons are windows of this front end's own class that paint themselves (panels, bevels
// and images show the surface the shared class drew); the push button with glyph is an owner-drawn BUTTON
// (it takes the focus and Space presses it), the radio button a BUTTON whose checked state the shared class
// sets, the memo an EDIT control.
#include "access.h"
#include "winfrontend.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

// The caption as drawn: "&" marks the access key (the shared class runs it), "&&" is a plain "&".
std::wstring WithoutAccessMark(const std::wstring& caption) {
    std::wstring out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

void Line(HDC dc, int x0, int y0, int x1, int y1, TColor c) {
    HPEN pen = CreatePen(PS_SOLID, 1, ColorRef(c));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, TColor c) {
    HBRUSH brush = CreateSolidBrush(ColorRef(c));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A glyph image (alpha 0 or 255) drawn at (x, y) in device pixels, its logical size scaled to the screen.
void DrawGlyph(HDC dc, const native::GlyphImage& g, int x, int y) {
    if (g.side <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), g.side, -g.side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return;
    auto* out = static_cast<std::uint32_t*>(bits);
    // Premultiplied, as AlphaBlend takes it: a transparent pixel is all zero.
    for (std::size_t i = 0; i < g.argb.size(); ++i) out[i] = (g.argb[i] >> 24) ? g.argb[i] : 0;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const int shown = Device(g.side / std::max(g.scale, 1));
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, shown, shown, memory, 0, 0, g.side, g.side, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

const wchar_t* ClassFor(native::ViewKind kind) {
    using enum native::ViewKind;
    switch (kind) {
    case BitBtn:
    case RadioButton:
        return L"BUTTON";
    case Memo:
        return L"EDIT";
    default:
        return L"HcView";
    }
}

DWORD StyleFor(native::ViewKind kind) {
    using enum native::ViewKind;
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (kind) {
    case BitBtn:
        return child | BS_OWNERDRAW;
    case RadioButton:
        return child | BS_RADIOBUTTON;
    case Memo:
        return child | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    case Panel:
    case GroupBox:
        return child | WS_CLIPCHILDREN;
    default:
        return child;
    }
}

} // namespace

Win32View::Win32View(native::ViewKind kind, native::ViewEvents* events) : kind_(kind), events_(events) {
    hwnd_ = CreateWindowExW(kind == native::ViewKind::Memo ? WS_EX_CLIENTEDGE : 0, ClassFor(kind), L"",
                            StyleFor(kind) | WS_VISIBLE, 0, 0, 0, 0, Parking(), nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    Attach(hwnd_, this);
    access::Expose(hwnd_, kind);
    // A bevel frames other controls: it stays beneath them.
    if (kind == native::ViewKind::Bevel) SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Win32View::Win32View(HWND hwnd, native::ViewKind kind) : kind_(kind), events_(nullptr), hwnd_(hwnd), owned_(false) {}

Win32View::~Win32View() {
    if (hwnd_ && owned_) {
        Attach(hwnd_, nullptr);
        DestroyWindow(hwnd_);
    }
    if (brush_) DeleteObject(brush_);
}

TColor Win32View::Background() const {
    using enum native::ViewKind;
    // A label shows what lies beneath it until its colour is set.
    if (kind_ == Panel || (kind_ == Label && colorSet_)) return color_;
    return parent_ ? parent_->Background() : clBtnFace;
}

void Win32View::SetParent(View* parent) {
    parent_ = static_cast<Win32View*>(parent);
    ::SetParent(hwnd_, parent_ ? parent_->Hwnd() : Parking());
    if (kind_ == native::ViewKind::Bevel) SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(hwnd_, parent_ && visible_ ? SW_SHOWNA : SW_HIDE);
}

void Win32View::SetBounds(int left, int top, int width, int height) {
    bounds_ = RECT{left, top, width, height};
    SetWindowPos(hwnd_, nullptr, Device(left), Device(top), Device(width), Device(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32View::DpiChanged() {
    if (!owned_) return;
    SetBounds(int(bounds_.left), int(bounds_.top), int(bounds_.right), int(bounds_.bottom));
    SendMessageW(hwnd_, WM_SETFONT, WPARAM(FontOf(font_)), TRUE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32View::SetVisible(bool visible) {
    visible_ = visible;
    if (parent_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32View::SetEnabled(bool enabled) {
    EnableWindow(hwnd_, enabled);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32View::SetText(const String& text) {
    std::wstring wide = Wide(text);
    if (kind_ == native::ViewKind::Memo) {
        // An EDIT control breaks lines at "\r\n".
        std::wstring crlf;
        for (const wchar_t c : wide) {
            if (c == L'\n') crlf += L'\r';
            crlf += c;
        }
        wide = crlf;
    }
    text_ = wide;
    if (accessibleName_.empty() || kind_ == native::ViewKind::Memo) SetWindowTextW(hwnd_, wide.c_str());
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32View::SetFont(const TFont& font) {
    font_.Assign(font);
    SendMessageW(hwnd_, WM_SETFONT, WPARAM(FontOf(font)), TRUE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32View::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32View::SetChecked(bool checked) {
    checked_ = checked;
    if (kind_ == native::ViewKind::RadioButton) SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The button's pushed state, which its drawing shows.
void Win32View::SetDown(bool down) {
    SendMessageW(hwnd_, BM_SETSTATE, down ? TRUE : FALSE, 0);
}

void Win32View::SetGlyph(const native::GlyphImage* normal, const native::GlyphImage* disabled) {
    hasGlyph_ = normal != nullptr;
    normal_ = normal ? *normal : native::GlyphImage{};
    disabled_ = disabled ? *disabled : normal_;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32View::ShowSurface(const detail::Surface* surface) {
    surface_ = surface;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32View::SurfaceChanged(const TRect& area) {
    const RECT r = Device(area);
    InvalidateRect(hwnd_, &r, FALSE);
}

// The window's text is what assistive technology reads as a control's name.
void Win32View::SetAccessibleText(const String& name, const String& description) {
    if (Wide(name) != accessibleName_) {
        accessibleName_ = Wide(name);
        if (kind_ != native::ViewKind::Memo)
            SetWindowTextW(hwnd_, accessibleName_.empty() ? text_.c_str() : accessibleName_.c_str());
        access::SetName(hwnd_, accessibleName_);
    }
    if (Wide(description) != accessibleDescription_) {
        accessibleDescription_ = Wide(description);
        access::SetDescription(hwnd_, accessibleDescription_);
    }
}

// The change of the control's state is told again, for a reader that fetches it, and the words go out.
void Win32View::Announce(const String& words) {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    access::Announce(hwnd_, Wide(words));
}

void Win32View::Paint(HDC dc) {
    using enum native::ViewKind;
    RECT r{};
    GetClientRect(hwnd_, &r);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(font_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorRef(IsWindowEnabled(hwnd_) ? TColor(font_.Color) : clGrayText));
    switch (kind_) {
    case Panel:
        if (surface_ && surface_->Width() > 0 && surface_->Height() > 0) PresentSurface(dc, *surface_);
        if (!text_.empty()) DrawTextW(dc, text_.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        break;
    case GroupBox: {
        Fill(dc, r, Background());
        SIZE extent{};
        GetTextExtentPoint32W(dc, text_.c_str(), int(text_.size()), &extent);
        RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!text_.empty()) {
            RECT caption{Device(8), 0, Device(8) + extent.cx + Device(4), extent.cy};
            Fill(dc, caption, Background());
            caption.left += Device(2);
            DrawTextW(dc, text_.c_str(), -1, &caption, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        }
        break;
    }
    case Label:
        Fill(dc, r, Background());
        DrawTextW(dc, text_.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_WORDBREAK);
        break;
    case Bevel:
    case Image:
        if (surface_ && surface_->Width() > 0 && surface_->Height() > 0)
            PresentSurface(dc, *surface_);
        break;
    case SpeedButton: {
        Fill(dc, r, clBtnFace);
        DrawEdge(dc, &r, pressed_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        const native::GlyphImage& g = IsWindowEnabled(hwnd_) ? normal_ : disabled_;
        const int side = Device(g.side / std::max(g.scale, 1)), offset = pressed_ ? 1 : 0;
        if (hasGlyph_) DrawGlyph(dc, g, (r.right - side) / 2 + offset, (r.bottom - side) / 2 + offset);
        break;
    }
    default:
        break;
    }
    SelectObject(dc, oldFont);
}

// A push button with glyph and caption side by side, centred, as the desktop's bitmap buttons are.
void Win32View::DrawButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool down = item.itemState & ODS_SELECTED, focused = item.itemState & ODS_FOCUS;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    Fill(dc, r, clBtnFace);
    if (focused) {
        Line(dc, r.left, r.top, r.right - 1, r.top, cl3DDkShadow);
        Line(dc, r.left, r.top, r.left, r.bottom - 1, cl3DDkShadow);
        Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, cl3DDkShadow);
        Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, cl3DDkShadow);
        InflateRect(&r, -1, -1);
    }
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(font_));
    const std::wstring caption = WithoutAccessMark(text_);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &extent);
    const native::GlyphImage& g = enabled ? normal_ : disabled_;
    const int glyph = hasGlyph_ ? Device(g.side / std::max(g.scale, 1)) : 0;
    const int gap = hasGlyph_ && !caption.empty() ? Device(4) : 0;
    const int offset = down ? 1 : 0;
    int x = (r.left + r.right - glyph - gap - extent.cx) / 2 + offset;
    const int cy = (r.top + r.bottom) / 2 + offset;
    if (hasGlyph_) DrawGlyph(dc, g, x, cy - glyph / 2);
    x += glyph + gap;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorRef(enabled ? TColor(font_.Color) : clGrayText));
    RECT text{x, cy - extent.cy / 2, x + extent.cx + 1, cy + extent.cy / 2 + 1};
    DrawTextW(dc, text_.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE | ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
    if (focused) {
        RECT focus = r;
        InflateRect(&focus, -Device(3), -Device(3));
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldFont);
}

bool Win32View::Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    using enum native::ViewKind;
    switch (msg) {
    case WM_PAINT: {
        if (ClassFor(kind_) != std::wstring_view(L"HcView")) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        result = 0;
        return true;
    }
    case WM_ERASEBKGND:
        if (ClassFor(kind_) != std::wstring_view(L"HcView")) return false;
        result = 1;
        return true;
    case WM_NCHITTEST:
        // Bevels and labels take no input: a click goes to what lies beneath.
        if (kind_ == Bevel || kind_ == Label) {
            result = HTTRANSPARENT;
            return true;
        }
        return false;
    case WM_LBUTTONDOWN:
        if (kind_ != Image && kind_ != SpeedButton) return false;
        pressed_ = true;
        SetCapture(hwnd_);
        InvalidateRect(hwnd_, nullptr, FALSE);
        result = 0;
        return true;
    case WM_LBUTTONUP: {
        if (kind_ != Image && kind_ != SpeedButton) return false;
        const bool was = pressed_;
        pressed_ = false;
        ReleaseCapture();
        InvalidateRect(hwnd_, nullptr, FALSE);
        RECT r{};
        GetClientRect(hwnd_, &r);
        const POINT at{short(LOWORD(lp)), short(HIWORD(lp))};
        if (was && PtInRect(&r, at) && events_) events_->NativeClick();
        result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        if (pressed_) {
            pressed_ = false;
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        return false;
    // Notifications the container passed on.
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED && (kind_ == BitBtn || kind_ == RadioButton) && events_) {
            events_->NativeClick();
            result = 0;
            return true;
        }
        return false;
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        result = TRUE;
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
        HDC dc = HDC(wp);
        const TColor back = kind_ == Memo ? clWindow : Background();
        SetTextColor(dc, ColorRef(font_.Color));
        SetBkColor(dc, ColorRef(back));
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(ColorRef(back));
        result = LRESULT(brush_);
        return true;
    }
    default:
        return false;
    }
}

std::unique_ptr<native::View> MakeView(native::ViewKind kind, native::ViewEvents& events) {
    return std::make_unique<Win32View>(kind, &events);
}

HWND HwndOf(const TControl* control) {
    if (auto* form = dynamic_cast<const TForm*>(control)) return HwndOf(form);
    return control && control->NativeView() ? static_cast<Win32View*>(control->NativeView())->Hwnd() : nullptr;
}

} // namespace vcl::win32
