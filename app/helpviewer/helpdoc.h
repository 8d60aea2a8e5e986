// The help document that every help viewer shows, without a toolkit: the file's limits, the HTML rebuilt
// from a fixed set of elements, and the Japanese messages for a file that cannot be shown. The desktop
// viewer lays the rebuilt HTML out with Qt, the Windows viewer in a RichEdit control.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hc::help {

// The help file is a few kilobytes; anything far beyond is not ours and must not stall the viewer.
inline constexpr long long kMaxHelpBytes = 64 * 1024;

// What the viewer lays out, far above the game's own help file (which nests six deep, has about 250
// elements and breaks lines anywhere in its Japanese text); laying out more would stall the viewer.
inline constexpr int kMaxHelpDepth = 24;
inline constexpr int kMaxHelpElements = 600;
inline constexpr int kMaxHelpUnbroken = 256;
// Qt lays a table out in time that grows with its grid, rows times columns after the spans (about 50 us a
// cell here, more with spans), so the grids of all tables together are capped; the game's help file has
// fewer than 100 cells.
inline constexpr int kMaxHelpTableCells = 1000;

// The anchor of the contents topic inside the help file.
inline constexpr char kContentsAnchor[] = "contents";

enum class LoadStatus { Ok, NotFound, Unreadable, TooLarge, NotText };

// What is kept of the file's markup: an element of the fixed set with its checked attributes, or (with an
// empty name) a run of the file's text, as it stands in the file.
struct HelpNode {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<HelpNode> children;

    // The attribute's value, or nothing.
    const std::string* attribute(std::string_view key) const;
};

// The HTML read with a real HTML parser (libxml2) and rebuilt from the fixed set of elements (headings,
// paragraphs, lists, simple tables, emphasis, links) with checked attributes: no image, style sheet or other
// outside resource of the file is kept. Returns the kept elements under a root without a name, or nothing
// when the markup nests deeper than kMaxHelpDepth, has more than kMaxHelpElements elements, or tables whose
// grids hold more than kMaxHelpTableCells cells together.
std::optional<HelpNode> keptMarkup(std::string_view utf8Html);

// The kept markup as an HTML page with the viewer's own style sheet.
std::string toHtml(const HelpNode& root);

// "#topic", or a relative name such as "other.html#topic": nothing with a scheme or a query.
bool isLink(std::string_view v);

// The Japanese message shown in the viewer's window when the file cannot be shown; `name` as given.
std::string statusMessage(LoadStatus status, std::string_view name);

} // namespace hc::help
