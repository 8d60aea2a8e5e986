// The BMP decoder of the front ends without one of their own (the browser and Windows), so that both give
// the same pixels. Code of those front ends, not of the shared layer: it is built on stb_image.
#pragma once

#include "native.h"

namespace vcl::detail {

// FrontEnd::DecodeBmp for those front ends.
bool DecodeBmpWithStb(const std::uint8_t* data, std::size_t size, native::DecodedPicture& into);

} // namespace vcl::detail
