// The glyphs of the main window's buttons, with the form resource's one catch, in a file of its own so that
// the browser build keeps the rest of the form free of exceptions (platform/web/setup.cmake says why).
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
