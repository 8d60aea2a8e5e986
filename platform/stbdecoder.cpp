// Decoding BMP files with stb_image, for the front ends without a decoder of their own (the browser and
// Windows), so that both give the same pixels.
#include "frontend.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include <memory>

namespace vcl::detail {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture& into) {
    int width = 0, height = 0, channels = 0;
    if (size > std::size_t(INT32_MAX) ||
        !stbi_info_from_memory(data, int(size), &width, &height, &channels) || width <= 0 || height <= 0 ||
        width > kMaxBitmapSide || height > kMaxBitmapSide)
        return false;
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
