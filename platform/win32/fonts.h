// The Japanese face of the program's windows on any Windows: the game's own where the system has it,
// otherwise IPA P Gothic, shipped beside the program (its licence allows that) and added for this process.
#pragma once

#include <string>

namespace vcl::win32 {

// The family name to ask for in place of `wanted` (UTF-16, e.g. L"ＭＳ Ｐゴシック"). A face counts as there
// when the system gives that face, in the Shift-JIS charset, for it (a glyph probe alone answers yes for the
// bitmap System font), and the face itself holds kana (a Latin face such as Arial has no Japanese glyphs
// of its own). Looked up once a face.
std::wstring JapaneseFace(const std::wstring& wanted);

// The file shipped with the program that JapaneseFace falls back on, in the program's own folder.
inline constexpr wchar_t kFallbackFontFile[] = L"ipagp.ttf";
inline constexpr wchar_t kFallbackFace[] = L"IPAPGothic";

// The folder of the running program, without a trailing separator.
std::wstring ProgramFolder();

} // namespace vcl::win32
