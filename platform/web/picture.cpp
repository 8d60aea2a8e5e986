// The files the program reads: the pictures built into it, and those the page loaded for it.
#include "webfrontend.h"

#include <climits>

namespace vcl::web {

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    // The program's own pictures by the names they have in the desktop program: the 1x ones built in;
    // those at twice the pixels, which only a dense screen needs, as the page loaded them from the site's
    // res/ folder.
    if (!name.starts_with(":/")) return false;
    const String path = name.substr(2);
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i) {
        const EmbeddedFile& file = kEmbeddedFiles[i];
        if (path == file.name) {
            into.assign(file.bytes, file.bytes + file.size);
            return true;
        }
    }
    return ReadPageFile("res/" + path, INT32_MAX, into) == native::FrontEnd::FileRead::Ok;
}

native::FrontEnd::FileRead ReadGameFile(const String& path, std::int64_t limit, std::vector<std::uint8_t>& into) {
    // Only the game's folder has files, and no folders.
    const String folder = String(kGameFolder) + "/";
    const String name = path.starts_with(folder) ? path.substr(folder.size()) : String();
    if (name.empty() || name.find('/') != String::npos) return native::FrontEnd::FileRead::CannotOpen;
    return ReadPageFile(name, limit, into);
}

} // namespace vcl::web
