// The glyphs of the main window's buttons, which are built into the program.
#pragma once

#include "Vcl.h"

namespace board {

// The glyph NAME into `glyph`; should one be missing, its button stays plain rather than the window failing.
void LoadGlyph(vcl::TBitmap* glyph, const vcl::String& name);

} // namespace board
