// The splash window, shown before anything else of the program runs.
#pragma once

#include "Vcl.h"

class TSplashScreen : public vcl::TForm {
public:
    explicit TSplashScreen(vcl::TComponent* AOwner);

    vcl::TPanel* Panel1;
    vcl::TImage* Image1;
    vcl::TStaticText* StaticText1;
    vcl::TStaticText* StaticText2;
    vcl::TLabel* Label1;
};

extern TSplashScreen* SplashScreen;
