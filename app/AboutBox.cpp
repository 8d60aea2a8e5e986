// The About box.
#include "AboutBox.h"

using namespace vcl;

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) {
    Caption = "About HueCracker";
    BorderStyle = bsDialog;
    Color = clBtnFace;
    Position = poScreenCenter;
    ClientWidth = 329;
    ClientHeight = 382;

    Memo1 = new TMemo(this);
    Memo1->Parent = this;
    Memo1->SetBounds(40, 16, 185, 89);
    Memo1->TabOrder = 0;
    Memo1->Lines->Add("Memo1");

    OnCreate = Handler(this, &TForm3::FormCreate);
}

void TForm3::FormCreate(TObject*) {
    BorderIcons = BorderIcons >> biMinimize >> biMaximize;
    Width = 300;
    Height = 300;
    Memo1->Height = ClientHeight - 40;
    Memo1->Width = Width - 40;
    Memo1->Top = 20;
    Memo1->Left = 20;
    Memo1->Enabled = false;
    // What a screen reader calls the text box: the command that opened it.
    Memo1->AccessibleName = "ヴァージョン情報";
    Memo1->Lines->Clear();
    for (const char* line : {"HueCracker", "Ver.0.3.0.0", "", "Produced By", "QuillfernStudio", "Project　Tarnel", "",
                             "E-Mail Please Send To Me.", "tarnel@quillfern-studio.example", "・・・・・"})
        Memo1->Lines->Add(line);
}
