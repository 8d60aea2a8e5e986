// Tests of the help viewer: where it looks for the file, what it accepts, and the real help file on screen.
#include "helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

using namespace hc::help;

namespace {

const QString kName = QStringLiteral("HueCracker.HLP");

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs each test in a scratch tree: cwd/ is the current directory, data/ the installed data folder,
// bin/ the viewer's own folder (so bin/../share/huecracker is the folder beside it).
class HelpFolders : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        for (const char* folder : {"cwd", "data", "bin", "share/huecracker"})
            QDir(root_.path()).mkpath(folder);
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir("cwd")));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QString dir(const QString& folder) const { return QDir::cleanPath(root_.path() + u'/' + folder); }
    QStringList folders() const { return helpSearchFolders(dir("data"), dir("bin")); }

  private:
    QTemporaryDir root_;
    QString previous_;
};

enum class Entry { File, Folder, Pipe };

struct LookupCase {
    const char* label;
    std::vector<std::pair<const char*, Entry>> entries; // folder holding something named kName
    const char* expected;                               // folder of the file found, or nullptr
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.label;
}

class HelpLookup : public HelpFolders, public testing::WithParamInterface<LookupCase> {};

TEST_P(HelpLookup, FindsTheFirstRegularFileInSearchOrder) {
    for (const auto& [folder, entry] : GetParam().entries) {
        const QString path = dir(folder) + u'/' + kName;
        switch (entry) {
        case Entry::File:
            writeFile(path, "<p>x</p>");
            break;
        case Entry::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Entry::Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        }
    }
    const std::optional<QString> found = locateHelpFile(kName, folders());
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(found.has_value()) << found.value_or(QString()).toStdString();
    } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, dir(GetParam().expected) + u'/' + kName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Order, HelpLookup,
    testing::Values(
        LookupCase{"CurrentDirectoryOnly", {{"cwd", Entry::File}}, "cwd"},
        LookupCase{"DataFolderOnly", {{"data", Entry::File}}, "data"},
        LookupCase{"BesideTheBinaryOnly", {{"share/huecracker", Entry::File}}, "share/huecracker"},
        LookupCase{"CurrentDirectoryBeforeDataFolder", {{"cwd", Entry::File}, {"data", Entry::File}}, "cwd"},
        LookupCase{
            "DataFolderBeforeBinary", {{"data", Entry::File}, {"share/huecracker", Entry::File}}, "data"},
        LookupCase{"FolderOfThatNameIsPassedOver", {{"cwd", Entry::Folder}, {"data", Entry::File}}, "data"},
        LookupCase{"PipeOfThatNameIsPassedOver", {{"cwd", Entry::Pipe}, {"data", Entry::File}}, "data"},
        LookupCase{"Nowhere", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HelpFolders, NameWithAFolderIsAPathFromTheCurrentDirectoryAndIsNotSearched) {
    writeFile(dir("cwd/docs") + u'/' + kName, "<p>x</p>");
    writeFile(dir("data/other") + u'/' + kName, "<p>x</p>");
    EXPECT_EQ(locateHelpFile(QStringLiteral("docs/") + kName, folders()), dir("cwd/docs") + u'/' + kName);
    EXPECT_FALSE(locateHelpFile(QStringLiteral("other/") + kName, folders()).has_value());
    EXPECT_FALSE(locateHelpFile(QString(), folders()).has_value());
}

struct LoadCase {
    const char* label;
    QByteArray bytes;
    qint64 sparseSize; // when above zero the file is this many zero bytes, without writing them
    LoadStatus expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.label;
}

class HelpLoad : public HelpFolders, public testing::WithParamInterface<LoadCase> {};

TEST_P(HelpLoad, AcceptsOnlyUtf8TextUpToTheCap) {
    const QString path = dir("cwd") + u'/' + kName;
    writeFile(path, GetParam().bytes);
    if (GetParam().sparseSize > 0) {
        ASSERT_TRUE(QFile::resize(path, GetParam().sparseSize));
    }
    const HelpText help = loadHelpFile(path);
    EXPECT_EQ(help.status, GetParam().expected);
    if (help.status == LoadStatus::Ok) {
        EXPECT_EQ(help.text.toUtf8(), GetParam().bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HelpLoad,
    testing::Values(LoadCase{"Html", QStringLiteral("<h1>目次</h1>").toUtf8(), 0, LoadStatus::Ok},
                      LoadCase{"TextExactlyAtTheCap", QByteArray(kMaxHelpBytes, 'a'), 0, LoadStatus::Ok},
                      LoadCase{"OneByteOverTheCap", QByteArray(kMaxHelpBytes + 1, 'a'), 0,
                               LoadStatus::TooLarge},
                      LoadCase{"Huge", {}, qint64(256) << 20, LoadStatus::TooLarge},
                      LoadCase{"Empty", {}, 0, LoadStatus::NotText},
                      LoadCase{"BinaryWithNulBytes",
                               QByteArray::fromHex("3f5f0300"
                                                   "00000000"
                                                   "ffffffff"),
                               0, LoadStatus::NotText},
                      // "目次" in Shift-JIS: a legacy help file is not UTF-8.
                      LoadCase{"ShiftJisText", QByteArray::fromHex("96da8e9f"), 0, LoadStatus::NotText}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HelpFolders, UnreadableFileIsReported) {
    // A regular file that opens and then fails to read, whoever reads it, root too: a process's own memory
    // read from address 0.
    const QString failing = dir("cwd") + u'/' + kName;
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), failing));
    EXPECT_EQ(loadHelpFile(failing).status, LoadStatus::Unreadable);

    // A file its owner may not read, where permissions bind (not for root).
    const QString closed = dir("data") + u'/' + kName;
    writeFile(closed, "<p>x</p>");
    ASSERT_TRUE(QFile::setPermissions(closed, QFile::WriteOwner));
    if (::access(QFile::encodeName(closed).constData(), R_OK) != 0) {
        EXPECT_EQ(loadHelpFile(closed).status, LoadStatus::Unreadable);
    }
}

class HelpWindowTest : public HelpFolders {
  protected:
    HelpWindow window_;
};

struct FailureCase {
    const char* label;
    std::optional<QByteArray> bytes; // none: no file at all
    LoadStatus expected;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.label;
}

class HelpWindowFailure : public HelpWindowTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(HelpWindowFailure, ShowsWhyInItsOwnWindow) {
    if (GetParam().bytes) writeFile(dir("data") + u'/' + kName, *GetParam().bytes);
    EXPECT_EQ(window_.open(kName, folders()), GetParam().expected);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    EXPECT_EQ(window_.message(), QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(window_.browser()->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HelpWindowFailure,
    testing::Values(FailureCase{"Missing", std::nullopt, LoadStatus::NotFound,
                                  "ヘルプ ファイル HueCracker.HLP が見つかりません。"},
                      FailureCase{"Garbage", QByteArray::fromHex("89504e470d0a1a0a0000000d"),
                                  LoadStatus::NotText,
                                  "ヘルプ ファイル HueCracker.HLP はヘルプとして読めない形式です。"},
                      FailureCase{"TooLarge", QByteArray(kMaxHelpBytes + 1, ' '), LoadStatus::TooLarge,
                                  "ヘルプ ファイル HueCracker.HLP は大きすぎるため表示できません。"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HelpWindowTest, NoFileNamedIsReported) {
    EXPECT_EQ(window_.open(QString(), folders()), LoadStatus::NotFound);
    EXPECT_EQ(window_.message(), QStringLiteral("ヘルプ ファイルが指定されていません。"));
}

// The first fragment of the document that satisfies pred.
template <typename Pred> std::optional<QTextFragment> findFragment(QTextDocument* doc, Pred pred) {
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid() && pred(it.fragment())) return it.fragment();
        }
    }
    return std::nullopt;
}

QTextCursor middleOf(QTextDocument* doc, const QTextFragment& fragment) {
    QTextCursor cursor(doc);
    cursor.setPosition(fragment.position() + fragment.length() / 2);
    return cursor;
}

std::optional<QTextFragment> linkTo(QTextDocument* doc, const QString& href) {
    return findFragment(doc, [&](const QTextFragment& f) { return f.charFormat().anchorHref() == href; });
}

std::optional<QTextFragment> anchorNamed(QTextDocument* doc, const QString& name) {
    return findFragment(doc,
                        [&](const QTextFragment& f) { return f.charFormat().anchorNames().contains(name); });
}

void clickLink(QTextBrowser* browser, const QTextFragment& link) {
    const QTextCursor cursor = middleOf(browser->document(), link);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(cursor).center());
}

TEST_F(HelpWindowTest, TextsLinkOnlyWithinTheFileAndReadNothingElse) {
    // An image naming /dev/zero would never finish loading; a link to another file must not open it.
    writeFile(dir("cwd") + u'/' + kName,
              "<html><body><h1><a name=\"contents\">Contents</a></h1><img src=\"/dev/zero\">"
              "<img src=\"file:///dev/zero\"><p><a href=\"other.html\">other</a></p></body></html>");
    writeFile(dir("cwd/other.html"), "<p>Other file</p>");
    ASSERT_EQ(window_.open(kName, folders()), LoadStatus::Ok);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    QTextBrowser* browser = window_.browser();
    const auto link = linkTo(browser->document(), QStringLiteral("other.html"));
    ASSERT_TRUE(link.has_value());
    clickLink(browser, *link);
    EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("Contents")));
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("Other file")));
}

struct BadHelpCase {
    const char* file;
    LoadStatus expected;
    const char* shown; // for a file that is shown: text that must be on the page
};

void PrintTo(const BadHelpCase& c, std::ostream* os) {
    *os << c.file;
}

class BadHelpFile : public HelpWindowTest, public testing::WithParamInterface<BadHelpCase> {};

// Files that once crashed or stalled the viewer. Each is refused or shown, and what is shown has been laid
// out and painted when the window is exposed; a stall breaks the test's CTest timeout of a few seconds.
TEST_P(BadHelpFile, IsRefusedOrShownWithoutStalling) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(HC_BAD_HELP_DIR "/") + QString::fromUtf8(GetParam().file),
                            dir("cwd") + u'/' + kName));
    EXPECT_EQ(window_.open(kName, folders()), GetParam().expected);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.grab();
    if (GetParam().expected != LoadStatus::Ok) {
        EXPECT_EQ(window_.message(), statusMessage(GetParam().expected, kName));
        return;
    }
    EXPECT_TRUE(window_.message().isEmpty());
    EXPECT_TRUE(window_.browser()->toPlainText().contains(QString::fromUtf8(GetParam().shown)));
    for (QTextBlock block = window_.browser()->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat()) << "an image is shown";
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, BadHelpFile,
    testing::Values(BadHelpCase{"nested-tables-3000.html", LoadStatus::NotText, nullptr},
                      BadHelpCase{"nested-bold.html", LoadStatus::NotText, nullptr},
                      BadHelpCase{"spin-356-bytes.html", LoadStatus::Ok, "x"},
                      BadHelpCase{"img-huge-height.html", LoadStatus::Ok, "y"},
                      BadHelpCase{"one-long-line.html", LoadStatus::NotText, nullptr},
                      BadHelpCase{"long-plain-line.txt", LoadStatus::NotText, nullptr},
                      BadHelpCase{"many-plain-lines.txt", LoadStatus::NotText, nullptr},
                      BadHelpCase{"long-line-of-words.html", LoadStatus::Ok, "aaaaaaa aaaaaaa"},
                      BadHelpCase{"wide-table.html", LoadStatus::NotText, nullptr},
                      // Rows and cells outside a table: Qt took 15 s to lay this out.
                      BadHelpCase{"stray-table-rows.html", LoadStatus::Ok, "赤と黄のまだら"},
                      BadHelpCase{"table-at-the-cap.html", LoadStatus::Ok, "x"},
                      // 350 cells, then rows of spans: a grid of 31,000 cells took Qt 3.2 s to lay out.
                      BadHelpCase{"table-spans-32k.html", LoadStatus::NotText, nullptr}),
    [](const auto& info) {
        std::string name = info.param.file;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// The cells of every table as Qt lays the document out: rows times columns, spans included.
std::int64_t laidOutTableCells(const ShowableText& shown) {
    QTextDocument document;
    document.setHtml(shown.text);
    std::int64_t cells = 0;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) cells += std::int64_t(table->rows()) * table->columns();
    return cells;
}

// A table of `rows` rows of five cells eight columns wide, the last row's cells `lastRowSpan` rows high.
QString spannedTable(int rows, int lastRowSpan) {
    QString html = QStringLiteral("<table>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < 5; ++c)
            html += QStringLiteral("<td colspan=\"8\" rowspan=\"%1\">x</td>").arg(r == rows - 1 ? lastRowSpan : 1);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Qt's table layout takes time in step with the grid's cells, so a file is shown only while its tables
// hold at most kMaxHelpTableCells together; what is shown keeps no more cells than that.
TEST(HelpTables, AreShownOnlyUpToTheCellCap) {
    struct Case {
        const char* label;
        QString html;
        std::int64_t cells; // as laid out, or 0 for a file that is refused
    };
    const Case cases[] = {
        {"GridAtTheCap", spannedTable(25, 1), 1000},
        {"GridOneRowPastTheCap", spannedTable(26, 1), 0},
        {"SpanReachingPastTheCap", spannedTable(25, 2), 0},
        {"TwoTablesAtTheCap", spannedTable(20, 1) + spannedTable(5, 1), 1000},
        {"TwoTablesPastTheCap", spannedTable(20, 1) + spannedTable(6, 1), 0},
    };
    ASSERT_EQ(kMaxHelpTableCells, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto shown = showableText(QStringLiteral("<html><body>") + c.html + QStringLiteral("</body></html>"));
        EXPECT_EQ(shown.has_value(), c.cells > 0);
        if (shown) {
            EXPECT_EQ(laidOutTableCells(*shown), c.cells);
        }
    }
}

// Every file of the corpus that is shown, and the game's own, keeps its tables under the cap.
TEST(HelpTables, NoShownFileOfTheCorpusPassesTheCap) {
    QStringList files = QDir(QStringLiteral(HC_BAD_HELP_DIR)).entryList(QDir::Files);
    int shownFiles = 0;
    for (QString& name : files) name = QStringLiteral(HC_BAD_HELP_DIR "/") + name;
    files << QStringLiteral(HC_HELP_SOURCE);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const HelpText help = loadHelpFile(file);
        if (help.status != LoadStatus::Ok) continue;
        const auto shown = showableText(help.text);
        if (!shown || !shown->html) continue;
        ++shownFiles;
        EXPECT_LE(laidOutTableCells(*shown), kMaxHelpTableCells);
    }
    EXPECT_GE(shownFiles, 5);
}

// The real help file, as the game's data folder holds it.
class RealHelpFile : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(HC_HELP_SOURCE), dir("data") + u'/' + kName));
        ASSERT_EQ(window_.open(kName, folders()), LoadStatus::Ok);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    QTextBrowser* browser() { return window_.browser(); }
    QRect rectOf(const QTextFragment& fragment) {
        return browser()->cursorRect(middleOf(browser()->document(), fragment));
    }
    bool inView(const QTextFragment& fragment) {
        const QRect rect = rectOf(fragment);
        return rect.top() >= 0 && rect.bottom() <= browser()->viewport()->height();
    }
};

TEST_F(RealHelpFile, OpensAtTheContentsTopic) {
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("HueCracker ヘルプ"));
    EXPECT_TRUE(window_.message().isEmpty());
    EXPECT_EQ(browser()->verticalScrollBar()->value(), 0);
    const auto contents = findFragment(browser()->document(), [](const QTextFragment& f) {
        return f.text().contains(QStringLiteral("目次"));
    });
    ASSERT_TRUE(contents.has_value());
    EXPECT_TRUE(inView(*contents));
    // The file is longer than the window, so moving between topics means scrolling.
    EXPECT_GT(browser()->verticalScrollBar()->maximum(), 0);
}

TEST_F(RealHelpFile, EveryLinkLeadsToATopicOfTheFile) {
    std::set<QString> names, targets;
    for (QTextBlock block = browser()->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                names.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty()) targets.insert(format.anchorHref());
        }
    }
    EXPECT_GE(targets.size(), 6u); // the five topics and the way back to the contents
    for (const QString& href : targets) {
        ASSERT_TRUE(href.startsWith(u'#')) << href.toStdString();
        EXPECT_TRUE(names.count(href.mid(1))) << href.toStdString();
    }
}

TEST_F(RealHelpFile, ContentsLinksBringTheirTopicIntoView) {
    QTextDocument* doc = browser()->document();
    for (const char* title : {"遊び方", "判定", "コマンドとメニュー", "レベル", "GOOD!"}) {
        SCOPED_TRACE(title);
        window_.showContents();
        QApplication::processEvents();
        const auto entry = findFragment(doc, [&](const QTextFragment& f) {
            return !f.charFormat().anchorHref().isEmpty() && f.text().contains(QString::fromUtf8(title));
        });
        ASSERT_TRUE(entry.has_value());
        ASSERT_TRUE(inView(*entry)); // a line of the contents topic
        const QString href = entry->charFormat().anchorHref();
        ASSERT_TRUE(href.startsWith(u'#')) << href.toStdString();
        const auto target = anchorNamed(doc, href.mid(1));
        ASSERT_TRUE(target.has_value()) << href.toStdString();

        clickLink(browser(), *entry);
        QScrollBar* bar = browser()->verticalScrollBar();
        EXPECT_TRUE(inView(*target));
        // The topic's heading stands at the top, unless the file ends before it can.
        if (bar->value() < bar->maximum()) {
            EXPECT_LT(rectOf(*target).top(), 40);
        }
    }
}

// A further help command from the game, a line on the viewer's input, brings the one window back to the
// front at the contents topic, also from behind a minimised state; the input's end ends the viewer.
TEST_F(RealHelpFile, FurtherCommandsOnTheInputBringTheWindowBackAtTheContents) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    int closings = 0;
    CommandPipe commands(fds[0], [&] { window_.bringToFront(); }, [&] { ++closings; });
    QScrollBar* bar = browser()->verticalScrollBar();
    const auto settle = [](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };

    bar->setValue(bar->maximum());
    window_.showMinimized();
    // A command arrives in two pieces: only the whole line counts.
    ASSERT_EQ(::write(fds[1], "3 ", 2), 2);
    settle([] { return false; });
    EXPECT_GT(bar->value(), 0) << "half a line was taken for a command";
    ASSERT_EQ(::write(fds[1], "0\n", 2), 2);
    settle([&] { return bar->value() == 0; });
    EXPECT_EQ(bar->value(), 0) << "not at the contents topic";
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(window_.isMinimized());
    EXPECT_EQ(closings, 0);

    ::close(fds[1]);
    settle([&] { return closings > 0; });
    EXPECT_EQ(closings, 1);
    ::close(fds[0]);
}

// What is not a command is ignored, an overlong line with it, and a burst of commands raises the window once
// per read rather than once per line (`yes |` on the input).
TEST(CommandPipeInput, IgnoresWhatIsNotACommandAndRaisesOncePerRead) {
    struct Case {
        const char* label;
        std::string input;
        int commands;
    };
    const std::string longLine = "3 " + std::string(200, '0') + "\n";
    std::string yes, burst;
    for (int i = 0; i < 1000; ++i) {
        yes += "y\n";
        burst += "3 0\n"; // 4000 bytes: one atomic write, one read
    }
    const Case cases[] = {
        {"Yes", yes, 0},
        {"NulBytes", std::string(3000, '\0') + "\n", 0},
        {"Words", "help contents\n3\n 3 0\n3 0 1\n3 x\n-3 0\n", 0},
        {"OverlongNumber", longLine, 0},
        {"CommandAfterOverlong", longLine + "3 0\n", 1},
        {"CommandWithNegativeData", "3 -1\n", 1},
        {"Burst", burst, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        int commands = 0, closings = 0;
        {
            CommandPipe pipe(fds[0], [&] { ++commands; }, [&] { ++closings; }, 0);
            ASSERT_EQ(::write(fds[1], c.input.data(), c.input.size()), ssize_t(c.input.size()));
            ::close(fds[1]);
            for (int i = 0; i < 1000 && closings == 0; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_EQ(closings, 1);
        }
        EXPECT_EQ(commands, c.commands);
        ::close(fds[0]);
    }
}

// An input that never ends and holds no command is read once per rest, not as fast as it comes.
TEST(CommandPipeInput, RestsBetweenReadsOfAnEndlessInput) {
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    int commands = 0, closings = 0;
    {
        CommandPipe pipe(zero, [&] { ++commands; }, [&] { ++closings; }, 60 * 1000);
        for (int i = 0; i < 200; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        EXPECT_EQ(pipe.reads(), 1);
    }
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(closings, 0);
    ::close(zero);
}

TEST_F(RealHelpFile, UsesAJapaneseFontAtTheGamesSize) {
    const QFontInfo font(browser()->font());
    const QStringList wanted{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                             QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                             QStringLiteral("Noto Sans CJK JP")};
    EXPECT_TRUE(wanted.contains(font.family())) << font.family().toStdString();
    EXPECT_GE(font.pixelSize(), 12);
    EXPECT_LE(font.pixelSize(), 14);
}

} // namespace
