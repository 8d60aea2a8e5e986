// The board in words, for screen readers: the guess being built, the history and the hidden code.
#pragma once

#include "Judge.h"

#include <string>
#include <vector>

namespace spoken {

// A committed guess with its verdict, as one row of the history holds it.
struct Turn {
    rules::Code guess{};
    rules::Verdict verdict{};
};

// The name of colour index 0..7, as the help file names the chips.
std::string ColourName(rules::Byte colour);
// A slot's colour, or 空き for an empty one.
std::string SlotWords(rules::Byte slot);
// Four slots, left first, separated by spaces: "青 赤 空き 黒".
std::string CodeWords(const rules::Code& code);

// One line of the history, turn counted from 1: "1回目 青 赤 黄緑 黒、黒2 白1".
std::string HistoryLine(int turn, const Turn& t);
// The history's rows, one line each, or まだ予想はありません before the first guess.
std::string HistoryText(const std::vector<Turn>& turns);

// The hidden code: 隠されています until it is revealed, then its four colours.
std::string HiddenCodeText(bool revealed, const rules::Code& code);

// The guess being built and where the cursor stands: "青 空き 空き 空き、カーソルは2番目".
std::string GuessText(const rules::Code& slots, int cursor);
// Where the cursor stands, slot counted from 0: "カーソルは2番目".
std::string CursorWords(int cursor);
// The slot just filled, counted from 1: "1番目 青".
std::string SlotFilled(int slot, rules::Byte colour);

} // namespace spoken
