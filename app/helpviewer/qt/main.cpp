// huecracker-help: shows the game's help file at its contents topic ("[--commands-on-stdin] FILE [COMMAND
// [DATA]]"). With --commands-on-stdin, as the game starts it, further commands come on standard input, one
// a line, and bring the window to the front; the viewer ends when that input closes, i.e. with the game.
#include "display.h"
#include "helpwindow.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

int main(int argc, char* argv[]) {
    const bool fromGame = argc > 1 && std::strcmp(argv[1], "--commands-on-stdin") == 0;
    const int first = fromGame ? 2 : 1;
    // FILE is outside input: it goes to the lookup only, and Qt must not take it for one of its
    // own options, so Qt sees the program name alone.
    const QString name = argc > first ? QString::fromLocal8Bit(argv[first]) : QString();
    // COMMAND and DATA are not read: the game sends HELP_CONTENTS, and every command opens the contents.
    int qtArgc = 1;
    const auto app = hc::qt::OpenApplication(qtArgc, argv, "huecracker-help");
    // Links the viewer's windows to its desktop entry (Wayland's app id; on X11 the entry names the class).
    QGuiApplication::setDesktopFileName(QStringLiteral(HC_HELP_APP_ID));

    hc::help::HelpWindow window;
    const QString binaryDir = QCoreApplication::applicationDirPath();
    const QString dataDir = QDir(binaryDir).filePath(QStringLiteral(HC_HELP_DATA_DIR));
    const auto status = window.open(name, hc::help::helpSearchFolders(dataDir, binaryDir));
    if (status != hc::help::LoadStatus::Ok)
        std::fprintf(stderr, "%s\n", window.message().toLocal8Bit().constData());
    std::unique_ptr<hc::help::CommandPipe> commands;
    if (fromGame)
        commands = std::make_unique<hc::help::CommandPipe>(
            STDIN_FILENO, [&window] { window.bringToFront(); }, [] { QCoreApplication::quit(); });
    window.show();
    return app->exec();
}
