// The pictures built into the program, as files embedded in it.
#include "webfrontend.h"

// stb_image is built once, with the decoder of platform/stb/; here its inflater reads the built-in pictures.
#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace vcl::web {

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
