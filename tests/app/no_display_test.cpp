// The game and its help viewer started where no window system can be reached, or without the platform plugin
// of the one there is: one plain line on standard error naming what is missing, and exit status 1 (not Qt's
// abort, which a crash reporter files as a crash).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

struct Case {
    const char* label;
    const char* display;  // DISPLAY, or nullptr for none
    const char* wayland;  // WAYLAND_DISPLAY, or nullptr for none
    const char* platform; // QT_QPA_PLATFORM, or nullptr for Qt's own choice
    const char* named;    // what the line must name
    // Started as a copy beside a qt.conf that points at a plugin folder without any platform plugin.
    bool withoutPlugins = false;
    const char* says = "no graphical display"; // the line's heading
    const char* hint = "xvfb-run";             // the way out it offers
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

const Case kCases[] = {
    {"NoDisplay", nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
    // No X server listens at display 987 (the test checks that its socket is not there).
    {"DeadDisplay", ":987", nullptr, nullptr, "DISPLAY=\":987\" cannot be reached"},
    {"MalformedDisplay", "no such::display:x", nullptr, nullptr, "DISPLAY=\"no such::display:x\""},
    {"DeadWaylandDisplay", nullptr, "hc-no-such-wayland", nullptr, "WAYLAND_DISPLAY=\"hc-no-such-wayland\""},
    {"ChosenPlatformUnavailable", nullptr, nullptr, "xcb", "QT_QPA_PLATFORM=\"xcb\""},
    // A Wayland session where Qt's Wayland plugin is missing: the display is there, the plugin is not.
    {"WaylandPluginMissing", nullptr, "hc-wayland-0", nullptr,
     "the Qt platform plugin \"wayland\" is not installed", true, "cannot open its windows",
     "install the package qt6-wayland"},
    {"ChosenPluginMissing", nullptr, nullptr, "hc-no-such-platform",
     "the Qt platform plugin \"hc-no-such-platform\" is not installed", false, "cannot open its windows",
     "not installed"},
};

class WithoutADisplay : public testing::TestWithParam<std::tuple<Case, const char*>> {};

TEST_P(WithoutADisplay, SaysSoInOneLineAndExitsWithStatusOne) {
    const auto& [c, program] = GetParam();
    ASSERT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X987")));
    // What the caller's session says is left out; what every session has is given: a private runtime
    // folder, where a Wayland client looks for WAYLAND_DISPLAY's socket (without one, libwayland, where Qt's
    // Wayland plugin is installed, says so in a line of its own).
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (c.display) env.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.display));
    if (c.wayland) env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.wayland));
    if (c.platform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromUtf8(c.platform));
    QString started = QString::fromUtf8(program);
    QTemporaryDir copy;
    if (c.withoutPlugins) {
        ASSERT_TRUE(copy.isValid());
        const QString path = copy.filePath(QFileInfo(started).fileName());
        ASSERT_TRUE(QFile::copy(started, path));
        ASSERT_TRUE(QDir(copy.path()).mkpath(QStringLiteral("plugins/platforms")));
        QFile conf(copy.filePath(QStringLiteral("qt.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins=plugins\n");
        conf.close();
        started = path;
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(started, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith(u'\n')) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.named))) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.hint))) << err.toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, WithoutADisplay,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(HC_GAME, HC_HELP_VIEWER)),
                         [](const auto& info) {
                             const std::string program = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).label) +
                                    (program.ends_with("-help") ? "_HelpViewer" : "_Game");
                         });

} // namespace
