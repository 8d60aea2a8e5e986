// The level window: seven levels as radio buttons, and the drawing of codes for the level in force.
#pragma once

#include "Vcl.h"

class TLevelSelect : public vcl::TForm {
public:
    explicit TLevelSelect(vcl::TComponent* AOwner);

    vcl::TGroupBox* GroupBox1;
    vcl::TRadioButton* RadioButton1;
    vcl::TRadioButton* RadioButton2;
    vcl::TRadioButton* RadioButton3;
    vcl::TRadioButton* RadioButton4;
    vcl::TRadioButton* RadioButton5;
    vcl::TRadioButton* RadioButton6;
    vcl::TRadioButton* RadioButton7;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;

    void FormCreate(vcl::TObject* Sender);
    void RadioButton7Click(vcl::TObject* Sender);
    void RadioButtonClick(vcl::TObject* Sender);
    int RandomColour(vcl::Byte n);
    // Fills the main window's NextCode for the level in force, without reseeding.
    void GenerateNextCode();

private:
    struct Level {
        vcl::TRadioButton* button;
        vcl::Byte colours;
    };
    // The levels with repeats, fewest colours first.
    std::array<Level, 6> LevelsWithRepeats() const;
    void EnableColourButtons(vcl::Byte colours);
};

extern TLevelSelect* LevelSelect;
