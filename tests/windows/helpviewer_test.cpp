// Tests of the Windows help viewer on a real window: lookup and load limits, the real help file with its
// links followed by clicks, the broken files, and the viewer's end when the game's pipe closes.
#include "fonts.h"
#include "helpwindow.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

using namespace hc::help;
namespace fs = std::filesystem;

namespace {

const std::wstring kName = L"HueCracker.HLP";

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lets the window handle what is queued, as its message loop would.
void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class HelpViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("hc-help-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root_ / "cwd");
        previous_ = fs::current_path();
        fs::current_path(root_ / "cwd");
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::vector<std::wstring> folders() const { return {(root_ / "cwd").wstring()}; }
    fs::path cwd() const { return root_ / "cwd"; }

    HelpWindow window_{vcl::win32::JapaneseFace(L"ＭＳ Ｐゴシック")};

  private:
    fs::path root_, previous_;
};

struct FailureCase {
    const char* label;
    std::function<void(const fs::path& cwd)> make;
    const wchar_t* name;
    LoadStatus expected;
};

TEST_F(HelpViewer, FilesThatCannotBeShownAreNamedInTheWindow) {
    const FailureCase cases[] = {
        {"missing", [](const fs::path&) {}, L"HueCracker.HLP", LoadStatus::NotFound},
        {"folder", [](const fs::path& d) { fs::create_directory(d / "HueCracker.HLP"); }, L"HueCracker.HLP",
         LoadStatus::NotFound},
        {"device", [](const fs::path&) {}, L"NUL", LoadStatus::NotFound},
        {"too large",
         [](const fs::path& d) { writeFile(d / "HueCracker.HLP", std::string(kMaxHelpBytes + 1, 'x')); },
         L"HueCracker.HLP", LoadStatus::TooLarge},
        {"not UTF-8", [](const fs::path& d) { writeFile(d / "HueCracker.HLP", "<p>\x82\xa0</p>"); },
         L"HueCracker.HLP", LoadStatus::NotText},
        {"NUL byte", [](const fs::path& d) { writeFile(d / "HueCracker.HLP", std::string("<p>a\0b</p>", 10)); },
         L"HueCracker.HLP", LoadStatus::NotText},
        {"empty", [](const fs::path& d) { writeFile(d / "HueCracker.HLP", ""); }, L"HueCracker.HLP",
         LoadStatus::NotText},
        {"no name", [](const fs::path&) {}, L"", LoadStatus::NotFound},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        fs::remove_all(cwd() / "HueCracker.HLP", ec);
        c.make(cwd());
        EXPECT_EQ(window_.open(c.name, folders()), c.expected);
        EXPECT_EQ(vcl::win32::Utf8(window_.message()), statusMessage(c.expected, vcl::win32::Utf8(c.name)));
        EXPECT_FALSE(IsWindowVisible(window_.edit()));
    }
}

TEST_F(HelpViewer, ANameWithAFolderIsAPathAndABareNameIsSearched) {
    writeFile(cwd() / "sub" / "help.html", "<p>in sub</p>");
    EXPECT_EQ(window_.open(L"sub\\help.html", folders()), LoadStatus::Ok);
    EXPECT_EQ(window_.open(L"help.html", folders()), LoadStatus::NotFound);
    EXPECT_EQ(window_.open(L"help.html", {(cwd() / "sub").wstring()}), LoadStatus::Ok);
}

std::wstring textOf(HWND edit, LONG start, LONG end) {
    std::wstring text(std::size_t(end - start) + 1, L'\0');
    TEXTRANGEW range{{start, end}, text.data()};
    text.resize(std::size_t(SendMessageW(edit, EM_GETTEXTRANGE, 0, LPARAM(&range))));
    return text;
}

LONG firstVisibleLine(HWND edit) {
    return LONG(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
}

class RealHelpFile : public HelpViewer {
  protected:
    void SetUp() override {
        HelpViewer::SetUp();
        fs::copy_file(HC_HELP_SOURCE, cwd() / kName);
        ASSERT_EQ(window_.open(kName, folders()), LoadStatus::Ok);
        ShowWindow(window_.handle(), SW_SHOW);
        UpdateWindow(window_.handle());
        pump();
    }
};

TEST_F(RealHelpFile, OpensAtTheContentsWithEveryLinkMarked) {
    EXPECT_TRUE(window_.message().empty());
    EXPECT_TRUE(IsWindowVisible(window_.edit()));
    EXPECT_EQ(firstVisibleLine(window_.edit()), 0);
    ASSERT_GE(window_.links().size(), 5u);
    for (const auto& link : window_.links()) {
        SCOPED_TRACE(link.href);
        ASSERT_EQ(link.href.front(), '#');
        EXPECT_TRUE(window_.anchor(link.href.substr(1)).has_value());
        // The link's own text carries the link effect, and only that text.
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        CHARRANGE selection{link.start, link.end};
        SendMessageW(window_.edit(), EM_EXSETSEL, 0, LPARAM(&selection));
        SendMessageW(window_.edit(), EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
        EXPECT_TRUE((format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK));
        EXPECT_FALSE(textOf(window_.edit(), link.start, link.end).empty());
        EXPECT_NE(textOf(window_.edit(), link.start, link.end).front(), L'・');
    }
}

// The window opens in the middle of its screen's work area, as the desktop viewer does, with the help file
// and with a message in its place.
TEST_F(HelpViewer, OpensInTheMiddleOfTheScreen) {
    const auto centred = [this] {
        RECT r{};
        GetWindowRect(window_.handle(), &r);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window_.handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& work = monitor.rcWork;
        EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
        EXPECT_GT(r.left, work.left);
    };
    centred();
    EXPECT_EQ(window_.open(L"no-such-file.HLP", folders()), LoadStatus::NotFound);
    centred();
}

TEST_F(RealHelpFile, ClickingAContentsLinkBringsItsTopicToTheTop) {
    HWND edit = window_.edit();
    int moved = 0;
    for (const auto& link : window_.links()) {
        SCOPED_TRACE(link.href);
        window_.showContents();
        pump();
        const POINTL at = [&] {
            POINTL p{};
            SendMessageW(edit, EM_POSFROMCHAR, WPARAM(&p), (link.start + link.end) / 2);
            return p;
        }();
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x + 2, at.y + 4));
        SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 2, at.y + 4));
        pump();
        const LONG anchorLine = LONG(SendMessageW(edit, EM_EXLINEFROMCHAR, 0, *window_.anchor(link.href.substr(1))));
        const LONG first = firstVisibleLine(edit);
        // At the top, or as far down as the view goes for a topic near the end; the contents at the very top.
        EXPECT_LE(first, anchorLine);
        if (link.href == "#contents") EXPECT_EQ(first, 0);
        else EXPECT_GT(first, 0);
        if (first == anchorLine) ++moved;
    }
    EXPECT_GE(moved, 1);
    window_.bringToFront();
    pump();
    EXPECT_EQ(firstVisibleLine(edit), 0);
}

struct BadFileCase {
    const char* file;
    LoadStatus expected;
};

// Files that once crashed or stalled a viewer are refused or shown at once; a stall breaks the CTest timeout.
// The Windows viewer has no limit of its own on unbroken runs of text (the desktop one has, for Qt's sake).
TEST_F(HelpViewer, BadFilesAreRefusedOrShownWithoutStalling) {
    const BadFileCase cases[] = {
        {"nested-tables-3000.html", LoadStatus::NotText}, {"nested-bold.html", LoadStatus::NotText},
        {"spin-356-bytes.html", LoadStatus::Ok},          {"img-huge-height.html", LoadStatus::Ok},
        {"one-long-line.html", LoadStatus::Ok},           {"many-plain-lines.txt", LoadStatus::NotText},
        {"long-line-of-words.html", LoadStatus::Ok},      {"stray-table-rows.html", LoadStatus::Ok},
        {"table-at-the-cap.html", LoadStatus::Ok},        {"wide-table.html", LoadStatus::NotText},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        fs::copy_file(fs::path(HC_BAD_HELP_DIR) / c.file, cwd() / kName, fs::copy_options::overwrite_existing);
        EXPECT_EQ(window_.open(kName, folders()), c.expected);
        ShowWindow(window_.handle(), SW_SHOW);
        UpdateWindow(window_.handle());
        pump();
    }
}

RtfDocument rtfOf(const std::string& html, bool spaces = false) {
    RtfOptions options;
    options.spacesBetweenWideCharacters = spaces;
    return toRtf(*keptMarkup(html), options);
}

TEST(HelpRtf, RunsLinksAndAnchorsComeInTheOrderOfTheText) {
    const RtfDocument doc = rtfOf("<ul><li><a href=\"#t\">x</a> y</li></ul><h2><a name=\"t\">T</a></h2>");
    EXPECT_EQ(doc.runs, (std::vector<std::u16string>{u"・", u"x", u" y", u"T"}));
    ASSERT_EQ(doc.links.size(), 1u);
    EXPECT_EQ(doc.links[0].firstRun, 1u);
    EXPECT_EQ(doc.links[0].endRun, 2u);
    EXPECT_EQ(doc.links[0].href, "#t");
    ASSERT_EQ(doc.anchors.size(), 1u);
    EXPECT_EQ(doc.anchors[0].run, 3u);
    EXPECT_EQ(doc.anchors[0].name, "t");
}

TEST(HelpRtf, TextIsSevenBitWithItsWhiteSpaceCollapsed) {
    const RtfDocument doc = rtfOf("<p>  遊び {x}\\\n  z </p>");
    EXPECT_EQ(doc.runs, (std::vector<std::u16string>{u"遊び {x}\\ z "}));
    EXPECT_NE(doc.rtf.find("\\u-28598?\\u12403? \\{x\\}\\\\ z "), std::string::npos) << doc.rtf;
    EXPECT_TRUE(std::all_of(doc.rtf.begin(), doc.rtf.end(), [](char c) { return (unsigned char)c < 0x80; }));
}

// Spaces where a Japanese line may break, as Wine's RichEdit needs them, but none before closing or after
// opening punctuation.
TEST(HelpRtf, SpacesGoWhereAJapaneseLineMayBreak) {
    EXPECT_EQ(rtfOf("<p>あい。「う」ab</p>", true).runs, (std::vector<std::u16string>{u"あ い。 「う」 ab"}));
    EXPECT_EQ(rtfOf("<p>あい。「う」ab</p>", false).runs, (std::vector<std::u16string>{u"あい。「う」ab"}));
}

// For Wine's RichEdit each cell's text ends in a paragraph of its own, then a paragraph of almost no
// height; the text is the same, and the text after the table is in the document's size again.
TEST(HelpRtf, CellsEndInAParagraphWhereAsked) {
    const std::string html = "<table><tr><td>黒</td><td>b</td></tr></table><p>after</p>";
    RtfOptions options;
    const RtfDocument plain = toRtf(*keptMarkup(html), options);
    options.cellsEndInAParagraph = true;
    const RtfDocument ended = toRtf(*keptMarkup(html), options);
    EXPECT_EQ(ended.runs, plain.runs);
    std::size_t cells = 0;
    for (std::size_t at = 0; (at = ended.rtf.find("\\par\\fs2\\cell\\fs20", at)) != std::string::npos; ++at) ++cells;
    EXPECT_EQ(cells, 2u) << ended.rtf;
    EXPECT_EQ(plain.rtf.find("\\fs2\\"), std::string::npos);
}

TEST(HelpRtf, ALongParagraphGoesOnInParagraphsOfItsStyle) {
    std::string words;
    for (int i = 0; i < 1000; ++i) words += "word ";
    const RtfDocument doc = rtfOf("<p>" + words + "</p>");
    ASSERT_EQ(doc.runs.size(), 3u);
    std::u16string whole;
    for (const auto& run : doc.runs) {
        EXPECT_LE(run.size(), 2048u);
        EXPECT_EQ(run.back(), u' ');
        whole += run;
    }
    EXPECT_EQ(whole.size(), words.size());
}

// The game starts the viewer with its commands on a pipe; the viewer ends when the game's end closes.
TEST(HelpViewerProcess, EndsWhenTheGamesPipeCloses) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, &inherit, 0));
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read;
    std::wstring command = L"\"" + std::wstring(HC_HELP_VIEWER) + L"\" --commands-on-stdin \"" +
                           fs::path(HC_HELP_SOURCE).wstring() + L"\" 3 0";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &process));
    CloseHandle(read);
    // A further command is taken, and the viewer lives on.
    DWORD written = 0;
    WriteFile(write, "3 0\n", 4, &written, nullptr);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 1000), DWORD(WAIT_TIMEOUT));
    CloseHandle(write);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), DWORD(WAIT_OBJECT_0));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace
