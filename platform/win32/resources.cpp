// The pictures built into the program: RCDATA resources of the executable, found by the names they have
// in every front end (":/splash.bmp"); builtin.inc, generated with the resource script, pairs the two.
#include "winfrontend.h"

#include <string_view>

namespace vcl::win32 {

namespace {

struct Builtin {
    std::string_view name;
    int id;
};

constexpr Builtin kBuiltins[] = {
#include "builtin.inc"
};

} // namespace

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    for (const Builtin& b : kBuiltins) {
        if (b.name != name) continue;
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(b.id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
        if (!bytes) return false;
        into.assign(bytes, bytes + SizeofResource(nullptr, found));
        return true;
    }
    return false;
}

} // namespace vcl::win32
