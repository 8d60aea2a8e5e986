// The victory window's form resource: its settings, its two components and the wiring of its events.
#include "Win.h"

using namespace vcl;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
    Caption = "GOOD!";
    // The picture says it to the eye; a screen reader says it in words.
    AccessibleName = "GOOD! 当たりです";
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    Color = clBtnFace;
    // The default window font is kept; the window draws no text.
    ClientWidth = 688;
    ClientHeight = 453;

    // The timer runs for the whole program, also while the window is hidden.
    Timer1 = new TTimer(this);
    Timer1->Interval = 50;
    Timer1->Enabled = true;
    Timer1->OnTimer = Handler(this, &TForm2::Timer1Timer);

    // A menu without items: the window shows no menu bar.
    MainMenu1 = new TMainMenu(this);
    Menu = MainMenu1;

    OnCreate = Handler(this, &TForm2::FormCreate);
    OnShow = Handler(this, &TForm2::FormShow);
    OnClick = Handler(this, &TForm2::FormClick);
}
