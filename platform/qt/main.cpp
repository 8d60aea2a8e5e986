// The program entry: starts Qt and the layer, runs the start-up hooks, then the program's main sequence.
#include "Platform.h"
#include "Vcl.h"
#include "display.h"

int main(int argc, char** argv) {
    // The program reads no command line, so Qt sees the program name alone: its own options (-platform,
    // -reverse, -style ...) must not change the game. The environment still reaches Qt, as tests need.
    int qtArgc = argc > 0 ? 1 : 0;
    // Without a display: one plain line and exit status 1.
    const auto app = hc::qt::OpenApplication(qtArgc, argv, "huecracker");
    // Links the windows to the program's desktop entry (Wayland's app id, the desktop file hint on X11).
    QGuiApplication::setDesktopFileName(QStringLiteral(HC_APP_ID));
    vcl::StartPlatform();
    vcl::RunStartupHooks();
    ProgramMain();
    vcl::StopPlatform();
    return 0;
}
