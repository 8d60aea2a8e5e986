// The program entry in the page: starts the layer, runs the start-up hooks and the program's main sequence.
// main() returns once the main window shows; the page's events drive the program from then on.
#include "Platform.h"
#include "Seams.h"
#include "Vcl.h"
#include "bridge.h"

int main() {
    // Before any window or bitmap exists: on a dense screen every surface holds two device pixels to a
    // logical one, and pictures take their @2x files.
    vcl::detail::SetPixelScale(vcl::web::DenseScreen() ? 2 : 1);
    if (const double seed = vcl::web::TestSeed(); seed >= 0)
        vcl::seams::SetSeedSource([s = std::uint32_t(seed)] { return s; });
    vcl::StartPlatform();
    vcl::RunStartupHooks();
    ProgramMain();
    return 0;
}
