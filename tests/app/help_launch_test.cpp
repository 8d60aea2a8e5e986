// The help command with the real viewer program: one viewer per help file, a second command starts none,
// and the viewers end with the game. The test program lies beside the viewer, as the game does.
#include "Forms.h"
#include "Platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace vcl;

// The help viewers this process started that are running now, by process id.
std::set<int> RunningViewers() {
    std::set<int> viewers;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number) continue;
        std::ifstream stat("/proc/" + entry.toStdString() + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (comm) state ppid ...": the name may hold spaces, so it is found by its brackets.
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string comm = line.substr(open + 1, close - open - 1);
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (comm == "huecracker-help" && ppid == int(::getpid()) && state != 'Z') viewers.insert(pid);
    }
    return viewers;
}

// Lets the event loop run until the condition holds, for a bounded number of turns.
void Settle(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class HelpLaunch : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(HC_HELP_SOURCE), folder.filePath(QStringLiteral("HueCracker.HLP"))));
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        StartPlatform();
    }
    void TearDown() override {
        StopPlatform();
        QDir::setCurrent(previous);
    }
    QTemporaryDir folder;
    QString previous;
};

TEST_F(HelpLaunch, OneViewerPerFileAndTheyEndWithTheGame) {
    ASSERT_TRUE(RunningViewers().empty());
    Application->HelpFile = "HueCracker.HLP";
    ASSERT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0));
    Settle([] { return RunningViewers().size() == 1; });
    const std::set<int> first = RunningViewers();
    ASSERT_EQ(first.size(), 1u);

    // The second command for the same file goes to the viewer that runs.
    EXPECT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0));
    Settle([] { return false; });
    EXPECT_EQ(RunningViewers(), first) << "a second viewer for the same file";

    // Another file has a viewer of its own.
    Application->HelpFile = "Other.HLP";
    EXPECT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0));
    Settle([] { return RunningViewers().size() == 2; });
    const std::set<int> both = RunningViewers();
    EXPECT_EQ(both.size(), 2u);

    // The game ends: its viewers go with it.
    StopPlatform();
    EXPECT_TRUE(RunningViewers().empty());
    for (int pid : both)
        EXPECT_NE(::kill(pid, 0), 0) << "viewer " << pid << " outlived the game";
    StartPlatform();
}

// However the game ends, its end closes the viewer's input, and the viewer ends by itself.
TEST_F(HelpLaunch, ViewerStartedByTheGameEndsByItselfWhenItsInputCloses) {
    QProcess viewer;
    viewer.setWorkingDirectory(folder.path());
    viewer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/huecracker-help"),
                 {QStringLiteral("--commands-on-stdin"), QStringLiteral("HueCracker.HLP"),
                  QStringLiteral("3"), QStringLiteral("0")});
    ASSERT_TRUE(viewer.waitForStarted());
    viewer.write("3 0\n");
    ASSERT_TRUE(viewer.waitForBytesWritten());
    EXPECT_EQ(viewer.state(), QProcess::Running) << "a command ended the viewer";
    viewer.closeWriteChannel();
    ASSERT_TRUE(viewer.waitForFinished(10000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
}

} // namespace
