// The splash's picture, which is built into the program.
#pragma once

#include "Vcl.h"

// The picture into `image`; without it the splash still says that the game is starting.
void LoadSplashPicture(vcl::TImage* image);
