// The files the program reads: the pictures built into it, and those the page loaded for it.
#include "webfrontend.h"

// stb_image is built once, with the decoder of platform/stb/; here its inflater reads the built-in pictures.
#include <stb_image.h>

#include <climits>
#include <memory>

namespace vcl::web {

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    // The program's own pictures by the names they have in the desktop program: the 1x ones built in,
    // zlib-compressed; those at twice the pixels, which only a dense screen needs, as the page loaded them
    // from the site's res/ folder.
    if (!name.starts_with(":/")) return false;
    const String path = name.substr(2);
    const EmbeddedFile* file = nullptr;
    for (std::size_t i = 0; i < kEmbeddedFileCount && !file; ++i)
        if (path == kEmbeddedFiles[i].name) file = &kEmbeddedFiles[i];
    if (!file) return ReadPageFile("res/" + path, INT32_MAX, into) == native::FrontEnd::FileRead::Ok;
    int size = 0;
    const std::unique_ptr<char, void (*)(void*)> bytes(
        stbi_zlib_decode_malloc(reinterpret_cast<const char*>(file->bytes), int(file->size), &size),
        &stbi_image_free);
    if (!bytes) return false;
    into.assign(bytes.get(), bytes.get() + size);
    return true;
}

native::FrontEnd::FileRead ReadGameFile(const String& path, std::int64_t limit, std::vector<std::uint8_t>& into) {
    // Only the game's folder has files, and no folders.
    const String folder = String(kGameFolder) + "/";
    const String name = path.starts_with(folder) ? path.substr(folder.size()) : String();
    if (name.empty() || name.find('/') != String::npos) return native::FrontEnd::FileRead::CannotOpen;
    return ReadPageFile(name, limit, into);
}

} // namespace vcl::web
