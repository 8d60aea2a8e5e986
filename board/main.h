// The main window: the game board with its state, its commands, the board drawing and guess entry.
#pragma once

#include "Judge.h"
#include "Layout.h"
#include "Spoken.h"
#include "Vcl.h"

#include <array>
#include <memory>
#include <vector>

class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* AOwner);

    // Controls, in the order of the form resource.
    vcl::TImageList* ImageList1;
    vcl::TPanel* Panel1;
    vcl::TPanel* Panel3;
    vcl::TMainMenu* MainMenu1;
    vcl::TMenuItem* File1;
    vcl::TMenuItem* Help1;
    vcl::TPanel* Panel2;
    vcl::TBevel* Bevel1;
    vcl::TImage* Image8;
    vcl::TSpeedButton* ShiftLeft;
    vcl::TSpeedButton* ShiftRight;
    vcl::TGroupBox* GroupBox1;
    vcl::TSpeedButton* SpeedButton3;
    vcl::TSpeedButton* SpeedButton4;
    vcl::TSpeedButton* SpeedButton5;
    vcl::TSpeedButton* SpeedButton6;
    vcl::TSpeedButton* SpeedButton7;
    vcl::TSpeedButton* SpeedButton8;
    vcl::TSpeedButton* SpeedButton9;
    vcl::TSpeedButton* SpeedButton10;
    vcl::TMenuItem* x1;
    vcl::TMenuItem* N1;
    vcl::TMenuItem* R1;
    vcl::TMenuItem* R2;
    vcl::TMenuItem* H1;
    vcl::TMenuItem* V1;
    vcl::TBitBtn* BitBtn4;
    vcl::TGroupBox* GroupBox2;
    vcl::TBitBtn* BitBtn1;
    vcl::TBitBtn* BitBtn2;
    vcl::TBitBtn* BitBtn3;
    vcl::TLabel* Label2;
    vcl::TPanel* Panel4;
    vcl::TImage* Image1;
    vcl::TLabel* Label1;
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;
    vcl::TMenuItem* S1;
    vcl::TMenuItem* S2;
    vcl::TImage* Image2;

    // Event handlers.
    void FormCreate(vcl::TObject* Sender);
    void BitBtn4Click(vcl::TObject* Sender);
    void Color_Select_Click(vcl::TObject* Sender);
    void BitBtn1Click(vcl::TObject* Sender);
    void BitBtn3Click(vcl::TObject* Sender);
    void BitBtn2Click(vcl::TObject* Sender);
    void GShift_Click(vcl::TObject* Sender);
    void V1Click(vcl::TObject* Sender);
    void S2Click(vcl::TObject* Sender);
    void H1Click(vcl::TObject* Sender);

    // Guess entry and cursor.
    vcl::Byte CursorSlot = 0;
    std::array<vcl::TRect, 4> SlotFrames{};
    // Board drawing. The window owns the chip sheet and the guess strip; WorkStrip exists only while one
    // drawing operation runs. The cell bitmap and the scratch rectangles are locals of the operations.
    std::unique_ptr<vcl::TBitmap> ChipSheet;
    std::unique_ptr<vcl::TBitmap> GuessStrip;
    std::unique_ptr<vcl::TBitmap> WorkStrip;
    // The game.
    rules::Code SecretCode{};
    rules::Code GuessSlots{};
    vcl::Byte TurnCount = 0;
    vcl::Byte CelebrateWin = 0;
    vcl::Byte GameOver = 0;
    std::array<vcl::Byte, 8> NextCode{};

    // Board drawing, called by the commands and by the level window.
    void LoadChipImages();
    void DrawHiddenCode();
    void RevealCode();
    void DrawRowLabels();
    void CopyGuessToHistory(vcl::TRect Source, vcl::TRect Dest);
    void DrawVerdict(vcl::Byte Exact, vcl::Byte Misplaced);
    void CopyVerdictToHistory(vcl::TRect Source, vcl::TRect Dest);
    void ClearHistoryRow(vcl::Byte Row, int X1, int X2);

    // Guess entry.
    static int SlotX(int Slot) { return board::kChip * Slot; }
    void ShowGuessStrip();
    void FrameCursor();
    void ClearGuess();
    void ClearSlot(int X1, int X2);
    void AdvanceCursor();
    void ResetGuessSlots();

    // The rule that judges a committed guess and ends a game.
    void JudgeGuess();

    // The colour buttons, colour index 0 first.
    std::array<vcl::TSpeedButton*, 8> ColourButtons() const;

    // Keys and words for players without a mouse or with a screen reader. Keys click the buttons the
    // mouse clicks; the words follow what the board shows.
    void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftStates Shift);
    void NameControls();
    void DescribeHiddenCode(bool Revealed);
    void DescribeGuess();
    void SpeakChip(vcl::Byte Slot, vcl::Byte Colour);
    void SpeakCursor();
    void SpeakTurn();
    void ForgetTurns();
    // The committed guesses of the game with their verdicts, row 0 first.
    std::vector<spoken::Turn> SpokenTurns;

private:
    class WorkStripScope;
    void CreateControls();
    void FrameSlot(int Slot, vcl::TColor Colour);
    void ResetCursor();
};

extern TForm1* Form1;
