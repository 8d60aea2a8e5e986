// Entry of the victory window tests: a Qt application on the offscreen platform with the layer started.
#include "Platform.h"
#include "fixture.h"

#include <QApplication>

namespace victory_test {
vcl::Byte gEffectStateAtStart = 0;
}

int main(int argc, char** argv) {
    // Captured before any test can touch it.
    victory_test::gEffectStateAtStart = Win::EffectState;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vcl::StartPlatform();
    const int result = RUN_ALL_TESTS();
    vcl::StopPlatform();
    return result;
}
