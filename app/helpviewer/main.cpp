// huecracker-help: shows the game's help file at its contents topic ("FILE [COMMAND [DATA]]").
#include "helpwindow.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    // FILE is outside input: it goes to the lookup only, and Qt must not take it for one of its
    // own options, so Qt sees the program name alone.
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // COMMAND and DATA are not read: the game sends HELP_CONTENTS, and every command opens the contents.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    hc::help::HelpWindow window;
    const QString binaryDir = QCoreApplication::applicationDirPath();
    const QString dataDir = QDir(binaryDir).filePath(QStringLiteral(HC_HELP_DATA_DIR));
    const auto status = window.open(name, hc::help::helpSearchFolders(dataDir, binaryDir));
    if (status != hc::help::LoadStatus::Ok)
        std::fprintf(stderr, "%s\n", window.message().toLocal8Bit().constData());
    window.show();
    return app.exec();
}
