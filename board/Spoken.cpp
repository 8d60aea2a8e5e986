// The board in words, for screen readers.
#include "Spoken.h"

#include <array>

namespace spoken {

std::string ColourName(rules::Byte colour) {
    static constexpr std::array<const char*, 8> names = {"青", "赤", "黄緑", "えんじ", "黄", "赤と黄", "白", "黒"};
    return colour < names.size() ? names[colour] : "空き";
}

std::string SlotWords(rules::Byte slot) { return slot > rules::kEmptyLimit ? "空き" : ColourName(slot); }

std::string CodeWords(const rules::Code& code) {
    std::string words;
    for (rules::Byte slot : code) words += (words.empty() ? "" : " ") + SlotWords(slot);
    return words;
}

std::string HistoryLine(int turn, const Turn& t) {
    return std::to_string(turn) + "回目 " + CodeWords(t.guess) + "、黒" + std::to_string(t.verdict.exact) + " 白" +
           std::to_string(t.verdict.misplaced);
}

std::string HistoryText(const std::vector<Turn>& turns) {
    if (turns.empty()) return "まだ予想はありません";
    std::string text;
    for (std::size_t i = 0; i < turns.size(); ++i)
        text += (i ? "\n" : "") + HistoryLine(int(i) + 1, turns[i]);
    return text;
}

std::string HiddenCodeText(bool revealed, const rules::Code& code) {
    return revealed ? CodeWords(code) : "隠されています";
}

std::string CursorWords(int cursor) { return "カーソルは" + std::to_string(cursor + 1) + "番目"; }

std::string GuessText(const rules::Code& slots, int cursor) { return CodeWords(slots) + "、" + CursorWords(cursor); }

std::string SlotFilled(int slot, rules::Byte colour) {
    return std::to_string(slot + 1) + "番目 " + ColourName(colour);
}

} // namespace spoken
