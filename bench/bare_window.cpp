// The yardstick of the start-up benchmark: a bare Qt 6 window with the main window's caption and one line
// of text (so that Qt's fonts are loaded, as any window with words needs), so that startup-bench tells what
// the game's own start-up costs beside Qt's.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("HueCracker"));
    window.resize(634, 455);
    QLabel text(QStringLiteral("HueCracker"), &window);
    text.move(20, 20);
    window.show();
    return app.exec();
}
