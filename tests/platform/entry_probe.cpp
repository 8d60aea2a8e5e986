// The layer's real program entry with a main sequence that checks what Qt made of the command line: the
// test starts it with Qt's own options, which must change nothing. Exits 0 when nothing changed.
#include "Vcl.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

void ProgramMain() {
    // QT_QPA_PLATFORM=offscreen comes from the environment; "-platform minimal" on the command line must
    // not replace it, and "-reverse" must not turn the layout around.
    const QString platform = QGuiApplication::platformName();
    const bool leftToRight = QGuiApplication::layoutDirection() == Qt::LeftToRight;
    const qsizetype arguments = QCoreApplication::arguments().size();
    std::printf("platform %s, layout %s, %d argument(s) seen by Qt\n", qPrintable(platform),
                leftToRight ? "left to right" : "right to left", int(arguments));
    if (platform != QStringLiteral("offscreen") || !leftToRight || arguments != 1) std::exit(1);
}
