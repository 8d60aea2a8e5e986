// The glyphs of the main window's buttons. The one catch of the form resource is here, in a file of its own:
// the browser build builds only the files that catch to catch (platform/web/setup.cmake), and every call in
// such a file costs a round trip through the page's script.
#include "main_glyphs.h"

using namespace vcl;

namespace board {

void LoadGlyph(TBitmap* glyph, const String& name) {
    try {
        glyph->LoadFromResourceName(":/glyphs/" + name + ".bmp");
    } catch (const Exception&) {
    }
}

} // namespace board
