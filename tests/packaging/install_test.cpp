// Tests of the install rules: a DESTDIR-staged install holds the launcher, the programs, the game's files,
// the desktop entry, the manual pages and the icons; the installed help viewer finds the help file; and
// the installed command, started from another folder, brings up a playable game on an X display, whose
// window has the class that the desktop entry names.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kSourceDir = QStringLiteral(HC_SOURCE_DIR);
const QString kPrefix = QStringLiteral(HC_INSTALL_PREFIX);
// The folders below the prefix.
const QString kGamesDir = QStringLiteral("/" HC_GAMES_DIR);
const QString kProgramDir = QStringLiteral("/" HC_PROGRAM_DIR);
const QString kDataDir = QStringLiteral("/" HC_DATA_DIR);
const QString kShareDir = QStringLiteral("/" HC_INSTALL_DATADIR);
const QString kManDir = QStringLiteral("/" HC_INSTALL_MANDIR);
const QString kDesktopEntry = kShareDir + QStringLiteral("/applications/" HC_APP_ID ".desktop");
const QString kHelpDesktopEntry = kShareDir + QStringLiteral("/applications/" HC_HELP_APP_ID ".desktop");
constexpr bool kHaveGame = HC_HAVE_GAME;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a program to its end and returns its standard output, or nothing when it fails. The program runs in
// a UTF-8 locale whatever the caller's, so that the X tools print the Japanese window names as they are.
std::optional<QByteArray> run(const QString& program, const QStringList& args,
                              const std::map<QString, QString>& env = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const auto& [key, value] : env)
        environment.insert(key, value);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// Installs this build; DESTDIR stages it the way packaging tools do, a prefix installs it for real.
void install(const std::map<QString, QString>& env, const QStringList& extraArgs = {}) {
    const auto out =
        run(QStringLiteral(HC_CMAKE_COMMAND),
            QStringList{QStringLiteral("--install"), QStringLiteral(HC_BUILD_DIR)} + extraArgs, env);
    ASSERT_TRUE(out.has_value());
}

// The keys of the [Desktop Entry] group.
std::map<QString, QString> desktopEntry(const QString& path) {
    std::map<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : contents(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) inGroup = line == QStringLiteral("[Desktop Entry]");
        const qsizetype eq = line.indexOf(u'=');
        if (inGroup && eq > 0 && !line.startsWith(u'#'))
            keys[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return keys;
}

// The program of an Exec value that is one argument: the string's escapes undone, then the argument's
// quotes and the field code escape.
QString execProgram(QString exec) {
    exec.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (exec.startsWith(u'"') && exec.endsWith(u'"')) {
        exec = exec.mid(1, exec.size() - 2);
        exec.replace(QRegularExpression(QStringLiteral(R"(\\(.))")), QStringLiteral("\\1"));
    }
    return exec.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Each test installs the build into a fresh staging folder.
class InstalledTree : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage_.isValid());
        install({{QStringLiteral("DESTDIR"), stage_.path()}});
    }

    // Where a path below the prefix lies in the staging folder.
    QString staged(const QString& belowPrefix) const { return stage_.path() + kPrefix + belowPrefix; }

    QTemporaryDir stage_;
};

TEST_F(InstalledTree, HoldsEveryFileAndNothingOutsideThePrefix) {
    enum class Kind { Built, Copied, Compressed, Program };
    struct Expected {
        QString installed; // below the prefix
        Kind kind;
        QString source; // what was copied or compressed
    };
    std::vector<Expected> expected{
        {kGamesDir + QStringLiteral("/huecracker"), Kind::Program, {}},
        {kProgramDir + QStringLiteral("/huecracker-help"), Kind::Program, {}},
        {kDataDir + QStringLiteral("/IMAGE.BMP"), Kind::Copied,
         kSourceDir + QStringLiteral("/resources/runtime/IMAGE.BMP")},
        {kDataDir + QStringLiteral("/Image2.bmp"), Kind::Copied,
         kSourceDir + QStringLiteral("/resources/runtime/Image2.bmp")},
        {kDataDir + QStringLiteral("/IMAGE@2x.BMP"), Kind::Copied,
         kSourceDir + QStringLiteral("/resources/runtime/IMAGE@2x.BMP")},
        {kDataDir + QStringLiteral("/Image2@2x.bmp"), Kind::Copied,
         kSourceDir + QStringLiteral("/resources/runtime/Image2@2x.bmp")},
        {kDataDir + QStringLiteral("/HueCracker.HLP"), Kind::Copied,
         kSourceDir + QStringLiteral("/resources/runtime/HueCracker.HLP")},
        {kDesktopEntry, Kind::Built, {}},
        {kHelpDesktopEntry, Kind::Built, {}},
        {kShareDir + QStringLiteral("/metainfo/" HC_APP_ID ".metainfo.xml"), Kind::Copied,
         kSourceDir + QStringLiteral("/packaging/" HC_APP_ID ".metainfo.xml")},
        {kManDir + QStringLiteral("/man6/huecracker.6.gz"), Kind::Compressed,
         kSourceDir + QStringLiteral("/packaging/man/huecracker.6")},
        {kManDir + QStringLiteral("/man6/huecracker-help.6.gz"), Kind::Compressed,
         kSourceDir + QStringLiteral("/packaging/man/huecracker-help.6")},
    };
    if (kHaveGame) expected.push_back({kProgramDir + QStringLiteral("/huecracker"), Kind::Program, {}});
    const QStringList iconSizes = QStringLiteral(HC_ICON_SIZES).split(u' ');
    ASSERT_EQ(iconSizes.size(), 8) << "16 to 256 pixels";
    for (const QString& size : iconSizes)
        expected.push_back(
            {kShareDir + QStringLiteral("/icons/hicolor/%1x%1/apps/huecracker.png").arg(size), Kind::Copied,
             kSourceDir + QStringLiteral("/resources/icon/theme/huecracker-%1.png").arg(size)});
    expected.push_back({kShareDir + QStringLiteral("/icons/hicolor/scalable/apps/huecracker.svg"),
                        Kind::Copied, kSourceDir + QStringLiteral("/resources/icon/theme/huecracker.svg")});

    for (const Expected& file : expected) {
        SCOPED_TRACE(file.installed.toStdString());
        const QFileInfo info(staged(file.installed));
        ASSERT_TRUE(info.isFile());
        EXPECT_EQ(info.isExecutable(), file.kind == Kind::Program);
        if (file.kind == Kind::Copied) {
            EXPECT_EQ(contents(info.filePath()), contents(file.source));
        }
        if (file.kind == Kind::Compressed) {
            // Debian wants no time stamp in the gzip header (bytes 4 to 7), so that rebuilds match.
            EXPECT_EQ(contents(info.filePath()).mid(4, 4), QByteArray(4, '\0'));
            EXPECT_EQ(run(QStringLiteral("gzip"), {QStringLiteral("-dc"), info.filePath()}),
                      contents(file.source));
        }
    }

    // Packages relocate the prefix; a file installed to an absolute folder elsewhere would be lost. And the
    // install holds nothing else: what only the Debian package wants (its changelog, copyright file and
    // lintian overrides) comes from debian/, never into a prefix of the install's.
    std::set<std::string> installed;
    QDirIterator it(stage_.path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_TRUE(path.startsWith(staged({}) + u'/')) << path.toStdString();
        installed.insert(path.mid(staged({}).size()).toStdString());
    }
    std::set<std::string> listed;
    for (const Expected& file : expected)
        listed.insert(file.installed.toStdString());
    listed.insert((kGamesDir + QStringLiteral("/huecracker-help")).toStdString()); // the link
    EXPECT_EQ(installed, listed);
}

TEST_F(InstalledTree, HelpViewerCommandIsARelativeLinkToTheViewerBesideTheGame) {
    const std::filesystem::path link = staged(kGamesDir + QStringLiteral("/huecracker-help")).toStdString();
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::read_symlink(link).is_relative());
    EXPECT_EQ(
        std::filesystem::canonical(link),
        std::filesystem::canonical(staged(kProgramDir + QStringLiteral("/huecracker-help")).toStdString()));
}

TEST_F(InstalledTree, DesktopEntryStartsTheInstalledCommand) {
    auto keys = desktopEntry(staged(kDesktopEntry));
    EXPECT_EQ(keys[QStringLiteral("Type")], QStringLiteral("Application"));
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("HueCracker"));
    EXPECT_FALSE(keys[QStringLiteral("Name[ja]")].isEmpty());
    EXPECT_FALSE(keys[QStringLiteral("Comment")].isEmpty());
    EXPECT_FALSE(keys[QStringLiteral("Comment[ja]")].isEmpty());
    EXPECT_EQ(keys[QStringLiteral("Icon")], QStringLiteral("huecracker"));
    EXPECT_EQ(keys[QStringLiteral("Terminal")], QStringLiteral("false"));
    const QStringList categories = keys[QStringLiteral("Categories")].split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categories.contains(QStringLiteral("Game")));
    EXPECT_TRUE(categories.contains(QStringLiteral("LogicGame")));
    // The command changes into the data folder itself, so the entry needs no working folder.
    EXPECT_EQ(keys.count(QStringLiteral("Path")), 0u);
    EXPECT_EQ(keys[QStringLiteral("Exec")], kPrefix + kGamesDir + QStringLiteral("/huecracker"));
}

// The help viewer's entry stays out of the menus; it gives the viewer's windows a name and the game's icon.
TEST_F(InstalledTree, HelpViewersEntryNamesItsWindowsOutOfTheMenus) {
    auto keys = desktopEntry(staged(kHelpDesktopEntry));
    EXPECT_EQ(keys[QStringLiteral("Type")], QStringLiteral("Application"));
    EXPECT_EQ(keys[QStringLiteral("NoDisplay")], QStringLiteral("true"));
    EXPECT_FALSE(keys[QStringLiteral("Name")].isEmpty());
    EXPECT_FALSE(keys[QStringLiteral("Name[ja]")].isEmpty());
    EXPECT_EQ(keys[QStringLiteral("Icon")], QStringLiteral("huecracker"));
    EXPECT_EQ(keys[QStringLiteral("StartupWMClass")], QStringLiteral("huecracker-help"));
    EXPECT_EQ(keys[QStringLiteral("Exec")],
              kPrefix + kGamesDir + QStringLiteral("/huecracker-help HueCracker.HLP"));
}

// An X server of one test's own: Xvfb takes the first free display and writes its number to its output.
class XDisplay {
  public:
    XDisplay() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        QElapsedTimer clock;
        clock.start();
        while (!server_.canReadLine() && server_.state() != QProcess::NotRunning && clock.elapsed() < 20000)
            server_.waitForReadyRead(1000);
        if (server_.canReadLine()) name_ = u':' + QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~XDisplay() {
        server_.kill();
        server_.waitForFinished();
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    QString name() const { return name_; }

    // The names of the windows on the screen; there is no window manager, so they are the root's children.
    QStringList windowNames() const {
        QStringList names;
        for (const auto& [id, name] : windows())
            names << name;
        return names;
    }

    // The class half of a window's WM_CLASS ("instance", "class"), which task bars match to desktop entries.
    QString windowClass(const QString& windowName) const {
        for (const auto& [id, name] : windows()) {
            if (name != windowName) continue;
            const auto out =
                run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_CLASS")},
                    {{QStringLiteral("DISPLAY"), name_}});
            static const QRegularExpression value(QStringLiteral(R"re(= "[^"]*", "([^"]*)")re"));
            return value.match(QString::fromUtf8(out.value_or(QByteArray()))).captured(1);
        }
        return {};
    }

  private:
    // The root's children by id and name.
    std::vector<std::pair<QString, QString>> windows() const {
        const auto out =
            run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")},
                {{QStringLiteral("DISPLAY"), name_}});
        std::vector<std::pair<QString, QString>> found;
        static const QRegularExpression line(QStringLiteral(R"re(^\s*(0x[0-9a-f]+) "(.*)": \()re"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(QString::fromUtf8(out.value_or(QByteArray()))); it.hasNext();) {
            const auto match = it.next();
            found.emplace_back(match.captured(1), match.captured(2));
        }
        return found;
    }

    QProcess server_;
    QString name_;
};

const QString kViewerWindow = QStringLiteral("HueCracker ヘルプ");

struct ViewerCase {
    const char* label;
    const char* file;
    bool throughCommand; // started as games/huecracker-help from a folder of its own, not by the game
    bool found;
};

void PrintTo(const ViewerCase& c, std::ostream* os) {
    *os << c.label;
}

class InstalledViewer : public InstalledTree, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(InstalledViewer, FindsTheHelpFileAndReportsOnlyAMissingOne) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // On a display of its own, so that its window shows when it is ready.
    XDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    viewer.setProcessEnvironment(env);
    // The game starts the viewer from its own folder with its current directory, the data folder.
    // The staged tree is not at the build's prefix, so from elsewhere only the path from the viewer's
    // own folder leads to the help file.
    viewer.setWorkingDirectory(GetParam().throughCommand ? elsewhere.path() : staged(kDataDir));
    viewer.start(
        staged((GetParam().throughCommand ? kGamesDir : kProgramDir) + QStringLiteral("/huecracker-help")),
        {QString::fromLatin1(GetParam().file), QStringLiteral("3"), QStringLiteral("0")});
    ASSERT_TRUE(viewer.waitForStarted());
    // The viewer has looked the file up, said what it could not find, and shown its window; it stays open
    // until the window is closed, so an end before the window shows is a crash or a refusal.
    bool shown = false;
    QElapsedTimer clock;
    clock.start();
    while (!shown && viewer.state() == QProcess::Running && clock.elapsed() < 60000) {
        viewer.waitForFinished(50);
        shown = display.windowNames().contains(kViewerWindow);
    }
    viewer.setReadChannel(QProcess::StandardError);
    viewer.waitForReadyRead(0); // what it wrote before showing the window
    const QString errors = QString::fromLocal8Bit(viewer.readAllStandardError());
    EXPECT_TRUE(shown) << errors.toStdString();
    EXPECT_EQ(viewer.state(), QProcess::Running) << errors.toStdString();
    // Task bars and docks find the viewer's desktop entry by its window's class.
    if (shown) {
        EXPECT_EQ(display.windowClass(kViewerWindow),
                  desktopEntry(staged(kHelpDesktopEntry))[QStringLiteral("StartupWMClass")]);
    }
    viewer.kill();
    viewer.waitForFinished();
    EXPECT_EQ(errors.contains(QStringLiteral("見つかりません")), !GetParam().found) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, InstalledViewer,
                         ::testing::Values(ViewerCase{"GamesHelpFile", "HueCracker.HLP", false, true},
                                           ViewerCase{"GamesHelpFileFromAnotherFolder", "HueCracker.HLP",
                                                      true, true},
                                           ViewerCase{"UnknownFile", "NoSuchHelp.HLP", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The main window's caption, and the application title that captions the error box about a picture file.
const QString kMainWindow = QStringLiteral("HueCracker");
const QString kErrorBox = QStringLiteral("ＨｕｅＣｒａｃｋｅｒ");

enum class Start {
    FromReadOnlyFolder,
    FromPrefixWithSpaces,
    ThroughALinkElsewhere,
    WithoutDataFolder,
    InAWaylandSession
};

struct LaunchCase {
    const char* label;
    Start start;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.label;
}

class InstalledCommand : public testing::TestWithParam<LaunchCase> {};

// Installs into a real prefix and starts what the desktop entry names, from a folder that holds none of
// the game's files. The game reads its pictures from its current folder: if the command did not change
// into the data folder, error boxes would stand in front of a board without chips.
TEST_P(InstalledCommand, StartsAPlayableGameFromAnotherFolder) {
    if (!kHaveGame) GTEST_SKIP() << "the game is not built";
    const Start start = GetParam().start;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString prefix =
        root.path() + (start == Start::FromPrefixWithSpaces ? QStringLiteral("/my games/hue cracker")
                                                            : QStringLiteral("/usr"));
    install({}, {QStringLiteral("--prefix"), prefix});
    auto entry = desktopEntry(prefix + kDesktopEntry);
    const QString command = execProgram(entry[QStringLiteral("Exec")]);
    ASSERT_EQ(command, prefix + kGamesDir + QStringLiteral("/huecracker"));

    const QString cwd = root.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(cwd));
    QString program = command;
    if (start == Start::ThroughALinkElsewhere) {
        program = cwd + QStringLiteral("/huecracker");
        ASSERT_TRUE(QFile::link(command, program));
    }
    // Without its data folder, the game's own pictures lying in the folder the command is typed in must not
    // be read: the game starts in an empty folder and reports the missing files.
    const QString runtimeDir = root.path() + QStringLiteral("/runtime");
    if (start == Start::WithoutDataFolder) {
        ASSERT_TRUE(QDir(prefix + kDataDir).removeRecursively());
        for (const char* name : {"IMAGE.BMP", "Image2.bmp"})
            ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/resources/runtime/") + QLatin1String(name),
                                    cwd + u'/' + QLatin1String(name)));
        ASSERT_TRUE(QDir().mkpath(runtimeDir));
        ASSERT_TRUE(QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
    }
    // The command reads and writes nothing in the folder it is started from.
    if (start == Start::FromReadOnlyFolder) {
        ASSERT_TRUE(QFile::setPermissions(cwd, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    XDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    // A Wayland session with XWayland: the launcher chooses X11, where the game can place its windows; else
    // the platform the environment names stays.
    const bool wayland = start == Start::InAWaylandSession;
    if (wayland) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("hc-no-such-wayland"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    game.setProcessEnvironment(env);
    game.setReadChannel(QProcess::StandardError);
    game.setWorkingDirectory(cwd);
    game.start(program, {});
    ASSERT_TRUE(game.waitForStarted());

    // Error boxes come up while the windows are created, before the main window is shown, so whichever
    // shows first tells how the start went.
    QStringList windows;
    QElapsedTimer clock;
    clock.start();
    while (!windows.contains(kMainWindow) && !windows.contains(kErrorBox) &&
           game.state() == QProcess::Running && clock.elapsed() < 60000) {
        game.waitForFinished(100);
        windows = display.windowNames();
    }
    const QString output = QString::fromLocal8Bit(game.readAllStandardError());
    EXPECT_EQ(game.state(), QProcess::Running) << output.toStdString();
    // Task bars and docks find the desktop entry of a window by its class.
    if (windows.contains(kMainWindow)) {
        EXPECT_FALSE(entry[QStringLiteral("StartupWMClass")].isEmpty());
        EXPECT_EQ(display.windowClass(kMainWindow), entry[QStringLiteral("StartupWMClass")]);
    }
    // The game itself: the launcher execs it, or, without a data folder, runs it as its one child.
    QString gamePid = QString::number(game.processId());
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(gamePid));
    if (start == Start::WithoutDataFolder && children.open(QIODevice::ReadOnly)) {
        const QByteArray child = children.readAll().trimmed();
        EXPECT_FALSE(child.isEmpty() || child.contains(' ')) << child.toStdString();
        gamePid = QString::fromLatin1(child.split(' ').first());
    }
    // The game's folder while it runs.
    const QString gameFolder = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(gamePid)).symLinkTarget();
    // The platform the game was started on.
    QFile gameEnvironment(QStringLiteral("/proc/%1/environ").arg(gamePid));
    const QList<QByteArray> variables = gameEnvironment.open(QIODevice::ReadOnly)
                                            ? gameEnvironment.readAll().split('\0')
                                            : QList<QByteArray>();
    EXPECT_TRUE(variables.contains(wayland ? "QT_QPA_PLATFORM=xcb;wayland" : "QT_QPA_PLATFORM=xcb"));
    // Ended as a desktop session ends it, so that the launcher can clear up after the game.
    game.terminate();
    if (game.state() != QProcess::NotRunning && !game.waitForFinished(20000)) {
        ADD_FAILURE() << "the command did not end on SIGTERM";
        game.kill();
        game.waitForFinished();
    }
    QFile::setPermissions(cwd, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Without its pictures the game reports them in its own error box, and goes on running.
    const bool withoutData = start == Start::WithoutDataFolder;
    EXPECT_EQ(windows.contains(kErrorBox), withoutData)
        << windows.join(u'|').toStdString() << output.toStdString();
    EXPECT_EQ(windows.contains(kMainWindow), !withoutData) << windows.join(u'|').toStdString();
    if (withoutData) {
        // One line naming the missing folder, and a folder of the launcher's own making, left empty.
        const QString missing = prefix + kGamesDir + QStringLiteral("/") + QStringLiteral(HC_GAMES_TO_DATA);
        EXPECT_EQ(output.count(u'\n'), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(missing + QStringLiteral(" is missing"))) << output.toStdString();
        EXPECT_TRUE(gameFolder.startsWith(runtimeDir + u'/')) << gameFolder.toStdString();
        EXPECT_TRUE(QDir(gameFolder).isEmpty()) << gameFolder.toStdString();
        // ... and removed when the game has ended.
        EXPECT_FALSE(QFileInfo::exists(gameFolder)) << gameFolder.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, InstalledCommand,
                         testing::Values(LaunchCase{"FromReadOnlyFolder", Start::FromReadOnlyFolder},
                                         LaunchCase{"FromPrefixWithSpaces", Start::FromPrefixWithSpaces},
                                         LaunchCase{"ThroughALinkElsewhere", Start::ThroughALinkElsewhere},
                                         LaunchCase{"WithoutDataFolderShowsTheGamesOwnErrors",
                                                    Start::WithoutDataFolder},
                                         LaunchCase{"InAWaylandSessionOnX11", Start::InAWaylandSession}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
