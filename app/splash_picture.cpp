// The splash's picture. The splash's one catch is here, in a file of its own: the browser build builds only
// the files that catch to catch (platform/web/setup.cmake), and every call in such a file costs a round trip
// through the page's script.
#include "splash_picture.h"

using namespace vcl;

void LoadSplashPicture(TImage* image) {
    try {
        image->Picture->LoadFromResourceName(":/splash.bmp");
    } catch (const Exception&) {
        // Without its picture the splash still says that the game is starting.
    }
}
