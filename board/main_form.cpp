// The main window's form resource: its controls, their design-time settings, glyphs, menu and wiring.
#include "main.h"
#include "main_glyphs.h"

using namespace vcl;
using board::LoadGlyph;

namespace {

template <class Control>
Control* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new Control(owner);
    c->Parent = parent;
    c->SetBounds(left, top, width, height);
    return c;
}

// The window's three panels: raised outside and inside.
TPanel* RaisedPanel(TForm* form, int left, int top, int width, int height, int bevelWidth, int tabOrder,
                    const char* caption) {
    auto* panel = Place<TPanel>(form, form, left, top, width, height);
    panel->BevelOuter = bvRaised;
    panel->BevelInner = bvRaised;
    panel->BevelWidth = bevelWidth;
    panel->TabOrder = tabOrder;
    panel->Caption = caption;
    return panel;
}

// A 75 x 25 button with a glyph of its own name; it takes the keyboard focus in its tab order.
TBitBtn* GlyphButton(TComponent* owner, TWinControl* parent, int left, int top, int tabOrder, const String& name) {
    auto* button = Place<TBitBtn>(owner, parent, left, top, 75, 25);
    button->TabOrder = tabOrder;
    button->Caption = name;
    LoadGlyph(button->Glyph, name);
    return button;
}

TMenuItem* Item(TComponent* owner, TMenuItem* parent, const char* caption) {
    auto* item = new TMenuItem(owner);
    item->Caption = caption;
    parent->Add(item);
    return item;
}

} // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) { CreateControls(); }

void TForm1::CreateControls() {
    Caption = "Form1";
    BorderStyle = bsSingle;
    Position = poDesigned;
    Color = clBtnFace;
    SetBounds(192, 107, 640, 480);

    ImageList1 = new TImageList(this);

    Panel1 = RaisedPanel(this, 0, 0, 450, 436, 2, 0, "Panel1");

    Panel3 = RaisedPanel(this, 450, 330, 184, 106, 1, 1, "Panel3");

    MainMenu1 = new TMainMenu(this);
    File1 = Item(this, MainMenu1->Items, "ファイル(&F)");
    R2 = Item(this, File1, "もう一回（&R)");
    R1 = Item(this, File1, "やり直す（&C)");
    N1 = Item(this, File1, "-");
    x1 = Item(this, File1, "終了(&X)");
    x1->ShortCut = ShortCut('X', ssCtrl);
    S1 = Item(this, MainMenu1->Items, "設定(&S)");
    S2 = Item(this, S1, "レベル設定(&L)");
    S2->ShortCut = ShortCut('L', ssCtrl);
    Help1 = Item(this, MainMenu1->Items, "情報(&I)");
    H1 = Item(this, Help1, "ヘルプ（&H)");
    V1 = Item(this, Help1, "ヴァージョン情報（&V)");
    Menu = MainMenu1;

    Panel2 = RaisedPanel(this, 450, 0, 184, 330, 1, 2, "Panel2");

    Bevel1 = Place<TBevel>(this, Panel2, 26, 15, 132, 36);
    Image8 = Place<TImage>(this, Panel2, 28, 17, 128, 32);
    ShiftLeft = Place<TSpeedButton>(this, Panel2, 67, 61, 25, 25);
    LoadGlyph(ShiftLeft->Glyph, "ShiftLeft");
    ShiftRight = Place<TSpeedButton>(this, Panel2, 92, 61, 25, 25);
    LoadGlyph(ShiftRight->Glyph, "ShiftRight");

    GroupBox1 = Place<TGroupBox>(this, Panel2, 17, 95, 150, 100);
    GroupBox1->TabOrder = 0;
    GroupBox1->Caption = "GroupBox1";
    TSpeedButton** colours[] = {&SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6,
                                &SpeedButton7, &SpeedButton8, &SpeedButton9, &SpeedButton10};
    for (int k = 0; k < 8; ++k) {
        TSpeedButton* b = Place<TSpeedButton>(this, GroupBox1, 25 + 25 * (k % 4), 25 + 25 * (k / 4), 25, 25);
        LoadGlyph(b->Glyph, "SpeedButton" + std::to_string(k + 3));
        *colours[k] = b;
    }

    BitBtn4 = GlyphButton(this, Panel3, 54, 50, 0, "BitBtn4");

    GroupBox2 = Place<TGroupBox>(this, Panel2, 17, 200, 150, 120);
    GroupBox2->TabOrder = 1;
    GroupBox2->Caption = "GroupBox2";
    BitBtn1 = GlyphButton(this, GroupBox2, 37, 20, 0, "BitBtn1");
    BitBtn2 = GlyphButton(this, GroupBox2, 37, 50, 1, "BitBtn2");
    BitBtn3 = GlyphButton(this, GroupBox2, 37, 80, 2, "BitBtn3");

    Label2 = Place<TLabel>(this, Panel3, 27, 20, 130, 14);
    Label2->Caption = "Label2";

    Panel4 = Place<TPanel>(this, Panel1, 10, 10, 430, 416);
    Panel4->BevelOuter = bvNone;
    Panel4->Color = clWhite;
    Panel4->TabOrder = 0;
    Panel4->Caption = "Panel4";
    Image1 = Place<TImage>(this, Panel4, 150, 5, 202, 32);
    Label1 = Place<TLabel>(this, Panel4, 65, 10, 40, 12);
    Label1->Caption = "Label1";
    Label3 = Place<TLabel>(this, Panel4, 65, 45, 40, 12);
    Label3->Caption = "Label3";
    Label4 = Place<TLabel>(this, Panel4, 250, 45, 40, 12);
    Label4->Caption = "Label4";
    Image2 = Place<TImage>(this, Panel4, 65, 60, 320, 350);

    // Wiring.
    OnCreate = Handler(this, &TForm1::FormCreate);
    BitBtn1->OnClick = Handler(this, &TForm1::BitBtn1Click);
    BitBtn2->OnClick = Handler(this, &TForm1::BitBtn2Click);
    BitBtn3->OnClick = Handler(this, &TForm1::BitBtn3Click);
    BitBtn4->OnClick = Handler(this, &TForm1::BitBtn4Click);
    ShiftLeft->OnClick = Handler(this, &TForm1::GShift_Click);
    ShiftRight->OnClick = Handler(this, &TForm1::GShift_Click);
    for (TSpeedButton* b : ColourButtons()) b->OnClick = Handler(this, &TForm1::Color_Select_Click);
    // The menu's game commands run crosswise to the buttons of the same caption.
    R2->OnClick = Handler(this, &TForm1::BitBtn2Click);
    R1->OnClick = Handler(this, &TForm1::BitBtn3Click);
    x1->OnClick = Handler(this, &TForm1::BitBtn4Click);
    S2->OnClick = Handler(this, &TForm1::S2Click);
    H1->OnClick = Handler(this, &TForm1::H1Click);
    V1->OnClick = Handler(this, &TForm1::V1Click);
    // Keys reach the window first, whichever button has the focus.
    KeyPreview = true;
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftStates Shift) { FormKeyDown(Sender, Key, Shift); };
}
