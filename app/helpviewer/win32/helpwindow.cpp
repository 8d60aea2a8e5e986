// The Windows help viewer's window: a read-only RichEdit control that follows links only within the file.
#include "helpwindow.h"
#include "dpi.h"
#include "fonts.h"

#include <richedit.h>

#include <algorithm>
#include <cstdio>

namespace hc::help {

using vcl::win32::Utf8;
using vcl::win32::Wide;

namespace {

constexpr wchar_t kClassName[] = L"HueCrackerHelp";
constexpr int kCloseId = 100;

bool isRegularFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // A device or a pipe by that name would block or never end: only a file on disk counts.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true; // exists but cannot be opened: reported when read
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return disk;
}

std::wstring fullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (n == 0) return path;
    if (n >= full.size()) {
        full.resize(n);
        GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    }
    full.resize(wcslen(full.c_str()));
    return full;
}

// The plain-text test of the desktop viewer, in short: a file is HTML when it opens with markup.
bool looksLikeHtml(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    return first != std::string::npos && text[first] == '<';
}

DWORD CALLBACK streamIn(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* rest = reinterpret_cast<std::string_view*>(cookie);
    const std::size_t n = std::min(rest->size(), std::size_t(wanted));
    std::copy_n(rest->data(), n, buffer);
    rest->remove_prefix(n);
    *given = LONG(n);
    return 0;
}

// Wine's RichEdit breaks lines only at spaces (without them a Japanese paragraph runs on past the window's
// right edge in one line; its glyphs are spaced as on Windows either way), and draws a table's borders
// whole only around cells that end in a paragraph.
bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

} // namespace

RtfOptions HelpWindow::rtfOptions() const {
    RtfOptions options;
    options.spacesBetweenWideCharacters = underWine();
    options.cellsEndInAParagraph = underWine();
    // The game's face by its English name, which every Windows that has it knows (Wine's RTF reader
    // garbles names outside ASCII); any other in code page 932, as the document declares it.
    if (face_ == L"ＭＳ Ｐゴシック") return options;
    const int n = WideCharToMultiByte(932, 0, face_.c_str(), int(face_.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(n), '\0');
    WideCharToMultiByte(932, 0, face_.c_str(), int(face_.size()), bytes.data(), n, nullptr, nullptr);
    options.face.clear();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x80 && c != '\\' && c != '{' && c != '}' && c != ';') {
            options.face += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\'%02x", b);
            options.face += escaped;
        }
    }
    return options;
}

std::vector<std::wstring> helpSearchFolders() {
    std::vector<std::wstring> folders;
    std::wstring current(MAX_PATH, L'\0');
    current.resize(GetCurrentDirectoryW(DWORD(current.size()), current.data()));
    folders.push_back(current);
    const std::wstring own = vcl::win32::ProgramFolder();
    if (own != current) folders.push_back(own);
    return folders;
}

std::optional<std::wstring> locateHelpFile(const std::wstring& name, const std::vector<std::wstring>& folders) {
    if (name.empty()) return std::nullopt;
    if (name.find_first_of(L"\\/:") != std::wstring::npos) {
        const std::wstring path = fullPath(name);
        return isRegularFile(path) ? std::optional(path) : std::nullopt;
    }
    for (const std::wstring& folder : folders) {
        const std::wstring path = folder + L"\\" + name;
        if (isRegularFile(path)) return fullPath(path);
    }
    return std::nullopt;
}

HelpText loadHelpFile(const std::wstring& path) {
    if (!isRegularFile(path)) return {LoadStatus::NotFound, {}};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {LoadStatus::Unreadable, {}};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return {LoadStatus::Unreadable, {}};
    }
    if (size.QuadPart > kMaxHelpBytes) {
        CloseHandle(file);
        return {LoadStatus::TooLarge, {}};
    }
    // One byte past the cap tells a file that grew since the size check.
    std::string bytes(std::size_t(kMaxHelpBytes + 1), '\0');
    DWORD got = 0, n = 0;
    bool ok = true;
    while (got < bytes.size() && (ok = ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr)) &&
           n > 0)
        got += n;
    CloseHandle(file);
    if (!ok) return {LoadStatus::Unreadable, {}};
    bytes.resize(got);
    if (std::int64_t(bytes.size()) > kMaxHelpBytes) return {LoadStatus::TooLarge, {}};
    if (bytes.empty() || bytes.find('\0') != std::string::npos) return {LoadStatus::NotText, {}};
    // A character cut short at the very end is left out, as the desktop viewer's decoder leaves it.
    const std::size_t lead = bytes.find_last_not_of("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
                                                    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f"
                                                    "\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf"
                                                    "\xb0\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf");
    if (lead != std::string::npos && bytes.size() - lead < 4) {
        const auto b = static_cast<unsigned char>(bytes[lead]);
        const std::size_t needs = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (needs > bytes.size() - lead) bytes.resize(lead);
    }
    if (bytes.empty()) return {LoadStatus::NotText, {}};
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0) == 0)
        return {LoadStatus::NotText, {}};
    return {LoadStatus::Ok, std::move(bytes)};
}

HelpWindow::HelpWindow(std::wstring face) : face_(std::move(face)) {
    LoadLibraryW(L"Msftedit.dll");
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &HelpWindow::Procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, kClassName, L"HueCracker ヘルプ", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, this);
    const int dpi = int(vcl::win32::dpi::ForWindow(window_));
    SetWindowPos(window_, nullptr, 0, 0, MulDiv(640, dpi, 96), MulDiv(480, dpi, 96), SWP_NOMOVE | SWP_NOZORDER);
    centre();
    font_ = CreateFontW(-scaled(13), 0, 0, 0, FW_NORMAL, 0, 0, 0, vcl::win32::kShiftJisCharset, 0, 0, 0, 0,
                        face_.c_str());
    edit_ = CreateWindowExW(0, MSFTEDIT_CLASS,  L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                            0, 0, 10, 10, window_, nullptr, instance, nullptr);
    // Lines wrap at the window's width.
    SendMessageW(edit_, EM_SETTARGETDEVICE, 0, 0);
    SendMessageW(edit_, EM_SETEVENTMASK, 0, ENM_LINK);
    SendMessageW(edit_, EM_AUTOURLDETECT, FALSE, 0);
    SendMessageW(edit_, WM_SETFONT, WPARAM(font_), FALSE);
    icon_ = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | SS_ICON, 0, 0, 32, 32, window_, nullptr, instance,
                            nullptr);
    SendMessageW(icon_, STM_SETICON, WPARAM(LoadIconW(nullptr, MAKEINTRESOURCEW(32515) /* IDI_WARNING */)), 0);
    text_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOPREFIX, 0, 0, 10, 10, window_, nullptr, instance,
                            nullptr);
    close_ = CreateWindowExW(0, L"BUTTON", L"閉じる", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10,
                             window_, HMENU(INT_PTR(kCloseId)), instance, nullptr);
    for (HWND child : {text_, close_}) SendMessageW(child, WM_SETFONT, WPARAM(font_), FALSE);
    layout();
}

HelpWindow::~HelpWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

int HelpWindow::scaled(int pixels) const {
    return MulDiv(pixels, int(vcl::win32::dpi::ForWindow(window_)), 96);
}

LoadStatus HelpWindow::open(const std::wstring& name, const std::vector<std::wstring>& folders) {
    const auto path = locateHelpFile(name, folders);
    const HelpText help = path ? loadHelpFile(*path) : HelpText{LoadStatus::NotFound, {}};
    LoadStatus status = help.status;
    std::optional<RtfDocument> doc;
    if (status == LoadStatus::Ok && looksLikeHtml(help.text)) {
        if (const auto kept = keptMarkup(help.text)) doc = toRtf(*kept, rtfOptions());
        else status = LoadStatus::NotText;
    } else if (status == LoadStatus::Ok &&
               std::count(help.text.begin(), help.text.end(), '\n') >= kMaxHelpElements) {
        // Each line is a block of its own, laid out like an element.
        status = LoadStatus::NotText;
    }
    if (status != LoadStatus::Ok) {
        showMessage(statusMessage(status, Utf8(name)));
        return status;
    }
    links_.clear();
    anchors_.clear();
    if (doc) {
        std::string_view rest = doc->rtf;
        EDITSTREAM stream{DWORD_PTR(&rest), 0, &streamIn};
        SendMessageW(edit_, EM_STREAMIN, SF_RTF, LPARAM(&stream));
        markLinks(*doc);
    } else {
        SetWindowTextW(edit_, Wide(help.text).c_str());
    }
    showingMessage_ = false;
    SetWindowTextW(text_, L"");
    layout();
    showContents();
    return LoadStatus::Ok;
}

void HelpWindow::markLinks(const RtfDocument& doc) {
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG n = LONG(SendMessageW(edit_, EM_GETTEXTLENGTHEX, WPARAM(&length), 0));
    std::wstring text(std::size_t(n) + 1, L'\0');
    TEXTRANGEW range{{0, n}, text.data()};
    text.resize(std::size_t(SendMessageW(edit_, EM_GETTEXTRANGE, 0, LPARAM(&range))));
    // Each run stands in the control's text in order, with only marks of the layout between.
    std::vector<LONG> starts;
    std::size_t at = 0;
    for (const std::u16string& run : doc.runs) {
        const std::wstring wanted(run.begin(), run.end());
        const std::size_t found = text.find(wanted, at);
        if (found == std::wstring::npos) break;
        starts.push_back(LONG(found));
        at = found + wanted.size();
    }
    const auto startOf = [&](std::size_t run) { return run < starts.size() ? starts[run] : LONG(text.size()); };
    for (const auto& link : doc.links) {
        if (link.endRun <= link.firstRun || link.endRun > starts.size()) continue;
        const Range r{startOf(link.firstRun), LONG(starts[link.endRun - 1] + LONG(doc.runs[link.endRun - 1].size())),
                      link.href};
        CHARRANGE selection{r.start, r.end};
        SendMessageW(edit_, EM_EXSETSEL, 0, LPARAM(&selection));
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_LINK;
        format.dwEffects = CFE_LINK;
        SendMessageW(edit_, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
        links_.push_back(r);
    }
    for (const auto& a : doc.anchors) anchors_.emplace_back(a.name, startOf(a.run));
    CHARRANGE none{0, 0};
    SendMessageW(edit_, EM_EXSETSEL, 0, LPARAM(&none));
}

std::optional<LONG> HelpWindow::anchor(const std::string& name) const {
    for (const auto& [n, at] : anchors_)
        if (n == name) return at;
    return std::nullopt;
}

void HelpWindow::follow(const std::string& href) {
    if (href.size() < 2 || href[0] != '#') return;
    const auto at = anchor(href.substr(1));
    if (!at) return;
    // The topic's line comes to the top of the view: scrolled by its place in pixels, as lines differ in
    // height (and Wine counts EM_LINESCROLL in lines of the default height).
    POINT scroll{};
    SendMessageW(edit_, EM_GETSCROLLPOS, 0, LPARAM(&scroll));
    POINTL place{};
    SendMessageW(edit_, EM_POSFROMCHAR, WPARAM(&place), *at);
    scroll.y = std::max(0L, scroll.y + place.y);
    SendMessageW(edit_, EM_SETSCROLLPOS, 0, LPARAM(&scroll));
}

void HelpWindow::showContents() {
    // A contents topic that heads the file is shown from the very top; a file without it opens there too.
    const auto at = anchor(kContentsAnchor);
    if (!at || SendMessageW(edit_, EM_EXLINEFROMCHAR, 0, *at) == 0) {
        POINT top{0, 0};
        SendMessageW(edit_, EM_SETSCROLLPOS, 0, LPARAM(&top));
    } else
        follow(std::string("#") + kContentsAnchor);
}

void HelpWindow::bringToFront() {
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    showContents();
}

bool HelpWindow::preTranslate(const MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == 0x1B /* Esc */ &&
        (msg.hwnd == window_ || IsChild(window_, msg.hwnd))) {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

std::wstring HelpWindow::message() const {
    wchar_t buffer[512] = {};
    GetWindowTextW(text_, buffer, 512);
    return buffer;
}

void HelpWindow::showMessage(const std::string& text) {
    SetWindowTextW(edit_, L"");
    SetWindowTextW(text_, Wide(text).c_str());
    showingMessage_ = true;
    // A line of text needs no room for reading.
    RECT frame{0, 0, scaled(440), scaled(160)};
    vcl::win32::dpi::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, vcl::win32::dpi::ForWindow(window_));
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    centre();
    layout();
}

// In the middle of the work area of its screen, as the desktop viewer opens.
void HelpWindow::centre() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
    RECT r{};
    GetWindowRect(window_, &r);
    const RECT& work = monitor.rcWork;
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(window_, nullptr, work.left + std::max(0L, (work.right - work.left - w) / 2),
                 work.top + std::max(0L, (work.bottom - work.top - h) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HelpWindow::layout() {
    RECT client{};
    GetClientRect(window_, &client);
    ShowWindow(edit_, showingMessage_ ? SW_HIDE : SW_SHOW);
    for (HWND part : {icon_, text_, close_}) ShowWindow(part, showingMessage_ ? SW_SHOW : SW_HIDE);
    MoveWindow(edit_, 0, 0, client.right, client.bottom, TRUE);
    const int margin = scaled(24), icon = scaled(32), buttonW = scaled(80), buttonH = scaled(26);
    MoveWindow(icon_, margin, margin, icon, icon, TRUE);
    MoveWindow(text_, margin + icon + scaled(8), margin, client.right - 2 * margin - icon - scaled(8),
               client.bottom - 2 * margin - buttonH - scaled(8), TRUE);
    MoveWindow(close_, client.right - margin - buttonW, client.bottom - margin - buttonH, buttonW, buttonH, TRUE);
}

LRESULT CALLBACK HelpWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<HelpWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT HelpWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lp);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_NOTIFY: {
        const auto* link = reinterpret_cast<const ENLINK*>(lp);
        if (link->nmhdr.hwndFrom == edit_ && link->nmhdr.code == EN_LINK && link->msg == WM_LBUTTONUP) {
            for (const Range& r : links_)
                if (link->chrg.cpMin >= r.start && link->chrg.cpMin < r.end) follow(r.href);
            return 1;
        }
        break;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == kCloseId) PostMessageW(window_, WM_CLOSE, 0, 0);
        return 0;
    case kCommandMessage:
        bringToFront();
        return 0;
    case WM_CTLCOLORSTATIC:
        SetBkMode(HDC(wp), TRANSPARENT);
        return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DESTROY:
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, msg, wp, lp);
}

} // namespace hc::help
