// The splash window, shown and painted by this module's start-up code before the main sequence runs.
#include "Splash.h"
#include "splash_picture.h"

using namespace vcl;

TSplashScreen* SplashScreen = nullptr;

TSplashScreen::TSplashScreen(TComponent* AOwner) : TForm(AOwner) {
    Caption = "SplashScreen";
    BorderStyle = bsNone;
    Position = poScreenCenter;
    Color = clBtnFace;
    ClientWidth = 379;
    ClientHeight = 371;

    Panel1 = new TPanel(this);
    Panel1->Parent = this;
    Panel1->SetBounds(64, 48, 249, 201);
    Panel1->BevelOuter = bvLowered;
    Panel1->BevelInner = bvLowered;
    Panel1->BevelWidth = 2;
    Panel1->Caption = "Panel1";

    Image1 = new TImage(this);
    Image1->Parent = Panel1;
    Image1->SetBounds(56, 32, 137, 137);
    LoadSplashPicture(Image1);

    StaticText1 = new TStaticText(this);
    StaticText1->Parent = this;
    StaticText1->SetBounds(104, 16, 175, 16);
    StaticText1->Caption = "ＱｕｉｌｌｆｅｒｎStdio　Project　Ｔａｒｎｅｌ";

    StaticText2 = new TStaticText(this);
    StaticText2->Parent = this;
    StaticText2->SetBounds(120, 288, 159, 16);
    StaticText2->Caption = "Ｓｔｒａｔｉｎｇ　ＨｕｅＳｌｅｕｔｈ．．．．";
    StaticText2->Color = clBtnFace;

    Label1 = new TLabel(this);
    Label1->Parent = this;
    Label1->SetBounds(120, 312, 102, 12);
    Label1->Caption = "Ｗａｉｔ　a　Ｍｉｎｉｔｅｓ！";
}

namespace {

void ShowSplash() {
    SplashScreen = new TSplashScreen(Application);
    SplashScreen->Show();
    SplashScreen->Update();
}

const bool registered = RegisterStartup(&ShowSplash);

} // namespace
