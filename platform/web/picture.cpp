// Decoding pictures with stb_image, and the pictures built into the program as files embedded in it.
#include "webfrontend.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
// Its inflater, for the built-in pictures, which are stored compressed.
#define STBI_SUPPORT_ZLIB
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace vcl::web {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, native::DecodedPicture& into) {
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

namespace {

bool ReadFile(const String& path, std::vector<std::uint8_t>& into) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    into.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    // The program's own pictures are under /res, by the names they have in the desktop program: the 1x ones
    // embedded, zlib-compressed as NAME.z; those at twice the pixels, which only a dense screen needs, as the
    // page fetched them.
    if (!name.starts_with(":/")) return false;
    const String path = "/res/" + name.substr(2);
    std::vector<std::uint8_t> packed;
    if (!ReadFile(path + ".z", packed)) return ReadFile(path, into);
    if (packed.size() > std::size_t(INT32_MAX)) return false;
    int size = 0;
    const std::unique_ptr<char, void (*)(void*)> bytes(
        stbi_zlib_decode_malloc(reinterpret_cast<const char*>(packed.data()), int(packed.size()), &size),
        &stbi_image_free);
    if (!bytes) return false;
    into.assign(bytes.get(), bytes.get() + size);
    return true;
}

} // namespace vcl::web
