// The program entry in the page: starts the layer, runs the start-up hooks and the program's main sequence.
// main() returns once the main window shows; the page's events drive the program from then on.
#include "Graphics.h"
#include "Platform.h"
#include "Testing.h"
#include "Vcl.h"

#include <emscripten.h>
#include <unistd.h>

namespace {

// A seed the page was given for a replayable game (its tests set one); negative when there is none.
EM_JS(double, js_test_seed, (), {
    const seed = Module.desk.testSeed;
    return typeof seed === "number" && seed >= 0 ? seed : -1;
});

} // namespace

// Whether the page is shown on a screen of higher pixel density (devicePixelRatio above 1).
EM_JS(int, js_dense_screen, (), { return window.devicePixelRatio > 1 ? 1 : 0; });

int main() {
    // Before any window or bitmap exists: on a dense screen every surface holds two device pixels to a
    // logical one, and pictures take their @2x files.
    vcl::detail::SetPixelScale(js_dense_screen() ? 2 : 1);
    if (const double seed = js_test_seed(); seed >= 0)
        vcl::testing::SetSeedSource([s = std::uint32_t(seed)] { return s; });
    // The page writes the files the game reads from its current folder into /game.
    if (chdir("/game") != 0) return 1;
    vcl::StartPlatform();
    vcl::RunStartupHooks();
    ProgramMain();
    return 0;
}

extern "C" {

// After the main window has closed: every window goes, and the page says that the game has ended.
EMSCRIPTEN_KEEPALIVE void hc_shutdown() { vcl::StopPlatform(); }
}
