// Starting Qt where there may be no graphical display: Qt reports a window system it cannot reach, or a
// platform plugin it cannot find, with a fatal message (and abort), which a crash reporter files as a crash;
// here it becomes one plain line.
#include "display.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace hc::qt {

namespace {

// A message of Qt's start, kept with copies of its context's strings.
struct Held {
    QtMsgType type;
    int line;
    QString text;
    QByteArray file, function, category;
};

const char* OrNull(const QByteArray& s) { return s.isNull() ? nullptr : s.constData(); }

const char* gProgram = "";
QtMessageHandler gPrevious = nullptr;
QList<Held>* gHeld = nullptr;

// The platform plugins Qt looked for and did not find while it started, as it reported them.
QList<QString> MissingPlugins() {
    static const QString kNotFound = QStringLiteral("Could not find the Qt platform plugin \"");
    QList<QString> names;
    for (const Held& h : *gHeld) {
        const qsizetype at = h.text.indexOf(kNotFound);
        if (at < 0) continue;
        const qsizetype from = at + kNotFound.size(), to = h.text.indexOf(u'"', from);
        if (to > from) names.append(h.text.mid(from, to - from));
    }
    return names;
}

// A missing plugin is what keeps the program from its windows when the environment asks for that window
// system: by QT_QPA_PLATFORM, or by the display of the window system the plugin serves.
QByteArray MissingPlugin() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (const QString& name : MissingPlugins()) {
        const bool wayland = name.startsWith(QLatin1String("wayland")), x11 = name == QLatin1String("xcb");
        if (!platform.split(';').contains(name.toUtf8()) &&
            !(wayland && qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) &&
            !(x11 && qEnvironmentVariableIsSet("DISPLAY")))
            continue;
        QByteArray line = "the Qt platform plugin \"" + name.toUtf8() + "\" is not installed";
        if (wayland) line += "; install the package qt6-wayland";
        if (x11) line += "; install the package libqt6gui6";
        return line;
    }
    return {};
}

// What the environment names, for the line.
QByteArray WhatIsMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), x11 = qgetenv("DISPLAY"),
                     wayland = qgetenv("WAYLAND_DISPLAY");
    if (!platform.isEmpty()) return "the window system of QT_QPA_PLATFORM=\"" + platform + "\" could not be started";
    if (x11.isEmpty() && wayland.isEmpty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    QByteArray tried;
    if (!x11.isEmpty()) tried = "DISPLAY=\"" + x11 + "\"";
    if (!wayland.isEmpty()) tried += (tried.isEmpty() ? "" : " nor ") + QByteArray("WAYLAND_DISPLAY=\"") + wayland + "\"";
    return tried + " cannot be reached";
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (const QByteArray plugin = MissingPlugin(); !plugin.isEmpty()) {
            std::fprintf(stderr, "%s: cannot open its windows: %s\n", gProgram, plugin.constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
        std::fprintf(stderr,
                     "%s: no graphical display: %s; run it in a desktop session (X11 or Wayland), or under "
                     "xvfb-run where there is no screen\n",
                     gProgram, WhatIsMissing().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    gHeld->append(Held{type, context.line, text, context.file, context.function, context.category});
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, const char* program) {
    gProgram = program;
    QList<Held> held;
    gHeld = &held;
    gPrevious = qInstallMessageHandler(WhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(gPrevious);
    gHeld = nullptr;
    for (const Held& h : held)
        qt_message_output(h.type, QMessageLogContext(OrNull(h.file), h.line, OrNull(h.function), OrNull(h.category)),
                          h.text);
    return app;
}

} // namespace hc::qt
