// The pictures built into the program, as files embedded in it.
#include "webfrontend.h"

// stb_image is built once, with the decoder of platform/stb/; here its inflater reads the built-in pictures.
#include <stb_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace vcl::web {

namespace {

// In one read, without the streams library, whose first use costs the start a few milliseconds.
bool ReadFile(const String& path, std::vector<std::uint8_t>& into) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        into.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (ok && got < into.size()) {
            const ssize_t n = ::read(fd, into.data() + got, into.size() - got);
            ok = n > 0;
            if (ok) got += std::size_t(n);
        }
    }
    ::close(fd);
    return ok;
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
