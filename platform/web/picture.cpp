// The pictures built into the program, as files embedded in it.
#include "webfrontend.h"

#include <fstream>
#include <iterator>

namespace vcl::web {

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    // The program's own pictures are embedded under /res, by the names they have in the desktop program.
    if (!name.starts_with(":/")) return false;
    std::ifstream file("/res/" + name.substr(2), std::ios::binary);
    if (!file) return false;
    into.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

} // namespace vcl::web
