// The BMP decoder of every front end, so that all give the same pixels; stb/stbdecoder.cpp builds it on
// stb_image.
#pragma once

#include "Graphics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl::detail {

// A BMP file decoded: row-major, top row first.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<raster::Pixel> pixels;
};

// Decodes a BMP file held in memory whose layout has been checked; false when it holds no valid picture.
bool DecodeBmpWithStb(const std::uint8_t* data, std::size_t size, DecodedPicture& into);

} // namespace vcl::detail
