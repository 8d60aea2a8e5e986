// The main window without a mouse and through a screen reader: keys for the buttons, and the board in words.
#include "main.h"

using namespace vcl;

// 1..8 on either row of digits stand for the colour buttons, Backspace for the left arrow. A key does what
// a click on its button does, and nothing while the button is disabled.
void TForm1::FormKeyDown(TObject*, Word& Key, TShiftStates Shift) {
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    TSpeedButton* button = nullptr;
    if (Key >= '1' && Key <= '8') button = ColourButtons()[Key - '1'];
    else if (Key >= VK_NUMPAD0 + 1 && Key <= VK_NUMPAD0 + 8) button = ColourButtons()[Key - VK_NUMPAD0 - 1];
    else if (Key == VK_BACK) button = ShiftLeft;
    if (!button) return;
    Key = 0;
    if (button->Enabled) button->Click();
}

void TForm1::NameControls() {
    const auto buttons = ColourButtons();
    for (Byte c = 0; c < buttons.size(); ++c) {
        buttons[c]->AccessibleName = spoken::ColourName(c);
        buttons[c]->AccessibleDescription = "キー " + std::to_string(c + 1);
    }
    ShiftLeft->AccessibleName = "カーソルを左へ";
    ShiftLeft->AccessibleDescription = "Backspace キー";
    ShiftRight->AccessibleName = "カーソルを右へ";
    for (TControl* c : std::initializer_list<TControl*>{BitBtn1, BitBtn2, BitBtn3, BitBtn4, GroupBox1, GroupBox2})
        c->AccessibleName = c->Caption;
    Image1->AccessibleName = Label1->Caption;
    Image2->AccessibleName = String(Label3->Caption) + "と" + String(Label4->Caption);
    Image8->AccessibleName = "あなたの予想";
    DescribeHiddenCode(false);
    DescribeGuess();
    Image2->AccessibleDescription = spoken::HistoryText(SpokenTurns);
}

void TForm1::DescribeHiddenCode(bool Revealed) {
    Image1->AccessibleDescription = spoken::HiddenCodeText(Revealed, SecretCode);
}

void TForm1::DescribeGuess() { Image8->AccessibleDescription = spoken::GuessText(GuessSlots, CursorSlot); }

void TForm1::SpeakChip(Byte Slot, Byte Colour) {
    DescribeGuess();
    Image8->Announce(spoken::SlotFilled(Slot, Colour));
}

void TForm1::SpeakCursor() {
    DescribeGuess();
    Image8->Announce(spoken::CursorWords(CursorSlot));
}

// Called once the guess of row TurnCount is judged, before the next turn clears it.
void TForm1::SpeakTurn() {
    const spoken::Turn turn{GuessSlots, rules::Judge(SecretCode, GuessSlots)};
    SpokenTurns.resize(TurnCount);
    SpokenTurns.push_back(turn);
    Image2->AccessibleDescription = spoken::HistoryText(SpokenTurns);
    const String row = spoken::HistoryLine(TurnCount + 1, turn);
    // A win is one announcement, the row's verdict and the code it reveals: a reader may drop the first of
    // two that come at once.
    if (turn.verdict.exact == 4)
        Image1->Announce(row + "。当たりです。答えは " + spoken::CodeWords(SecretCode));
    else
        Image2->Announce(row);
}

// After a retry or a new game: an empty history and an empty guess.
void TForm1::ForgetTurns() {
    SpokenTurns.clear();
    Image2->AccessibleDescription = spoken::HistoryText(SpokenTurns);
    DescribeGuess();
}
