// The menus' Japanese where the system's menu font draws none: a Windows (or Wine prefix) of another
// language without a Japanese face linked into its interface font shows the game's menu captions as empty
// boxes. There the items are drawn by the program, in the menu font's size and the Japanese face of its
// windows (the shipped IPA P Gothic, added for this process only); elsewhere the system draws them as ever.
#include "dpi.h"
#include "fonts.h"
#include "winfrontend.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vcl::win32 {

namespace {

LOGFONTW MenuLogFont() {
    NONCLIENTMETRICSW metrics{};
    dpi::NonClientMetrics(metrics, UINT(Dpi()));
    return metrics.lfMenuFont;
}

// The pixels of the text in the font, black on white.
std::vector<std::uint32_t> Drawn(HFONT font, const wchar_t* text) {
    constexpr int w = 128, h = 32;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        pixels.assign(p, p + w * h);
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return pixels;
}

struct ItemText {
    std::wstring caption, shortcut;
    bool bar = false;
};

// The texts of the owner-drawn items, by the item data the menus hold; kept for the life of the program
// (a handful of items, made again only when a caption changes).
std::vector<std::unique_ptr<ItemText>>& Texts() {
    static std::vector<std::unique_ptr<ItemText>> texts;
    return texts;
}

} // namespace

bool MenusDrawnByTheProgram() {
    // Missing glyphs all draw the same box, so a word and its reverse look alike only then.
    static const bool lacking = [] {
        const LOGFONTW lf = MenuLogFont();
        HFONT font = CreateFontIndirectW(&lf);
        const bool same = Drawn(font, L"ファイル") == Drawn(font, L"ルイァフ");
        DeleteObject(font);
        return same;
    }();
    return lacking;
}

HFONT MenuFont() {
    static std::map<int, HFONT> made;
    if (const auto it = made.find(Dpi()); it != made.end()) return it->second;
    LOGFONTW lf = MenuLogFont();
    const std::wstring face = JapaneseFace(L"ＭＳ Ｐゴシック");
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfCharSet = kShiftJisCharset;
    HFONT font = CreateFontIndirectW(&lf);
    made[Dpi()] = font;
    return font;
}

ULONG_PTR MenuItemData(const std::wstring& caption, const std::wstring& shortcut, bool bar) {
    Texts().push_back(std::make_unique<ItemText>(ItemText{caption, shortcut, bar}));
    return ULONG_PTR(Texts().back().get());
}

namespace {

SIZE Extent(HDC dc, const std::wstring& text, UINT format) {
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

void MeasureMenuItem(MEASUREITEMSTRUCT& item) {
    const auto* text = reinterpret_cast<const ItemText*>(item.itemData);
    if (!text) return;
    const bool bar = text->bar;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    const SIZE caption = Extent(dc, text->caption, 0);
    const SIZE shortcut = Extent(dc, text->shortcut, DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    const int pad = Device(bar ? 6 : 4);
    const int check = bar ? 0 : GetSystemMetrics(SM_CXMENUCHECK) + pad;
    item.itemWidth = UINT(check + caption.cx + (text->shortcut.empty() ? 0 : Device(24) + shortcut.cx) + pad);
    item.itemHeight = UINT(std::max(int(metrics.tmHeight) + Device(bar ? 2 : 4), GetSystemMetrics(SM_CYMENU) - 1));
}

// The system knows no access key of an owner-drawn item: the item whose caption marks the key is chosen.
LRESULT MenuChar(HMENU menu, wchar_t key) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info) || !info.dwItemData) continue;
        const std::wstring& caption = reinterpret_cast<const ItemText*>(info.dwItemData)->caption;
        for (std::size_t at = caption.find(L'&'); at != std::wstring::npos && at + 1 < caption.size();
             at = caption.find(L'&', at + 2)) {
            if (caption[at + 1] != L'&' && towupper(caption[at + 1]) == towupper(key))
                return MAKELRESULT(i, MNC_EXECUTE);
        }
    }
    return MAKELRESULT(0, MNC_IGNORE);
}

void DrawMenuItem(const DRAWITEMSTRUCT& item) {
    const auto* text = reinterpret_cast<const ItemText*>(item.itemData);
    if (!text) return;
    const bool bar = text->bar;
    const bool selected = item.itemState & (ODS_SELECTED | ODS_HOTLIGHT);
    const bool grey = item.itemState & (ODS_GRAYED | ODS_DISABLED);
    const int back = selected ? COLOR_HIGHLIGHT : bar ? COLOR_MENUBAR : COLOR_MENU;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(back));
    HGDIOBJ old = SelectObject(item.hDC, MenuFont());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const int pad = Device(bar ? 6 : 4);
    RECT r = item.rcItem;
    const UINT accel = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    if (bar) {
        DrawTextW(item.hDC, text->caption.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | accel);
    } else {
        r.left += GetSystemMetrics(SM_CXMENUCHECK) + pad;
        r.right -= pad;
        DrawTextW(item.hDC, text->caption.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | accel);
        DrawTextW(item.hDC, text->shortcut.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    SelectObject(item.hDC, old);
}

} // namespace vcl::win32
