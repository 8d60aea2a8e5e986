// The main window: game state and commands, board drawing and guess entry.
#include "main.h"

#include "AboutBox.h"
#include "ChipSheet.h"
#include "Sel_Level.h"
#include "Splash.h"
#include "Win.h"

#include <algorithm>

using namespace vcl;
using namespace board;

TForm1* Form1 = nullptr;

namespace {

constexpr TRect kStrip = {0, 0, kStripWidth, kChip};
// The off-screen guess strip is wider than the four slots it holds.
constexpr int kGuessStripWidth = 192;

TRect HistoryRow(int row, int x1, int x2) { return Rect(x1, kRowPitch * row, x2, kRowPitch * row + kChip); }

// Filling white: solid white brush and white pen, then the rectangle.
void FillWhite(TCanvas* canvas, const TRect& area) {
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = clWhite;
    canvas->Pen->Color = clWhite;
    canvas->Rectangle(area);
}

// Releases the splash when the main window's creation ends, also when it ends early with an error.
struct SplashRelease {
    ~SplashRelease() {
        if (SplashScreen) SplashScreen->Release();
        SplashScreen = nullptr;
    }
};

} // namespace

// The strip of four chips exists only while one drawing operation runs, and goes on every path out of it.
class TForm1::WorkStripScope {
public:
    explicit WorkStripScope(TForm1& form) : form_(form) {
        form_.WorkStrip = std::make_unique<TBitmap>();
        form_.WorkStrip->Width = kStripWidth;
        form_.WorkStrip->Height = kChip;
    }
    ~WorkStripScope() { form_.WorkStrip.reset(); }
    WorkStripScope(const WorkStripScope&) = delete;
    WorkStripScope& operator=(const WorkStripScope&) = delete;

private:
    TForm1& form_;
};

std::array<TSpeedButton*, 8> TForm1::ColourButtons() const {
    return {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6,
            SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10};
}

// ---- Creation -------------------------------------------------------------------------------------------

void TForm1::FormCreate(TObject*) {
    BorderIcons = BorderIcons >> biMaximize;
    Caption = "HueCracker";
    Height = 480;
    Width = 640;
    Top = (Screen->Height - Height) / 2;
    Left = (Screen->Width - Width) / 2;
    const int W = ClientWidth, H = ClientHeight;

    Panel1->Height = H;
    Panel1->Width = 450;
    Panel2->Height = 330;
    Panel2->Width = W - 450;
    Panel2->Top = 0;
    Panel2->Left = 450;
    Panel3->Height = H - Panel2->Height;
    Panel3->Width = W - 450;
    Panel3->Top = Panel2->Height;
    Panel3->Left = 450;
    Panel4->Width = 430;
    Panel4->Height = Panel1->Height - 20;
    Panel4->Top = 10;
    Panel4->Left = 10;
    Panel1->Caption = "";
    Panel2->Caption = "";
    Panel3->Caption = "";
    Panel4->Caption = "";

    Image1->Height = 32;
    Image1->Width = 202;
    Image1->Top = 5;
    Image1->Left = 150;
    Image2->Height = 350;
    Image2->Width = 320;
    Image2->Top = 60;
    Image2->Left = 65;

    Label1->Caption = "私の選択";
    Label1->Left = 65;
    Label1->Top = 10;
    Label3->Caption = "あなたの履歴";
    Label3->Left = 65;
    Label3->Top = 45;
    Label4->Caption = "判定";
    Label4->Left = 250;
    Label4->Top = 45;

    Bevel1->Height = 36;
    Bevel1->Width = 132;
    Bevel1->Top = 15;
    Bevel1->Left = (Panel2->Width - Bevel1->Width) / 2;
    Image8->Height = 32;
    Image8->Width = 128;
    Image8->Left = Bevel1->Left + 2;
    Image8->Top = 17;

    GroupBox1->Height = 100;
    GroupBox1->Width = 150;
    GroupBox1->Left = (Panel2->Width - GroupBox1->Width) / 2;
    GroupBox1->Top = 95;
    GroupBox1->Caption = "チップの選択";
    GroupBox2->Height = 120;
    GroupBox2->Width = 150;
    GroupBox2->Top = GroupBox1->Top + GroupBox1->Height + 5;
    GroupBox2->Left = GroupBox1->Left;
    GroupBox2->Caption = "対応";

    ShiftLeft->Top = Bevel1->Top + Bevel1->Height + 10;
    ShiftLeft->Left = (Panel2->Width - ShiftLeft->Width - ShiftRight->Width) / 2;
    ShiftRight->Top = ShiftLeft->Top;
    ShiftRight->Left = ShiftLeft->Left + ShiftLeft->Width;

    // Four columns and two rows, centred in the group box.
    SpeedButton3->Left = (GroupBox1->Width - 4 * SpeedButton3->Width) / 2;
    SpeedButton3->Top = (GroupBox1->Height - 2 * SpeedButton3->Height) / 2;
    SpeedButton4->Left = SpeedButton3->Left + SpeedButton3->Width;
    SpeedButton4->Top = SpeedButton3->Top;
    SpeedButton5->Left = SpeedButton4->Left + SpeedButton4->Width;
    SpeedButton5->Top = SpeedButton3->Top;
    SpeedButton6->Left = SpeedButton5->Left + SpeedButton5->Width;
    SpeedButton6->Top = SpeedButton3->Top;
    SpeedButton7->Left = SpeedButton3->Left;
    SpeedButton7->Top = SpeedButton3->Top + SpeedButton3->Height;
    SpeedButton8->Left = SpeedButton7->Left + SpeedButton7->Width;
    SpeedButton8->Top = SpeedButton7->Top;
    SpeedButton9->Left = SpeedButton8->Left + SpeedButton8->Width;
    SpeedButton9->Top = SpeedButton7->Top;
    SpeedButton10->Left = SpeedButton9->Left + SpeedButton9->Width;
    SpeedButton10->Top = SpeedButton7->Top;

    BitBtn1->Top = 20;
    BitBtn1->Left = (GroupBox2->Width - BitBtn1->Width) / 2;
    BitBtn2->Top = BitBtn1->Top + BitBtn1->Height + 5;
    BitBtn2->Left = BitBtn1->Left;
    BitBtn3->Top = BitBtn2->Top + BitBtn2->Height + 5;
    BitBtn3->Left = BitBtn1->Left;
    BitBtn4->Top = 50;
    BitBtn4->Left = (Panel3->Width - BitBtn4->Width) / 2;

    BitBtn1->Caption = "決める";
    BitBtn2->Caption = "やり直す";
    BitBtn3->Caption = "もう一回";
    BitBtn4->Caption = "終わる";

    // The label's font is set in one go: each change of a property on its own is applied to the label.
    TFont titleFont;
    titleFont.Assign(*Label2->Font);
    titleFont.Name = "Arial";
    titleFont.Color = clGreen;
    titleFont.Height = 14;
    titleFont.Style = TFontStyles{fsItalic, fsUnderline};
    Label2->Font->Assign(titleFont);
    Label2->Caption = "ＨｕｅＣｒａｃｋｅｒ Ver.0.3";
    Label2->Top = 20;
    Label2->Width = 130;
    Label2->Left = (Panel3->Width - Label2->Width) / 2;

    CursorSlot = 0;
    for (int i = 0; i < kSlots; ++i) SlotFrames[i] = Rect(SlotX(i), 0, SlotX(i) + kChip - 1, kChip - 1);
    ResetGuessSlots();
    CelebrateWin = 1;
    GameOver = 0;
    NameControls();

    Image8->Canvas->Brush->Color = clBlue;
    Image8->Canvas->FrameRect(SlotFrames[0]);

    const SplashRelease releaseSplash;
    LoadChipImages();
    GuessStrip = std::make_unique<TBitmap>();
    GuessStrip->Width = kGuessStripWidth;
    GuessStrip->Height = kChip;
    DrawHiddenCode();
    DrawRowLabels();
}

// ---- Commands -------------------------------------------------------------------------------------------

void TForm1::BitBtn1Click(TObject*) {
    if (TurnCount >= kTurns) {
        ShowMessage("規定ターン数は終わっています。同じ問題で行うときは『やり直す』を押して下さい。");
        return;
    }
    if (GameOver != 0) {
        ShowMessage("１ゲームは終了してます。『もう一回』を押してゲームを再開して下さい。");
        return;
    }
    for (Byte slot : GuessSlots)
        if (slot > rules::kEmptyLimit) {
            MessageDlg("チップを４つ選択して下さい。", mtInformation, TMsgDlgButtons{mbYes}, 0);
            return;
        }
    CopyGuessToHistory(kStrip, HistoryRow(TurnCount, kGuessLeft, kGuessRight));
    JudgeGuess();
    SpeakTurn();
    ++TurnCount;
    ResetCursor();
    ResetGuessSlots();
    DescribeGuess();
}

void TForm1::JudgeGuess() {
    const rules::Verdict verdict = rules::Judge(SecretCode, GuessSlots);
    if (verdict.exact == kSlots) {
        RevealCode();
        GameOver = 1;
        if (CelebrateWin == 1 && Form2) Form2->Show();
    }
    DrawVerdict(verdict.exact, verdict.misplaced);
    if (verdict.exact < kSlots && TurnCount >= kTurns - 1) ShowMessage("あなたの負け！");
}

void TForm1::BitBtn2Click(TObject*) {
    if (GameOver != 0) {
        ShowMessage("１ゲームは終了しました。もう１ゲームする場合『もう一回』ボタンを押して下さい。");
        return;
    }
    for (Byte row = 0; row < kTurns; ++row) {
        ClearHistoryRow(row, kGuessLeft, kGuessRight);
        ClearHistoryRow(row, kVerdictLeft, kVerdictRight);
    }
    TurnCount = 0;
    ResetCursor();
    ResetGuessSlots();
    CelebrateWin = 0;
    ForgetTurns();
}

void TForm1::BitBtn3Click(TObject*) {
    ResetCursor();
    ResetGuessSlots();
    LevelSelect->GenerateNextCode();
    DrawHiddenCode();
    for (Byte row = 0; row < kTurns; ++row) {
        ClearHistoryRow(row, kGuessLeft, kGuessRight);
        ClearHistoryRow(row, kVerdictLeft, kVerdictRight);
    }
    TurnCount = 0;
    CelebrateWin = 1;
    GameOver = 0;
    ForgetTurns();
}

void TForm1::BitBtn4Click(TObject*) {
    ChipSheet.reset();
    GuessStrip.reset();
    LevelSelect->Close();
    Close();
}

void TForm1::S2Click(TObject*) { LevelSelect->Show(); }

void TForm1::V1Click(TObject*) {
    Application->CreateForm(Form3);
    Form3->ShowModal();
    delete Form3;
    Form3 = nullptr;
}

void TForm1::H1Click(TObject*) {
    Application->HelpFile = "HueCracker.HLP";
    Application->HelpCommand(HELP_CONTENTS, 0);
}

// ---- Board drawing --------------------------------------------------------------------------------------

void TForm1::LoadChipImages() {
    LoadChipSheet(ChipSheet, GetCurrentDir() + PathDelim + "IMAGE.BMP", *ImageList1);
}

void TForm1::DrawHiddenCode() {
    const WorkStripScope scope(*this);
    for (int i = 0; i < kSlots; ++i) {
        SecretCode[i] = NextCode[i];
        ImageList1->Draw(WorkStrip->Canvas, SlotX(i), 0, kCovered);
    }
    Image1->Canvas->CopyMode = SRCCOPY;
    Image1->Canvas->CopyRect(kStrip, WorkStrip->Canvas, kStrip);
    DescribeHiddenCode(false);
}

void TForm1::RevealCode() {
    const WorkStripScope scope(*this);
    for (int i = 0; i < kSlots; ++i)
        ImageList1->Draw(WorkStrip->Canvas, SlotX(i), 0, SecretCode[i] + kFirstColour);
    Image1->Canvas->CopyMode = SRCCOPY;
    Image1->Canvas->CopyRect(kStrip, WorkStrip->Canvas, kStrip);
    DescribeHiddenCode(true);
}

void TForm1::DrawRowLabels() {
    for (int r = 0; r < kTurns; ++r) ImageList1->Draw(Image2->Canvas, 0, kRowPitch * r, kFirstRowLabel + r);
}

void TForm1::CopyGuessToHistory(TRect Source, TRect Dest) {
    if (!GuessStrip) return;
    Image2->Canvas->CopyMode = SRCCOPY;
    Image2->Canvas->CopyRect(Dest, GuessStrip->Canvas, Source);
}

void TForm1::CopyVerdictToHistory(TRect Source, TRect Dest) {
    Image2->Canvas->CopyMode = SRCCOPY;
    Image2->Canvas->CopyRect(Dest, WorkStrip->Canvas, Source);
}

void TForm1::DrawVerdict(Byte Exact, Byte Misplaced) {
    const WorkStripScope scope(*this);
    int x = 0;
    for (int k = 0; k < Exact; ++k, x += kChip) ImageList1->Draw(WorkStrip->Canvas, x, 0, kBlackVerdict);
    for (int k = 0; k < Misplaced; ++k, x += kChip) ImageList1->Draw(WorkStrip->Canvas, x, 0, kWhiteVerdict);
    if (Exact + Misplaced >= 1)
        CopyVerdictToHistory(kStrip, HistoryRow(TurnCount, kVerdictLeft, kVerdictRight));
}

void TForm1::ClearHistoryRow(Byte Row, int X1, int X2) { FillWhite(Image2->Canvas, HistoryRow(Row, X1, X2)); }

// ---- Guess entry ----------------------------------------------------------------------------------------

void TForm1::Color_Select_Click(TObject* Sender) {
    const int x = SlotX(CursorSlot);
    ClearSlot(x, x + kChip);
    const auto buttons = ColourButtons();
    const auto k = Byte(std::find(buttons.begin(), buttons.end(), Sender) - buttons.begin());
    if (k >= buttons.size()) return;
    if (GuessStrip) ImageList1->Draw(GuessStrip->Canvas, x, 0, k + kFirstColour);
    GuessSlots[CursorSlot] = k;
    ShowGuessStrip();
    FrameCursor();
    const Byte filled = CursorSlot;
    AdvanceCursor();
    SpeakChip(filled, k);
}

void TForm1::GShift_Click(TObject* Sender) {
    if (Sender == ShiftLeft) {
        if (CursorSlot == 0) {
            ShiftLeft->Enabled = false;
            return;
        }
        ShiftRight->Enabled = true;
        --CursorSlot;
        FrameSlot(CursorSlot + 1, clWhite);
        FrameSlot(CursorSlot, clBlue);
    } else if (Sender == ShiftRight) {
        if (CursorSlot == kSlots - 1) {
            ShiftRight->Enabled = false;
            return;
        }
        ShiftLeft->Enabled = true;
        ++CursorSlot;
        FrameSlot(CursorSlot - 1, clWhite);
        FrameSlot(CursorSlot, clBlue);
    }
    SpeakCursor();
}

void TForm1::AdvanceCursor() {
    if (CursorSlot >= kSlots - 1) {
        ShiftRight->Enabled = false;
        return;
    }
    ++CursorSlot;
    FrameSlot(CursorSlot - 1, clWhite);
    FrameSlot(CursorSlot, clBlue);
}

void TForm1::FrameSlot(int Slot, TColor Colour) {
    Image8->Canvas->Brush->Color = Colour;
    Image8->Canvas->FrameRect(SlotFrames[Slot]);
}

void TForm1::FrameCursor() { FrameSlot(CursorSlot, clBlue); }

void TForm1::ShowGuessStrip() {
    if (!GuessStrip) return;
    Image8->Canvas->CopyMode = SRCCOPY;
    Image8->Canvas->CopyRect(kStrip, GuessStrip->Canvas, kStrip);
}

void TForm1::ClearGuess() {
    FillWhite(Image8->Canvas, kStrip);
    if (GuessStrip) FillWhite(GuessStrip->Canvas, kStrip);
}

void TForm1::ClearSlot(int X1, int X2) {
    if (GuessStrip) FillWhite(GuessStrip->Canvas, Rect(X1, 0, X2, kChip));
}

void TForm1::ResetGuessSlots() { GuessSlots.fill(rules::kEmptySlot); }

// After a judged guess, a retry or a new game: an empty strip and the cursor on slot 0.
void TForm1::ResetCursor() {
    ClearGuess();
    CursorSlot = 0;
    FrameCursor();
    ShiftRight->Enabled = true;
    ShiftLeft->Enabled = true;
}
