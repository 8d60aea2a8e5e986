// Decoding BMP files for every front end, so that all give the same pixels: stb_image for uncompressed and
// bit-field files, and the run-length files, which stb_image does not read, expanded here. The caller has
// checked the layout, and for run-length data that it sets every pixel without a delta.
#include "bmpdecoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
// Its inflater too, with which the browser front end reads its built-in pictures, stored compressed.
#define STBI_SUPPORT_ZLIB
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include <cstdlib>
#include <memory>

namespace vcl::detail {

namespace {

std::uint32_t Field(const std::uint8_t* b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
    return v;
}

// Eight or four bits a pixel, run-length coded, bottom row first (BI_RLE8 and BI_RLE4).
bool DecodeRunLength(const std::uint8_t* data, std::size_t size, DecodedPicture& into) {
    if (size < 54) return false;
    const std::size_t infoSize = Field(data, 14, 4);
    const int width = std::int32_t(Field(data, 18, 4)), height = std::int32_t(Field(data, 22, 4));
    const int bits = int(Field(data, 28, 2));
    std::size_t colours = Field(data, 46, 4);
    if (colours == 0) colours = std::size_t(1) << bits;
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        14 + infoSize + 4 * colours > size)
        return false;
    std::vector<raster::Pixel> palette(std::size_t(1) << bits, raster::ToPixel(clBlack));
    for (std::size_t i = 0; i < colours && i < palette.size(); ++i) {
        const std::uint8_t* e = data + 14 + infoSize + 4 * i;
        palette[i] = 0xFF000000u | raster::Pixel(e[2]) << 16 | raster::Pixel(e[1]) << 8 | e[0];
    }
    into.width = width;
    into.height = height;
    into.pixels.assign(std::size_t(width) * std::size_t(height), raster::ToPixel(clWhite));
    const auto put = [&](int x, int row, int index) {
        if (x < width && row < height)
            into.pixels[std::size_t(height - 1 - row) * std::size_t(width) + std::size_t(x)] =
                palette[std::size_t(index)];
    };
    const bool four = bits == 4;
    // The pixel i of a run: a byte holds one index, or two (high nibble first).
    const auto index = [four](std::uint8_t byte, int i) { return four ? (i % 2 ? byte & 15 : byte >> 4) : byte; };
    int x = 0, row = 0;
    for (std::size_t at = Field(data, 10, 4); at + 2 <= size && row < height;) {
        const int count = data[at], code = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(x++, row, index(std::uint8_t(code), i));
        } else if (code == 0) {
            x = 0;
            ++row;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            return false;
        } else {
            const std::size_t bytes = four ? std::size_t(code + 1) / 2 : std::size_t(code);
            if (at + bytes > size) return false;
            for (int i = 0; i < code; ++i) put(x++, row, index(data[at + std::size_t(four ? i / 2 : i)], i));
            at += (bytes + 1) & ~std::size_t(1);
        }
    }
    return true;
}

} // namespace

bool DecodeBmpWithStb(const std::uint8_t* data, std::size_t size, DecodedPicture& into) {
    if (size >= 34 && Field(data, 14, 4) >= 40) {
        const std::uint32_t compression = Field(data, 30, 4);
        if (compression == 1 || compression == 2) return DecodeRunLength(data, size, into);
    }
    int width = 0, height = 0, channels = 0;
    // stb_image reports a top-down picture (stored top row first) with a negative height and reads it upright.
    if (size > std::size_t(INT32_MAX) || !stbi_info_from_memory(data, int(size), &width, &height, &channels))
        return false;
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgb(stbi_load_from_memory(data, int(size), &width, &height,
                                                                               &channels, 3),
                                                        &stbi_image_free);
    if (!rgb) return false;
    into.width = width;
    into.height = height;
    into.pixels.resize(std::size_t(width) * std::size_t(height));
    const stbi_uc* p = rgb.get();
    for (raster::Pixel& pixel : into.pixels) {
        pixel = 0xFF000000u | raster::Pixel(p[0]) << 16 | raster::Pixel(p[1]) << 8 | p[2];
        p += 3;
    }
    return true;
}

} // namespace vcl::detail
