// The board's fixed numbers: the chips, the history's rows and columns, the chip list's images.
#pragma once

namespace board {

// Chips are 32 x 32 cells of the chip sheet, an 8 x 8 grid; a code or a verdict is a strip of four.
inline constexpr int kChip = 32;
inline constexpr int kSheetCells = 8;
inline constexpr int kSlots = 4;
inline constexpr int kStripWidth = kSlots * kChip;
// The ten turns of a game, one history row each, a row every 35 pixels.
inline constexpr int kTurns = 10;
inline constexpr int kRowPitch = 35;
// The columns of the history: row label, guess, verdict.
inline constexpr int kGuessLeft = 32, kGuessRight = kGuessLeft + kStripWidth;
inline constexpr int kVerdictLeft = 192, kVerdictRight = kVerdictLeft + kStripWidth;
// Images of the chip list: colour c is image kFirstColour + c; then the two verdict chips, the covered chip,
// and the row labels 1..10.
inline constexpr int kFirstColour = 1;
inline constexpr int kWhiteVerdict = 7;
inline constexpr int kBlackVerdict = 8;
inline constexpr int kCovered = 9;
inline constexpr int kFirstRowLabel = 20;

} // namespace board
