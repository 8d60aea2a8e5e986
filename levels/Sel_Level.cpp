// The level window and the drawing of codes for the level in force.
#include "Sel_Level.h"

#include "Codes.h"
#include "main.h"

using namespace vcl;

TLevelSelect* LevelSelect = nullptr;

TLevelSelect::TLevelSelect(TComponent* AOwner) : TForm(AOwner) {
    Caption = "レベルの選択";
    Color = clBtnFace;
    SetBounds(199, 168, 696, 480);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->Parent = this;
    GroupBox1->SetBounds(64, 24, 233, 330);
    GroupBox1->Caption = "レベルを選択して下さい";
    GroupBox1->TabOrder = 0;

    auto label = [this](int left, int top, int width, const char* caption) {
        auto* l = new TLabel(this);
        l->Parent = GroupBox1;
        l->SetBounds(left, top, width, 12);
        l->Caption = caption;
        return l;
    };
    auto radio = [this](int top, int width, const char* caption, int tabOrder) {
        auto* r = new TRadioButton(this);
        r->Parent = GroupBox1;
        r->SetBounds(40, top, width, 17);
        r->Caption = caption;
        r->TabOrder = tabOrder;
        return r;
    };
    // Top to bottom as they stand on screen; the tab order follows the numbers instead.
    Label1 = label(168, 24, 36, "難易度");
    RadioButton1 = radio(48, 113, "３色（重複あり）", 0);
    Label2 = label(168, 48, 12, "易");
    RadioButton2 = radio(86, 105, "４色（重複あり）", 1);
    Label3 = label(168, 88, 24, "標準");
    RadioButton3 = radio(124, 113, "５色（重複あり）", 2);
    RadioButton4 = radio(162, 113, "６色（重複あり）", 3);
    RadioButton7 = radio(199, 113, "８色（重複なし）", 6);
    RadioButton5 = radio(237, 113, "７色（重複あり）", 4);
    RadioButton6 = radio(275, 113, "８色（重複あり）", 5);
    Label4 = label(168, 277, 12, "難");

    OnCreate = Handler(this, &TLevelSelect::FormCreate);
    for (const Level& level : LevelsWithRepeats())
        level.button->OnClick = Handler(this, &TLevelSelect::RadioButtonClick);
    RadioButton7->OnClick = Handler(this, &TLevelSelect::RadioButton7Click);
}

std::array<TLevelSelect::Level, 6> TLevelSelect::LevelsWithRepeats() const {
    return {{{RadioButton1, 3}, {RadioButton2, 4}, {RadioButton3, 5},
             {RadioButton4, 6}, {RadioButton5, 7}, {RadioButton6, 8}}};
}

void TLevelSelect::FormCreate(TObject*) {
    BorderIcons = BorderIcons >> biMinimize >> biMaximize;
    Top = Form1->Top;
    Left = Form1->Left;
    Height = 390;
    Width = 245;
    GroupBox1->Top = 10;
    GroupBox1->Left = 10;
    GroupBox1->Height = 330;
    GroupBox1->Width = 215;
    RadioButton2->Checked = true;
}

int TLevelSelect::RandomColour(Byte n) { return Random(n); }

void TLevelSelect::RadioButtonClick(TObject* Sender) {
    Randomize();
    for (const Level& level : LevelsWithRepeats())
        if (Sender == level.button) {
            rules::DrawWithRepeats(Form1->NextCode, level.colours, [this](int n) { return RandomColour(Byte(n)); });
            EnableColourButtons(level.colours);
        }
    Form1->DrawHiddenCode();
}

void TLevelSelect::RadioButton7Click(TObject*) {
    Randomize();
    rules::DrawWithoutRepeats(Form1->NextCode, Random);
    EnableColourButtons(8);
    Form1->DrawHiddenCode();
}

void TLevelSelect::GenerateNextCode() {
    Byte n = 8;
    for (const Level& level : LevelsWithRepeats())
        if (level.button->Checked) n = level.colours;
    rules::DrawWithRepeats(Form1->NextCode, n, [this](int k) { return RandomColour(Byte(k)); });
    if (RadioButton7->Checked) rules::DrawWithoutRepeats(Form1->NextCode, Random);
}

// Colours 0..2 are in every level; the buttons of colours 3..7 follow the level's colour count.
void TLevelSelect::EnableColourButtons(Byte colours) {
    const auto buttons = Form1->ColourButtons();
    for (Byte c = 3; c < 8; ++c) buttons[c]->Enabled = c < colours;
}
