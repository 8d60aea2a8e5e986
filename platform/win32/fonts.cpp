// Finding the Japanese face, and adding the shipped one when the system has none.
#include "fonts.h"
#include "winbridge.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace vcl::win32 {

namespace {

bool SystemHas(const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = kShiftJisCharset;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t got[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, got);
    const int charset = GetTextCharset(dc);
    // The face itself must hold kana: a Latin face is given the charset and its glyphs by font linking.
    WORD glyph = 0xFFFF;
    GetGlyphIndicesW(dc, L"あ", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return charset == kShiftJisCharset && face == got && glyph != 0xFFFF;
}

// The shipped font, added once for the life of the process; the memory stays with it.
bool AddShippedFont() {
    static const bool added = [] {
        std::ifstream file(std::filesystem::path(ProgramFolder() + L"\\" + kFallbackFontFile), std::ios::binary);
        static std::vector<char> bytes(std::istreambuf_iterator<char>(file), {});
        DWORD count = 0;
        return !bytes.empty() && AddFontMemResourceEx(bytes.data(), DWORD(bytes.size()), nullptr, &count) &&
               count > 0;
    }();
    return added;
}

} // namespace

std::wstring JapaneseFace(const std::wstring& wanted) {
    static std::map<std::wstring, std::wstring> chosen;
    if (const auto it = chosen.find(wanted); it != chosen.end()) return it->second;
    std::wstring face = wanted;
    if (!SystemHas(wanted) && AddShippedFont() && SystemHas(kFallbackFace)) face = kFallbackFace;
    chosen[wanted] = face;
    return face;
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

} // namespace vcl::win32
