// The size of a line of text, as the front end measures it, asked once per font and text.
#pragma once

#include "native.h"

namespace vcl::detail {

native::Size TextExtent(const TFont& font, const String& text);

} // namespace vcl::detail
