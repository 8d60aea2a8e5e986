// The program entry of the Windows front end: starts the layer, runs the start-up hooks, then the program's
// main sequence.
#include "Platform.h"
#include "Vcl.h"

int main() {
    vcl::StartPlatform();
    vcl::RunStartupHooks();
    ProgramMain();
    vcl::StopPlatform();
    return 0;
}
