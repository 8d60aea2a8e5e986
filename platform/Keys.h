// Keys: the classic virtual-key codes, the modifiers held with a key, and menu shortcuts.
#pragma once

#include "Types.h"

namespace vcl {

// Key codes of key events: the classic virtual-key numbers, so '0'..'9' and 'A'..'Z' stand for themselves
// and the digits of the numeric keypad have codes of their own.
inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_DELETE = 0x2E;
inline constexpr Word VK_NUMPAD0 = 0x60; // VK_NUMPAD0 + n is keypad digit n

enum class TShiftState : std::uint8_t { ssNone, ssShift, ssCtrl, ssAlt };
using enum TShiftState;
// The modifiers held with a key.
using TShiftStates = TSet<TShiftState>;

// A key with its modifier, as Ctrl+X is ShortCut('X', ssCtrl).
struct TShortCut {
    int key = 0;
    TShiftState shift = ssNone;
    constexpr bool operator==(const TShortCut&) const = default;
    // Whether the key pressed with exactly these modifiers is this shortcut.
    constexpr bool Matches(Word pressed, TShiftStates held) const {
        if (key == 0 || pressed != key) return false;
        return held == (shift == ssNone ? TShiftStates{} : TShiftStates{shift});
    }
};
constexpr TShortCut ShortCut(int key, TShiftState shift) {
    return TShortCut{key, shift};
}

} // namespace vcl
