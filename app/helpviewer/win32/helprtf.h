// The help document as RTF for a RichEdit control, with where its links and anchors fall in the text, so
// the viewer can mark the links and follow them (RichEdit drops RTF's own hyperlink fields under Wine).
#pragma once

#include "helpdoc.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hc::help {

struct RtfDocument {
    // Seven-bit RTF: every character outside ASCII is written as \uN.
    std::string rtf;
    // Every run of text the document shows, in order, as UTF-16: RichEdit's own text holds them in this
    // order with only paragraph, line and cell marks between them, which is how the viewer finds them.
    std::vector<std::u16string> runs;
    struct Link {
        std::size_t firstRun = 0, endRun = 0; // the runs [firstRun, endRun) of the link's text
        std::string href;
    };
    std::vector<Link> links;
    struct Anchor {
        std::size_t run = 0; // the first run at or after the anchor
        std::string name;
    };
    std::vector<Anchor> anchors;
};

struct RtfOptions {
    // The font of the whole document as RTF writes it: ASCII, with \'xx for the bytes of code page 932.
    std::string face = "MS PGothic";
    // A line may break between two wide characters only where a space stands: Wine's RichEdit breaks
    // nowhere else, so Japanese text would run off the right edge. This puts a space after each wide
    // character that a line may end with (not before closing or after opening punctuation). (A smaller
    // space would take a run of its own each, which Wine lays out very slowly, and shows as wide.)
    bool spacesBetweenWideCharacters = false;
    // Each cell's text ends with a paragraph mark and a paragraph of almost no height: Wine's RichEdit
    // draws the borders of a cell whose text ends at the cell mark one line short and leaves the bottom
    // of the table open.
    bool cellsEndInAParagraph = false;
};

RtfDocument toRtf(const HelpNode& root, const RtfOptions& options);

// Plain text as UTF-16, for the viewer's own use.
std::u16string Utf16(std::string_view utf8);

} // namespace hc::help
