// The Windows front end: the factory of its native objects and its services, the window classes, the
// message loop and the keys, over the Win32 API.
#include "dpi.h"
#include "fonts.h"
#include "winfrontend.h"

#include <deque>
#include <map>
#include <tuple>

namespace vcl::win32 {

bool WindowKey(HWND top, MSG& msg);
bool ReadResource(const String& name, std::vector<std::uint8_t>& into);

namespace {

int gDpi = 96;
constexpr UINT kRunLater = WM_APP + 1;

// The hidden window that holds what has no parent yet, runs the tasks posted for later and the timers.
class Hidden : public Handler {
  public:
    std::deque<std::function<void()>> tasks;
    std::map<UINT_PTR, native::TimerEvents*> timers;
    bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == kRunLater) {
            if (tasks.empty()) return true;
            auto task = std::move(tasks.front());
            tasks.pop_front();
            task();
            result = 0;
            return true;
        }
        if (msg == WM_TIMER) {
            if (const auto it = timers.find(wp); it != timers.end()) it->second->NativeTick();
            result = 0;
            return true;
        }
        return ForwardToChild(msg, wp, lp, result);
    }
};

Hidden& HiddenHandler() {
    static Hidden hidden;
    return hidden;
}

class Win32FrontEnd : public native::FrontEnd {
  public:
    void Start() override;
    std::unique_ptr<native::View> CreateView(native::ViewKind kind, native::ViewEvents& events) override {
        return MakeView(kind, events);
    }
    std::unique_ptr<native::Window> CreateWindow(native::WindowEvents& events) override {
        return MakeWindow(events);
    }
    std::unique_ptr<native::MenuItem> CreateMenuItem(native::MenuEvents& events) override {
        return MakeMenuItem(events);
    }
    std::unique_ptr<native::Timer> CreateTimer(native::TimerEvents& events) override {
        return MakeTimer(events);
    }
    void Run() override {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    void Quit() override { PostQuitMessage(0); }
    void RunLater(std::function<void()> task) override {
        HiddenHandler().tasks.push_back(std::move(task));
        PostMessageW(Parking(), kRunLater, 0, 0);
    }
    bool ReadResource(const String& name, std::vector<std::uint8_t>& into) override {
        return win32::ReadResource(name, into);
    }
    bool StartHelpViewer(const String& file, int command, int data) override;
    void EndHelpViewers() override;
    void SetApplicationTitle(const String& title) override { win32::SetApplicationTitle(title); }
    native::GlyphImage BoxIcon(TBoxKind kind) override;
    native::Size CaptionExtent(const String& caption) override;
    native::Size ScreenSize() override {
        return {Logical(GetSystemMetrics(SM_CXSCREEN)), Logical(GetSystemMetrics(SM_CYSCREEN))};
    }
    native::Size TextExtent(const TFont& font, const String& text) override {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, FontOf(font));
        const std::wstring wide = Wide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        DeleteDC(dc);
        return {Logical(size.cx), Logical(metrics.tmHeight)};
    }

  private:
    struct Viewer {
        HANDLE process = nullptr;
        HANDLE input = nullptr;
        DWORD id = 0;
    };
    // The running help viewers, one per help file. Each reads further commands from the pipe on its standard
    // input and ends when the pipe closes: when the program stops the layer, or when the process ends at all.
    std::map<std::wstring, Viewer> viewers_;
};

void Win32FrontEnd::Start() {
    dpi::BecomeAware();
    gDpi = int(dpi::System());
    // At twice the pixel density and above, the pictures are drawn at twice the pixels.
    detail::SetPixelScale(gDpi > 96 ? 2 : 1);
    RegisterClasses();
}

// The system's icon of the kind as a message box shows it, 32 logical pixels square, on the box's colour.
native::GlyphImage Win32FrontEnd::BoxIcon(TBoxKind kind) {
    LPCWSTR name = nullptr;
    switch (kind) {
    case TBoxKind::Information: name = MAKEINTRESOURCEW(32516); break;
    case TBoxKind::Warning: name = MAKEINTRESOURCEW(32515); break;
    case TBoxKind::Confirmation: name = MAKEINTRESOURCEW(32514); break;
    case TBoxKind::Error: name = MAKEINTRESOURCEW(32513); break;
    case TBoxKind::Plain: return {};
    }
    HICON icon = LoadIconW(nullptr, name);
    if (!icon) return {};
    const int scale = detail::PixelScale(), side = 32 * scale;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    native::GlyphImage image{side, scale, std::vector<std::uint32_t>(std::size_t(side) * std::size_t(side))};
    if (dib && bits) {
        HGDIOBJ old = SelectObject(dc, dib);
        const RECT all{0, 0, side, side};
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        for (std::size_t i = 0; i < image.argb.size(); ++i) image.argb[i] = 0xFF000000u | (p[i] & 0xFFFFFFu);
        SelectObject(dc, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(dc);
    return image;
}

// The system's caption font, as the title bar draws it.
native::Size Win32FrontEnd::CaptionExtent(const String& caption) {
    NONCLIENTMETRICSW metrics{};
    dpi::NonClientMetrics(metrics, UINT(Dpi()));
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring wide = Wide(caption);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return {Logical(size.cx), Logical(size.cy)};
}

bool Win32FrontEnd::StartHelpViewer(const String& file, int command, int data) {
    const std::string line = std::to_string(command) + " " + std::to_string(data) + "\n";
    wchar_t full[MAX_PATH * 4] = {};
    const std::wstring name = Wide(file);
    GetFullPathNameW(name.c_str(), DWORD(std::size(full)), full, nullptr);
    Viewer& viewer = viewers_[full];
    // A viewer still open on the file is asked to come to the front; one whose window was closed has ended.
    if (viewer.process && WaitForSingleObject(viewer.process, 0) == WAIT_TIMEOUT) {
        AllowSetForegroundWindow(viewer.id);
        DWORD written = 0;
        return WriteFile(viewer.input, line.data(), DWORD(line.size()), &written, nullptr) && written == line.size();
    }
    if (viewer.process) CloseHandle(viewer.process), CloseHandle(viewer.input);
    viewer = {};
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return false;
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // The viewer is a program of its own beside the game, started with its arguments quoted, no shell.
    const std::wstring program = ProgramFolder() + L"\\huecracker-help.exe";
    std::wstring commandLine = L"\"" + program + L"\" --commands-on-stdin \"" + name + L"\" " +
                               std::to_wstring(command) + L" " + std::to_wstring(data);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(read);
    if (!started) {
        CloseHandle(write);
        viewers_.erase(full);
        return false;
    }
    CloseHandle(process.hThread);
    AllowSetForegroundWindow(process.dwProcessId);
    viewer = {process.hProcess, write, process.dwProcessId};
    return true;
}

void Win32FrontEnd::EndHelpViewers() {
    for (auto& [file, viewer] : viewers_) {
        CloseHandle(viewer.input);
        if (WaitForSingleObject(viewer.process, 2000) == WAIT_TIMEOUT) {
            TerminateProcess(viewer.process, 0);
            WaitForSingleObject(viewer.process, 2000);
        }
        CloseHandle(viewer.process);
    }
    viewers_.clear();
}

} // namespace

void AddTimer(UINT_PTR id, native::TimerEvents* events) {
    if (events) HiddenHandler().timers[id] = events;
    else HiddenHandler().timers.erase(id);
}

// ---- Scale, fonts and surfaces --------------------------------------------------------------------------

int Dpi() {
    return gDpi;
}

void ChangeDpi(int dpi) {
    if (dpi <= 0 || dpi == gDpi) return;
    gDpi = dpi;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND top, LPARAM) -> BOOL {
        // Only windows of this front end's classes carry a handler (the system's own windows of the thread,
        // such as the input method's, keep their data for themselves).
        wchar_t name[8] = {};
        GetClassNameW(top, name, 8);
        if (name[0] != L'H' || name[1] != L'c') return TRUE;
        // Controls first, so that a window placed again shows them at their new places.
        EnumChildWindows(top, [](HWND child, LPARAM) -> BOOL {
            if (Handler* handler = Handler::Of(child)) handler->DpiChanged();
            return TRUE;
        }, 0);
        if (Handler* handler = Handler::Of(top)) handler->DpiChanged();
        return TRUE;
    }, 0);
}

RECT Device(const TRect& r) {
    return RECT{Device(r.Left), Device(r.Top), Device(r.Right), Device(r.Bottom)};
}

HFONT FontOf(const TFont& font) {
    static std::map<std::tuple<std::wstring, int, int, int, int>, HFONT> made;
    std::wstring face = Wide(String(font.Name));
    const TFontCharset charset = font.Charset;
    // A Shift-JIS face the system lacks, or one without Japanese glyphs, is IPA P Gothic shipped with the
    // game: the character set outranks the face name, as in the system's font mapper.
    if (face == L"MS PGothic") face = L"ＭＳ Ｐゴシック";
    if (charset == SHIFTJIS_CHARSET) face = JapaneseFace(face.empty() ? L"ＭＳ Ｐゴシック" : face);
    const TFontStyles style = font.Style;
    const int h = font.Height;
    const int bits = int(style.Contains(fsBold)) | int(style.Contains(fsItalic)) << 1 |
                     int(style.Contains(fsUnderline)) << 2 | int(style.Contains(fsStrikeOut)) << 3;
    const auto key = std::make_tuple(face, h, bits, int(charset), gDpi);
    if (const auto it = made.find(key); it != made.end()) return it->second;
    LOGFONTW lf{};
    // A negative height is the character height, a positive one the whole cell, as in LOGFONT itself.
    lf.lfHeight = h < 0 ? -Device(-h) : Device(h);
    lf.lfWeight = style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.Contains(fsItalic);
    lf.lfUnderline = style.Contains(fsUnderline);
    lf.lfStrikeOut = style.Contains(fsStrikeOut);
    lf.lfCharSet = charset == SHIFTJIS_CHARSET ? kShiftJisCharset : charset == ANSI_CHARSET ? 0 : kDefaultCharset;
    lf.lfQuality = DEFAULT_QUALITY;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT f = CreateFontIndirectW(&lf);
    made[key] = f;
    return f;
}

HFONT MessageFont() {
    const TFont font;
    return FontOf(font);
}

void PresentSurface(HDC dc, const detail::Surface& surface) {
    const int s = surface.Scale(), w = surface.Width() * s, h = surface.Height() * s;
    // A surface of one colour but for a band along its sides (a panel's face) is a fill and the band's parts;
    // its other pixels are never made. On a screen of another density the whole is scaled as one picture.
    if (!surface.HoldsPixels() && Device(surface.Width()) == w && Device(surface.Height()) == h) {
        const RECT all{0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(ColorRef(surface.UniformColour()));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        for (const detail::Surface::BandPart& part : surface.Band()) {
            const raster::PixelView& p = part.pixels;
            if (p.width <= 0 || p.height <= 0) continue;
            BITMAPINFO band{};
            band.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            SetDIBitsToDevice(dc, part.area.Left * s, part.area.Top * s, DWORD(p.width), DWORD(p.height), 0, 0, 0,
                              UINT(p.height), p.bits, &band, DIB_RGB_COLORS);
        }
        return;
    }
    BITMAPINFO info{};
    // Top-down 32-bit rows: 0xFFRRGGBB words are the bytes B, G, R, A in memory, as a DIB holds them.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const int shownW = Device(surface.Width()), shownH = Device(surface.Height());
    if (shownW == w && shownH == h) {
        SetDIBitsToDevice(dc, 0, 0, DWORD(w), DWORD(h), 0, 0, 0, UINT(h), surface.Bits(), &info, DIB_RGB_COLORS);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        StretchDIBits(dc, 0, 0, shownW, shownH, 0, 0, w, h, surface.Bits(), &info, DIB_RGB_COLORS,
                      0x00CC0020 /* SRCCOPY */);
    }
}

// ---- Handles and classes --------------------------------------------------------------------------------

Handler* Handler::Of(HWND hwnd) {
    return hwnd ? reinterpret_cast<Handler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

void Handler::Attach(HWND hwnd, Handler* handler) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(handler));
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (Handler* handler = Handler::Of(hwnd)) {
        LRESULT result = 0;
        if (handler->Message(msg, wp, lp, result)) return result;
    } else if (LRESULT result = 0; ForwardToChild(msg, wp, lp, result)) {
        return result;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool ForwardToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        child = HWND(lp);
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem;
        break;
    default:
        return false;
    }
    Handler* handler = Handler::Of(child);
    return handler && handler->Message(msg, wp, lp, result);
}

namespace {

// Containers pass their children's notifications on; everything else is the view's own.
LRESULT CALLBACK ViewProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (ForwardToChild(msg, wp, lp, result)) return result;
    if (Handler* handler = Handler::Of(hwnd); handler && handler->Message(msg, wp, lp, result)) return result;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

void RegisterClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // Every window shows the game's icon.
    HICON icon = LoadIconW(instance, L"MAINICON");
    WNDCLASSEXW top{sizeof top, CS_DBLCLKS, &Procedure, 0, 0, instance, icon, arrow, nullptr, nullptr, L"HcWindow", icon};
    RegisterClassExW(&top);
    WNDCLASSEXW view{sizeof view, 0, &ViewProcedure, 0, 0, instance, nullptr, arrow, nullptr, nullptr, L"HcView", nullptr};
    RegisterClassExW(&view);
    WNDCLASSEXW hidden{sizeof hidden, 0, &Procedure, 0, 0, instance, nullptr, arrow, nullptr, nullptr, L"HcHidden", nullptr};
    RegisterClassExW(&hidden);
}

HWND Parking() {
    static HWND parking = [] {
        RegisterClasses();
        HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, L"HcHidden", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        Handler::Attach(h, &HiddenHandler());
        return h;
    }();
    return parking;
}

// ---- Keys and the loop ----------------------------------------------------------------------------------

Word KeyCode(WPARAM vk, LPARAM) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return Word(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Word(vk);
    switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        return Word(vk);
    default:
        return 0;
    }
}

TShiftStates ShiftNow() {
    TShiftStates shift;
    if (GetKeyState(0x10 /* VK_SHIFT */) < 0) shift = shift << ssShift;
    if (GetKeyState(0x11 /* VK_CONTROL */) < 0) shift = shift << ssCtrl;
    if (GetKeyState(0x12 /* VK_MENU */) < 0) shift = shift << ssAlt;
    return shift;
}

bool PreTranslate(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_KEYUP &&
        msg.message != WM_SYSKEYUP)
        return false;
    HWND top = GetAncestor(msg.hwnd, GA_ROOT);
    if (!top) return false;
    return WindowKey(top, msg);
}

void RunLoop(const std::function<bool()>& done) {
    MSG msg;
    while (!done()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program ends: the outer loop must see the quit too.
            PostQuitMessage(int(msg.wParam));
            return;
        }
        if (PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void SetOthersEnabled(HWND except, bool enabled, std::vector<HWND>& changed) {
    if (enabled) {
        for (HWND h : changed) EnableWindow(h, TRUE);
        changed.clear();
        return;
    }
    struct Walk {
        HWND except;
        std::vector<HWND>* changed;
    } walk{except, &changed};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM p) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(p);
        // The application window stays enabled, so that its taskbar button brings the modal window up.
        if (h != w->except && h != Parking() && h != ApplicationWindow() && IsWindowEnabled(h)) {
            EnableWindow(h, FALSE);
            w->changed->push_back(h);
        }
        return TRUE;
    }, LPARAM(&walk));
}

} // namespace vcl::win32

namespace vcl::native {

FrontEnd& Platform() {
    static win32::Win32FrontEnd frontEnd;
    return frontEnd;
}

} // namespace vcl::native
