// The program entry of the Windows front end: starts the layer, runs the start-up hooks, then the program's
// main sequence. The program reads no command line.
#include "Platform.h"
#include "Vcl.h"

#include "winbridge.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    vcl::StartPlatform();
    vcl::RunStartupHooks();
    ProgramMain();
    vcl::StopPlatform();
    return 0;
}
