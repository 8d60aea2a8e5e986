// Entry of the About box tests: a headless Qt application; each test starts and stops the layer itself.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Before QApplication, so the tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
