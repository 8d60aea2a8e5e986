// The splash's picture, with the splash's one catch, in a file of its own so that the browser build keeps the
// rest of the splash free of exceptions (platform/web/setup.cmake says why).
#include "splash_picture.h"

using namespace vcl;

void LoadSplashPicture(TImage* image) {
    try {
        image->Picture->LoadFromResourceName(":/splash.bmp");
    } catch (const Exception&) {
        // Without its picture the splash still says that the game is starting.
    }
}
