// Fuzzes the help viewer's loading: any bytes are refused or give a text that Qt lays out.
#include "helpfile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdlib>

namespace {

// A file in a folder of this process's own making: a name made from the process id alone may be taken by a
// file another user's run left behind, which this one cannot write.
const QString& ScratchPath() {
    static QTemporaryDir dir;
    static const QString path = dir.isValid() ? dir.filePath(QStringLiteral("help.html")) : QString();
    if (path.isEmpty()) std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Laying text out needs fonts and so a GUI application, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static QApplication app(qtArgc, *argv);
    (void)argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(ScratchPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const hc::help::HelpText help = hc::help::loadHelpFile(ScratchPath());
    if (help.status != hc::help::LoadStatus::Ok) return 0;
    const auto shown = hc::help::showableText(help.text);
    if (!shown) return 0;
    // Laid out as the viewer lays it out; a stall here is a finding through libFuzzer's -timeout.
    QTextDocument document;
    if (shown->html)
        document.setHtml(shown->text);
    else
        document.setPlainText(shown->text);
    document.setTextWidth(600);
    (void)document.size();
    return 0;
}
