// The program entry: starts Qt and the layer, runs the start-up hooks, then the program's main sequence.
#include "Platform.h"
#include "Vcl.h"

#include <QApplication>



int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vcl::StartPlatform();
    vcl::RunStartupHooks();
    ProgramMain();
    vcl::StopPlatform();
    return 0;
}
