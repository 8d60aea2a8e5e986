// Entry of the platform layer's window tests: a headless Qt application with the layer started around them.
#include "Platform.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Before QApplication, so the tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    vcl::StartPlatform();
    const int result = RUN_ALL_TESTS();
    vcl::StopPlatform();
    return result;
}
