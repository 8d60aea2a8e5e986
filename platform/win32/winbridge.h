// The one way into the Win32 API for this front end's sources: windows.h with its lean, wide-character
// settings, and the conversions between the layer's types and Win32's. windows.h defines 25 of the layer's
// names as macros (RGB, the raster operation codes, the charsets, the key codes, the help commands), so they
// are undefined here again: the layer's own constants mean the same, and the few Win32 values this front
// end passes on are named below. No header of the shared layer includes this one.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>

#undef RGB
#undef SRCCOPY
#undef SRCPAINT
#undef SRCAND
#undef SRCINVERT
#undef NOTSRCCOPY
#undef MERGECOPY
#undef MERGEPAINT
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef SHIFTJIS_CHARSET
#undef VK_BACK
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef VK_DELETE
#undef VK_NUMPAD0
#undef HELP_CONTEXT
#undef HELP_QUIT
#undef HELP_CONTENTS
// And one of the native interface's: FrontEnd::CreateWindow. This front end calls CreateWindowExW.
#undef CreateWindow

#include "Types.h"

#include <string>
#include <string_view>

namespace vcl::win32 {

// The Win32 values behind the names undefined above that this front end hands to the system.
inline constexpr DWORD kRopSrcCopy = 0x00CC0020;
inline constexpr BYTE kShiftJisCharset = 128;
inline constexpr BYTE kDefaultCharset = 1;

constexpr COLORREF ColorRef(TColor c) {
    return COLORREF(c.Red() | c.Green() << 8 | c.Blue() << 16);
}

// The program's text is UTF-8; Win32's wide functions take UTF-16. Ill-formed input is replaced, never
// dropped silently.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace vcl::win32
