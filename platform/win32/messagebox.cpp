// The message box: icon, text and a centred row of buttons in a modal window of its own, centred on the
// screen. MessageBoxW is not used: it draws in the system's dialog font, where the program's platform uses its
// Japanese message font, keeps the text on one line up to most of the screen's width, and shows the caption
// whole.
#include "access.h"
#include "dpi.h"
#include "winfrontend.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kIconSide = 32;

LPCWSTR IconFor(TBoxKind kind) {
    switch (kind) {
    case TBoxKind::Information: return MAKEINTRESOURCEW(32516);
    case TBoxKind::Warning: return MAKEINTRESOURCEW(32515);
    case TBoxKind::Confirmation: return MAKEINTRESOURCEW(32514);
    case TBoxKind::Error: return MAKEINTRESOURCEW(32513);
    case TBoxKind::Plain: break;
    }
    return nullptr;
}

class Box : public Handler {
  public:
    bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        switch (msg) {
        case WM_COMMAND:
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (HWND(lp) == buttons[i] && HIWORD(wp) == BN_CLICKED) chosen = int(i);
            result = 0;
            return true;
        case WM_CLOSE:
            chosen = 0;
            result = 0;
            return true;
        case WM_CTLCOLORSTATIC:
            SetBkColor(HDC(wp), GetSysColor(COLOR_BTNFACE));
            SetTextColor(HDC(wp), GetSysColor(COLOR_WINDOWTEXT));
            result = LRESULT(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        case WM_APP + 2:
            return Key(*reinterpret_cast<MSG*>(wp));
        default:
            return false;
        }
    }

    // Tab and the arrows move among the buttons, Enter presses the focused one, Escape answers with the
    // first, an access key (alone or with Alt) presses its button.
    bool Key(const MSG& msg) {
        const auto at = std::find(buttons.begin(), buttons.end(), GetFocus());
        const std::size_t i = at == buttons.end() ? 0 : std::size_t(at - buttons.begin());
        const std::size_t n = buttons.size();
        switch (msg.wParam) {
        case 0x09:
            SetFocus(buttons[ShiftNow().Contains(ssShift) ? (i + n - 1) % n : (i + 1) % n]);
            return true;
        case 0x25:
        case 0x26:
            SetFocus(buttons[(i + n - 1) % n]);
            return true;
        case 0x27:
        case 0x28:
            SetFocus(buttons[(i + 1) % n]);
            return true;
        case 0x0D:
            chosen = int(i);
            return true;
        case 0x1B:
            chosen = 0;
            return true;
        default:
            break;
        }
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k] && WPARAM(keys[k]) == msg.wParam) {
                chosen = int(k);
                return true;
            }
        return false;
    }

    std::vector<HWND> buttons;
    std::vector<wchar_t> keys;
    int chosen = -1;
};

wchar_t AccessKeyOf(const std::wstring& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == L'&') {
            if (caption[i + 1] != L'&') return wchar_t(towupper(caption[i + 1]));
            ++i;
        }
    return 0;
}

SIZE Extent(HFONT font, const std::wstring& text, UINT format, int width = 0) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {r.right, r.bottom};
}

} // namespace

int ShowBox(TBoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons) {
    RegisterClasses();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HFONT font = MessageFont();
    const int margin = Device(kMargin), buttonW = Device(kButtonWidth), buttonH = Device(kButtonHeight);
    const LPCWSTR iconName = IconFor(kind);
    const int iconSide = iconName ? Device(kIconSide) : 0, iconRoom = iconName ? iconSide + margin : 0;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);

    // The text stands on one line until it would pass most of the screen's width; only then it wraps.
    const std::wstring message = Wide(text);
    const int mostText = screenW * 3 / 4 - iconRoom - 2 * margin;
    SIZE textSize = Extent(font, message, DT_LEFT | DT_EXPANDTABS);
    UINT textFormat = SS_LEFT;
    if (textSize.cx > mostText) {
        textSize = Extent(font, message, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, mostText);
        textSize.cx = mostText;
    } else {
        textFormat = SS_LEFTNOWORDWRAP;
    }

    const int count = int(buttons.size());
    const int rowW = count * buttonW + (count - 1) * Device(6);
    int clientW = std::max(iconRoom + int(textSize.cx), rowW) + 2 * margin;
    // At least as wide as the caption needs, with room for the title bar's icon and buttons: a caption
    // height each for them, and three for the padding around the caption and the frame.
    NONCLIENTMETRICSW metrics{};
    dpi::NonClientMetrics(metrics, UINT(Dpi()));
    HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    const std::wstring title = Wide(caption);
    clientW = std::max(clientW, int(Extent(captionFont, title, DT_SINGLELINE).cx) + 7 * Device(NonClientMetrics::kCaption));
    DeleteObject(captionFont);
    const int bodyH = std::max(int(textSize.cy), iconSide);
    const int clientH = margin + bodyH + margin + buttonH + margin;

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU, exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    RECT frame{0, 0, clientW, clientH};
    dpi::AdjustWindowRect(&frame, style, FALSE, exStyle, UINT(Dpi()));
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    HWND window = CreateWindowExW(exStyle, L"HcBox", title.c_str(), style, (screenW - w) / 2, (screenH - h) / 2, w, h,
                                  ApplicationWindow(), nullptr, instance, nullptr);
    Box box;
    Handler::Attach(window, &box);
    if (iconName) {
        HWND icon = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, iconSide,
                                    iconSide, window, nullptr, instance, nullptr);
        SendMessageW(icon, STM_SETICON, WPARAM(LoadIconW(nullptr, iconName)), 0);
    }
    HWND label = CreateWindowExW(0, L"STATIC", message.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX | textFormat,
                                 margin + iconRoom, margin + (bodyH - textSize.cy) / 2, textSize.cx + 1, textSize.cy,
                                 window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, WPARAM(font), FALSE);
    int x = (clientW - rowW) / 2;
    for (int i = 0; i < count; ++i) {
        const std::wstring b = Wide(buttons[std::size_t(i)]);
        // The first button is the default one; Escape and the close box answer with it as well.
        HWND button = CreateWindowExW(0, L"BUTTON", b.c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                      x, margin + bodyH + margin, buttonW, buttonH, window, nullptr, instance, nullptr);
        SendMessageW(button, WM_SETFONT, WPARAM(font), FALSE);
        box.buttons.push_back(button);
        box.keys.push_back(AccessKeyOf(b));
        x += buttonW + Device(6);
    }

    std::vector<HWND> disabled;
    SetOthersEnabled(window, false, disabled);
    access::Expose(window, access::WindowRole::Alert);
    access::SetDescription(window, message);
    ShowWindow(window, SW_SHOW);
    access::SetRole(window, access::WindowRole::Alert);
    SetForegroundWindow(window);
    SetFocus(box.buttons.front());
    RunLoop([&box] { return box.chosen >= 0; });
    SetOthersEnabled(window, true, disabled);
    Handler::Attach(window, nullptr);
    DestroyWindow(window);
    return box.chosen > 0 && box.chosen < count ? box.chosen : 0;
}

} // namespace vcl::win32
