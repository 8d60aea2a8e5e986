// Tests of the help document without a toolkit, run by the desktop and the Windows build alike, so both
// viewers show the same: what the rebuild keeps of a file's markup, its limits, and the real help file.
#include "helpdoc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

using namespace hc::help;

namespace {

// What the rebuilt page holds between its body tags.
std::string keptBody(const std::string& html) {
    const auto kept = keptMarkup(html);
    if (!kept) return "(refused)";
    const std::string page = toHtml(*kept);
    const std::size_t start = page.find("<body>") + 6, end = page.rfind("</body>");
    return page.substr(start, end - start);
}

struct RebuildCase {
    const char* label;
    const char* html;
    const char* kept;
};

class Rebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuild, KeepsOnlyTheFixedSetOfElementsAndAttributes) {
    EXPECT_EQ(keptBody(GetParam().html), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rebuild,
    ::testing::Values(
        RebuildCase{"DroppedWithContent", "<p>a<script>x()</script><style>p{}</style><img src=z>b</p>", "<p>ab</p>"},
        RebuildCase{"HeadIsNotText", "<html><head><title>T</title></head><body><p>x</p></body></html>", "<p>x</p>"},
        RebuildCase{"UnknownKeepsItsText", "<div><p>t</p><font color=red>u</font></div>", "<p>t</p>u"},
        RebuildCase{"LinksOnlyRelative",
                    "<a href=\"#play\">a</a><a href=\"http://x/\">b</a><a href=\"x.html#t\">c</a>"
                    "<a href=\"javascript:f()\" onclick=\"f()\">d</a>",
                    "<a href=\"#play\">a</a><a>b</a><a href=\"x.html#t\">c</a><a>d</a>"},
        RebuildCase{"AnchorsAndClassesChecked", "<a name=\"play\" id=\"bad name\" class=\"back\">x</a>",
                    "<a name=\"play\" class=\"back\">x</a>"},
        RebuildCase{"StyleKeepsCheckedColours",
                    "<span style=\"color: #FF0000; font-size: 90px; background-color:red\">x</span>",
                    "<span style=\"color:#FF0000;\">x</span>"},
        RebuildCase{"CellSpansOneDigit", "<table><tr><td colspan=2 rowspan=12>x</td></tr></table>",
                    "<table><tr><td colspan=\"2\">x</td></tr></table>"},
        RebuildCase{"NothingBetweenRows", "<table>stray<tr>text<td>x</td>y</tr>more</table>",
                    "<table><tr><td>x</td></tr></table>"},
        RebuildCase{"TableInATableFlattened", "<table><tr><td><table><tr><td>in</td></tr></table></td></tr></table>",
                    "<table><tr><td>in</td></tr></table>"},
        RebuildCase{"ListItemsOnlyInLists", "<li>x</li><ul><li>y</li></ul><dl><dt>t</dt></dl>",
                    "x<ul><li>y</li></ul><dl><dt>t</dt></dl>"},
        RebuildCase{"TextEscaped", "<p>&lt;b&gt; &amp; \"q\"</p>", "<p>&lt;b&gt; &amp; &quot;q&quot;</p>"},
        RebuildCase{"JapaneseKept", "<h2>遊び方</h2><br><hr>", "<h2>遊び方</h2><br><hr>"}),
    [](const auto& info) { return std::string(info.param.label); });

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The page and its body count as two levels and two elements, so 22 levels and 598 elements of the file's
// own reach the limits.
TEST(RebuildLimits, NestingAndElementCountsAreCappedExactly) {
    EXPECT_TRUE(keptMarkup(Repeat("<b>", 22) + "x").has_value());
    EXPECT_FALSE(keptMarkup(Repeat("<b>", 23) + "x").has_value());
    EXPECT_TRUE(keptMarkup(Repeat("<br>", kMaxHelpElements - 2)).has_value());
    EXPECT_FALSE(keptMarkup(Repeat("<br>", kMaxHelpElements - 1)).has_value());
}

TEST(RebuildLimits, IsLinkTakesOnlyNamesWithinTheProgramsFiles) {
    const std::pair<const char*, bool> cases[] = {
        {"#contents", true}, {"other.html", true},  {"dir/other.html#t", true}, {"", false},
        {"http://x", false}, {"a.html?q=1", false}, {"#bad name", false},       {"file:x", false}};
    for (const auto& [link, expected] : cases) EXPECT_EQ(isLink(link), expected) << link;
}

TEST(StatusMessages, NameTheFileInJapanese) {
    EXPECT_EQ(statusMessage(LoadStatus::NotFound, "A.HLP"), "ヘルプ ファイル A.HLP が見つかりません。");
    EXPECT_EQ(statusMessage(LoadStatus::Unreadable, "A.HLP"), "ヘルプ ファイル A.HLP を開けません。");
    EXPECT_EQ(statusMessage(LoadStatus::TooLarge, "A.HLP"), "ヘルプ ファイル A.HLP は大きすぎるため表示できません。");
    EXPECT_EQ(statusMessage(LoadStatus::NotText, "A.HLP"), "ヘルプ ファイル A.HLP はヘルプとして読めない形式です。");
    EXPECT_EQ(statusMessage(LoadStatus::NotFound, ""), "ヘルプ ファイルが指定されていません。");
    EXPECT_EQ(statusMessage(LoadStatus::Ok, "A.HLP"), "");
}

void Walk(const HelpNode& node, const std::function<void(const HelpNode&)>& visit) {
    visit(node);
    for (const HelpNode& child : node.children) Walk(child, visit);
}

// The game's own help file is kept whole: every link leads to an anchor of the file, the contents first.
TEST(RealHelpFile, KeepsEveryTopicAndLink) {
    std::ifstream file(HC_HELP_SOURCE, std::ios::binary);
    const std::string html(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(html.empty());
    const auto kept = keptMarkup(html);
    ASSERT_TRUE(kept.has_value());
    std::vector<std::string> anchors;
    std::set<std::string> targets;
    Walk(*kept, [&](const HelpNode& n) {
        if (const std::string* name = n.attribute("name")) anchors.push_back(*name);
        if (const std::string* href = n.attribute("href")) targets.insert(*href);
    });
    ASSERT_FALSE(anchors.empty());
    EXPECT_EQ(anchors.front(), kContentsAnchor);
    EXPECT_GE(targets.size(), 5u);
    for (const std::string& target : targets) {
        ASSERT_EQ(target.front(), '#') << target;
        EXPECT_NE(std::find(anchors.begin(), anchors.end(), target.substr(1)), anchors.end()) << target;
    }
    EXPECT_EQ(toHtml(*kept).find("<style>h1"), toHtml(*kept).find("<style>"));
}

} // namespace
