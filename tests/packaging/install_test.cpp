// Tests of the install rules: a DESTDIR-staged install holds the programs, the game's files, the
// desktop entry and the icons, and the installed help viewer starts from the game's data folder.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

const QString kSourceDir = QStringLiteral(HC_SOURCE_DIR);
const QString kPrefix = QStringLiteral(HC_INSTALL_PREFIX);
const QString kBinDir = QStringLiteral(HC_FULL_BINDIR);
const QString kDataDir = QStringLiteral(HC_FULL_DATADIR);
constexpr bool kHaveGame = HC_HAVE_GAME;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// Each test installs the build into a fresh staging folder, the way packaging tools do.
class InstalledTree : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage_.isValid());
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), stage_.path());
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(HC_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(HC_BUILD_DIR)});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }

    // Where an absolute installed path lies in the staging folder.
    QString staged(const QString& installed) const { return stage_.path() + installed; }

    QTemporaryDir stage_;
};

TEST_F(InstalledTree, HoldsEveryFileAndNothingOutsideThePrefix) {
    struct Expected {
        QString installed;
        QString source; // empty: built, not copied
    };
    std::vector<Expected> expected{
        {kBinDir + QStringLiteral("/huecracker-help"), {}},
        {kDataDir + QStringLiteral("/huecracker/IMAGE.BMP"),
         kSourceDir + QStringLiteral("/resources/runtime/IMAGE.BMP")},
        {kDataDir + QStringLiteral("/huecracker/Image2.bmp"),
         kSourceDir + QStringLiteral("/resources/runtime/Image2.bmp")},
        {kDataDir + QStringLiteral("/huecracker/HueCracker.HLP"),
         kSourceDir + QStringLiteral("/resources/runtime/HueCracker.HLP")},
        {kDataDir + QStringLiteral("/applications/huecracker.desktop"), {}},
    };
    if (kHaveGame) expected.push_back({kBinDir + QStringLiteral("/huecracker"), {}});
    for (int size : {32, 48, 64, 128, 256}) {
        const QString icon = kSourceDir + QStringLiteral("/resources/icon/huecracker-%1.png").arg(size);
        if (QFileInfo::exists(icon))
            expected.push_back(
                {kDataDir + QStringLiteral("/icons/hicolor/%1x%1/apps/huecracker.png").arg(size), icon});
    }

    for (const Expected& file : expected) {
        SCOPED_TRACE(file.installed.toStdString());
        const QFileInfo info(staged(file.installed));
        ASSERT_TRUE(info.isFile());
        if (file.installed.startsWith(kBinDir)) {
            EXPECT_TRUE(info.isExecutable());
        }
        if (!file.source.isEmpty()) {
            EXPECT_EQ(contents(info.filePath()), contents(file.source));
        }
    }

    // Packages relocate the prefix; a file installed to an absolute folder elsewhere would be lost.
    QDirIterator it(stage_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_TRUE(path.startsWith(staged(kPrefix) + u'/')) << path.toStdString();
    }
}

TEST_F(InstalledTree, DesktopEntryStartsTheGameInTheFolderOfItsPictures) {
    auto keys = desktopEntry(staged(kDataDir + QStringLiteral("/applications/huecracker.desktop")));
    EXPECT_EQ(keys[QStringLiteral("Type")], QStringLiteral("Application"));
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("HueCracker"));
    EXPECT_FALSE(keys[QStringLiteral("Name[ja]")].isEmpty());
    EXPECT_FALSE(keys[QStringLiteral("Comment")].isEmpty());
    EXPECT_FALSE(keys[QStringLiteral("Comment[ja]")].isEmpty());
    EXPECT_EQ(keys[QStringLiteral("Exec")], QStringLiteral("huecracker"));
    EXPECT_EQ(keys[QStringLiteral("Icon")], QStringLiteral("huecracker"));
    EXPECT_EQ(keys[QStringLiteral("Terminal")], QStringLiteral("false"));
    const QStringList categories = keys[QStringLiteral("Categories")].split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categories.contains(QStringLiteral("Game")));
    EXPECT_TRUE(categories.contains(QStringLiteral("LogicGame")));

    const QString path = keys[QStringLiteral("Path")];
    ASSERT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    for (const char* name : {"IMAGE.BMP", "Image2.bmp", "HueCracker.HLP"}) {
        EXPECT_TRUE(QFileInfo(staged(path) + u'/' + QString::fromLatin1(name)).isFile()) << name;
    }
    if (kHaveGame) {
        EXPECT_TRUE(QFileInfo(staged(kBinDir) + QStringLiteral("/huecracker")).isExecutable());
    }
}

struct ViewerCase {
    const char* label;
    const char* file;
    bool found;
};

void PrintTo(const ViewerCase& c, std::ostream* os) {
    *os << c.label;
}

class InstalledViewer : public InstalledTree, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(InstalledViewer, StartsFromTheDataFolderAndReportsOnlyAMissingFile) {
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    viewer.setProcessEnvironment(env);
    // The game starts the viewer from its own current directory, the data folder.
    viewer.setWorkingDirectory(staged(kDataDir + QStringLiteral("/huecracker")));
    viewer.start(staged(kBinDir + QStringLiteral("/huecracker-help")),
                 {QString::fromLatin1(GetParam().file), QStringLiteral("3"), QStringLiteral("0")});
    ASSERT_TRUE(viewer.waitForStarted());
    // The viewer stays open until its window is closed; an early end is a crash or a refusal.
    EXPECT_FALSE(viewer.waitForFinished(1500)) << viewer.readAllStandardError().toStdString();
    const QString errors = QString::fromLocal8Bit(viewer.readAllStandardError());
    viewer.kill();
    viewer.waitForFinished();
    EXPECT_EQ(errors.contains(QStringLiteral("見つかりません")), !GetParam().found) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, InstalledViewer,
                         ::testing::Values(ViewerCase{"GamesHelpFile", "HueCracker.HLP", true},
                                           ViewerCase{"UnknownFile", "NoSuchHelp.HLP", false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
