// The current directory and the process's random generator.
#include "SysUtils.h"
#include "hooks.h"
#include "native.h"

#include <chrono>
#include <filesystem>
#ifdef __EMSCRIPTEN__
#include <ctime>
#endif

namespace vcl {

namespace {

// A linear congruential generator: small, fast and the same on every machine, so a seed replays a game.
std::uint32_t gSeed = 0;

// The milliseconds since the epoch.
long long MillisecondsNow() {
#ifdef __EMSCRIPTEN__
    // In the browser the C library's clock: the C++ library's clocks bring all of std::system_error, and
    // printf with it, into the program for a failure that the page's clock never has.
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#else
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
#endif
}

} // namespace

String GetCurrentDir() { return native::Platform().CurrentDir(); }

namespace native {

String FrontEnd::CurrentDir() {
    std::error_code ec;
    const auto dir = std::filesystem::current_path(ec);
    if (ec) return String(".");
    // UTF-8 on every system: Windows would give the narrow name in its ANSI code page.
    const std::u8string name = dir.u8string();
    return String(name.begin(), name.end());
}

} // namespace native

void Randomize() {
    if (const auto& source = detail::SeedSource()) {
        gSeed = source();
        return;
    }
    gSeed = std::uint32_t(MillisecondsNow() % (24LL * 60 * 60 * 1000));
}

int Random(int Range) {
    gSeed = gSeed * 134775813u + 1u;
    if (Range <= 0) return 0;
    return int((std::uint64_t(gSeed) * std::uint32_t(Range)) >> 32);
}

std::uint32_t GetRandSeed() { return gSeed; }
void SetRandSeed(std::uint32_t seed) { gSeed = seed; }

} // namespace vcl
