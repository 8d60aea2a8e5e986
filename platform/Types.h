// Value types shared by the whole layer: strings, colours, rectangles and raster operation codes.
#pragma once

#include "Set.h"

#include <cstdint>
#include <string>

namespace vcl {

// Text is UTF-8 throughout the program.
using String = std::string;

using Byte = std::uint8_t;
using Word = std::uint16_t;

// A 24-bit RGB colour. Stored as 0xRRGGBB; comparisons are exact.
struct TColor {
    std::uint32_t rgb = 0;
    constexpr bool operator==(const TColor&) const = default;
    constexpr int Red() const { return int(rgb >> 16 & 0xFF); }
    constexpr int Green() const { return int(rgb >> 8 & 0xFF); }
    constexpr int Blue() const { return int(rgb & 0xFF); }
};

constexpr TColor RGB(int r, int g, int b) {
    return TColor{std::uint32_t((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF))};
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clMaroon = RGB(128, 0, 0);
inline constexpr TColor clGreen = RGB(0, 128, 0);
inline constexpr TColor clOlive = RGB(128, 128, 0);
inline constexpr TColor clNavy = RGB(0, 0, 128);
inline constexpr TColor clPurple = RGB(128, 0, 128);
inline constexpr TColor clTeal = RGB(0, 128, 128);
inline constexpr TColor clGray = RGB(128, 128, 128);
inline constexpr TColor clSilver = RGB(192, 192, 192);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clLime = RGB(0, 255, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clFuchsia = RGB(255, 0, 255);
inline constexpr TColor clAqua = RGB(0, 255, 255);
inline constexpr TColor clWhite = RGB(255, 255, 255);
// System colours resolve to the classic desktop scheme, fixed so pictures look the same everywhere.
inline constexpr TColor clBtnFace = RGB(212, 208, 200);
inline constexpr TColor clBtnHighlight = RGB(255, 255, 255);
inline constexpr TColor clBtnShadow = RGB(128, 128, 128);
inline constexpr TColor cl3DDkShadow = RGB(64, 64, 64);
inline constexpr TColor cl3DLight = RGB(212, 208, 200);
inline constexpr TColor clWindow = RGB(255, 255, 255);
inline constexpr TColor clWindowText = RGB(0, 0, 0);
inline constexpr TColor clGrayText = RGB(128, 128, 128);

namespace detail {

// A wide result brought back into int, saturating at its ends.
constexpr int ClampInt(std::int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}

} // namespace detail

// A rectangle in pixels; Right and Bottom are exclusive. Width and height are computed wide and saturate,
// so extreme coordinates never wrap round: a rectangle with Right left of Left always has a negative width.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr int Width() const { return detail::ClampInt(std::int64_t(Right) - Left); }
    constexpr int Height() const { return detail::ClampInt(std::int64_t(Bottom) - Top); }
    constexpr bool operator==(const TRect&) const = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }

struct TPoint {
    int X = 0, Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

// The edges of panels and bevels.
enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };
using enum TBevelCut;
enum class TBevelShape : std::uint8_t { bsBox, bsFrame };
using enum TBevelShape;
enum class TBevelStyle : std::uint8_t { bsLowered, bsRaised };
using enum TBevelStyle;

// The borders of windows and the icons in their caption bars.
enum class TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TFormBorderStyle;
enum class TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize };
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;

// Raster operations of the canvas copy, by their classic names.
enum class TCopyMode : std::uint8_t { SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY, MERGECOPY, MERGEPAINT };
using enum TCopyMode;

} // namespace vcl
