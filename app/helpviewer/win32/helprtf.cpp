// Writing the kept help markup as RTF: blocks become paragraphs, lists get their marks and indents, tables
// become RTF tables with borders, emphasis and colours become character formats. The sizes follow the
// desktop viewer's style sheet, with its 13-pixel text as 10 points.
#include "helprtf.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace hc::help {

std::u16string Utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = std::uint8_t(s[i]);
        const int length = b < 0x80 ? 1 : b >> 5 == 6 ? 2 : b >> 4 == 14 ? 3 : b >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > s.size()) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = c << 6 | (std::uint8_t(s[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(length);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

namespace {

constexpr int kBaseSize = 20;       // half-points: 10 pt
constexpr int kIndentStep = 360;    // twips a list level
constexpr int kMargin = 180;        // twips: the desktop viewer's 12-pixel margin
constexpr int kTableWidth = 8400;   // twips across a table
constexpr int kMinColumnWidth = 700;
constexpr std::size_t kLongParagraph = 2048;

// Colours of the fixed style sheet, as entries of the colour table.
enum Colour : int { kDefault = 0, kHeading = 1, kNote = 2, kHeaderCell = 3, kBorder = 4, kFirstOwn = 5 };

struct Inline {
    bool bold = false, italic = false, underline = false;
    int size = kBaseSize;
    int colour = kDefault;
};

bool isBlock(std::string_view n) {
    return n == "p" || n == "li" || n == "dt" || n == "dd" || n == "ul" || n == "ol" || n == "dl" ||
           (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6');
}

int headingSize(std::string_view n) {
    if (n == "h1") return 30;
    if (n == "h2") return 24;
    return kBaseSize;
}

// Plain characters a cell's text takes, wide ones twice, to share a table's width out.
int textWidth(const HelpNode& n) {
    if (n.name.empty()) {
        int w = 0;
        for (const char16_t c : Utf16(n.text)) w += c < 0x1100 ? 1 : 2;
        return w;
    }
    int w = 0;
    for (const HelpNode& child : n.children) w += textWidth(child);
    return w;
}

bool wide(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The Japanese rule of where a line may not break: not before closing punctuation, small kana and the
// long vowel mark, not after opening brackets.
bool breaksBetween(char16_t before, char16_t after) {
    static const std::u16string noLineStart = u"、。，．・：；？！ー」』）｝〕〉》】’”ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…";
    static const std::u16string noLineEnd = u"「『（｛〔〈《【‘“";
    return (wide(before) || wide(after)) && before != u' ' && after != u' ' &&
           noLineStart.find(after) == std::u16string::npos && noLineEnd.find(before) == std::u16string::npos;
}

int hexValue(std::string_view h) {
    int v = 0;
    for (const char c : h) v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return v;
}

class Writer {
  public:
    Writer(RtfDocument& doc, const RtfOptions& options)
        : doc_(doc), spaces_(options.spacesBetweenWideCharacters), cellParagraph_(options.cellsEndInAParagraph) {}

    void node(const HelpNode& n) {
        if (n.name.empty()) return text(n.text);
        const std::string_view name = n.name;
        Inline saved = inline_;
        const std::size_t linkStart = doc_.runs.size();
        if (const std::string* anchor = n.attribute("name")) doc_.anchors.push_back({doc_.runs.size(), *anchor});
        if (const std::string* id = n.attribute("id")) doc_.anchors.push_back({doc_.runs.size(), *id});
        if (const std::string* cls = n.attribute("class")) {
            if (*cls == "back") inline_.size = 16;
            if (*cls == "note") inline_.colour = kNote;
        }
        if (const std::string* style = n.attribute("style")) applyStyle(*style);
        if (name == "b" || name == "strong" || name == "th") inline_.bold = true;
        if (name == "i" || name == "em") inline_.italic = true;
        if (name == "u") inline_.underline = true;
        if (name[0] == 'h' && name.size() == 2 && name != "hr") {
            inline_.size = headingSize(name);
            inline_.bold = true;
            inline_.colour = kHeading;
        }

        if (name == "br") {
            if (paragraphOpen_) out_ += "\\line ";
        } else if (name == "hr") {
            endParagraph();
            out_ += "\\pard\\li" + std::to_string(kMargin) + "\\ri" + std::to_string(kMargin) +
                    "\\brdrb\\brdrs\\brdrw10\\brsp40\\sa120\\par\n";
        } else if (name == "table") {
            table(n);
        } else if (isBlock(name)) {
            block(n, name);
        } else {
            children(n);
        }
        if (name == "a")
            if (const std::string* href = n.attribute("href"))
                doc_.links.push_back({linkStart, doc_.runs.size(), *href});
        inline_ = saved;
    }

    std::string finish(const std::string& face) {
        endParagraph();
        std::string head = "{\\rtf1\\ansi\\ansicpg932\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset128 ";
        head += face;
        head += ";}}{\\colortbl;\\red128\\green0\\blue0;\\red80\\green80\\blue80;\\red232\\green228\\blue220;"
                "\\red160\\green160\\blue160;";
        for (const int rgb : ownColours_) {
            char entry[48];
            std::snprintf(entry, sizeof entry, "\\red%d\\green%d\\blue%d;", rgb >> 16 & 255, rgb >> 8 & 255,
                          rgb & 255);
            head += entry;
        }
        head += "}\\viewkind4\\f0\\fs20\n";
        return head + out_ + "}";
    }

  private:
    void children(const HelpNode& n) {
        for (const HelpNode& child : n.children) node(child);
    }

    void applyStyle(const std::string& style) {
        // Only "color:#RRGGBB;" and "background-color:..." survive the rebuild; the text colour is kept.
        const std::size_t at = style.find("color:#");
        if (at == std::string::npos || (at > 0 && style[at - 1] == '-')) return;
        const int rgb = hexValue(std::string_view(style).substr(at + 7, 6));
        const auto found = std::find(ownColours_.begin(), ownColours_.end(), rgb);
        inline_.colour = kFirstOwn + int(found - ownColours_.begin());
        if (found == ownColours_.end()) ownColours_.push_back(rgb);
    }

    void block(const HelpNode& n, std::string_view name) {
        endParagraph();
        const int savedIndent = indent_;
        const bool list = name == "ul" || name == "ol";
        int number = 0;
        if (list || name == "dd") indent_ += kIndentStep;
        paragraphStyle_ = name;
        // An item's mark stands before anything of the item, a link at its start included.
        if (!prefix_.empty()) startParagraph();
        for (const HelpNode& child : n.children) {
            if (list && child.name == "li") prefix_ = name == "ol" ? std::to_string(++number) + ". " : "・";
            node(child);
        }
        endParagraph();
        indent_ = savedIndent;
        prefix_.clear();
    }

    void table(const HelpNode& n) {
        endParagraph();
        std::vector<const HelpNode*> rows;
        const auto collect = [&](const HelpNode& parent, auto& self) -> void {
            for (const HelpNode& child : parent.children) {
                if (child.name == "tr") rows.push_back(&child);
                else if (child.name == "thead" || child.name == "tbody") self(child, self);
            }
        };
        collect(n, collect);
        std::vector<int> widths;
        for (const HelpNode* row : rows) {
            std::size_t column = 0;
            for (const HelpNode& cell : row->children) {
                if (cell.name != "td" && cell.name != "th") continue;
                if (widths.size() <= column) widths.push_back(1);
                widths[column] = std::max(widths[column], textWidth(cell) + 2);
                ++column;
            }
        }
        int total = 0;
        for (const int w : widths) total += w;
        for (const HelpNode* row : rows) {
            out_ += "\\trowd\\trgaph100\\trleft" + std::to_string(kMargin);
            int right = kMargin;
            std::size_t column = 0;
            for (const HelpNode& cell : row->children) {
                if (cell.name != "td" && cell.name != "th") continue;
                right += std::max(kMinColumnWidth, kTableWidth * widths[column++] / std::max(total, 1));
                out_ += "\\clbrdrt\\brdrs\\brdrw10\\brdrcf4\\clbrdrl\\brdrs\\brdrw10\\brdrcf4"
                        "\\clbrdrb\\brdrs\\brdrw10\\brdrcf4\\clbrdrr\\brdrs\\brdrw10\\brdrcf4";
                if (cell.name == "th") out_ += "\\clcbpat3";
                out_ += "\\cellx" + std::to_string(right);
            }
            out_ += "\n";
            for (const HelpNode& cell : row->children) {
                if (cell.name != "td" && cell.name != "th") continue;
                paragraphFormat_ = "\\pard\\intbl ";
                out_ += paragraphFormat_;
                paragraphLength_ = 0;
                inCell_ = true;
                paragraphOpen_ = true;
                atLineStart_ = true;
                node(cell);
                inCell_ = false;
                paragraphOpen_ = false;
                out_ += cellParagraph_ ? "\\par\\fs2\\cell\\fs" + std::to_string(kBaseSize) + "\n" : "\\cell\n";
            }
            out_ += "\\row\n";
        }
        out_ += "\\pard\n";
    }

    void startParagraph() {
        if (paragraphOpen_) return;
        // The page's margin is an indent on both sides of every paragraph.
        std::string& f = paragraphFormat_;
        f = "\\pard\\ri" + std::to_string(kMargin) + "\\li" + std::to_string(kMargin + indent_);
        if (indent_ > 0) f += "\\fi-240";
        if (paragraphStyle_ == "h2") f += "\\sb240";
        if (paragraphStyle_ == "p" || paragraphStyle_ == "li" || paragraphStyle_ == "dd") f += "\\sl312\\slmult1";
        if (paragraphStyle_ != "li" && paragraphStyle_ != "dt") f += "\\sa120";
        f += ' ';
        out_ += f;
        paragraphLength_ = 0;
        paragraphOpen_ = true;
        atLineStart_ = true;
        if (!prefix_.empty()) {
            const std::string p = prefix_;
            prefix_.clear();
            run(p);
        }
    }

    void endParagraph() {
        if (inCell_) {
            // Blocks inside a cell are lines of the cell.
            if (!atLineStart_) out_ += "\\line ";
            atLineStart_ = true;
            return;
        }
        if (paragraphOpen_) out_ += "\\par\n";
        paragraphOpen_ = false;
        paragraphStyle_ = {};
    }

    // HTML's white space: each run of it is one space, none at the start of a line.
    void text(const std::string& raw) {
        std::string collapsed;
        for (const char c : raw) {
            const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
            if (!space) collapsed += c;
            else if (!collapsed.empty() ? collapsed.back() != ' ' : !(atLineStart_ || lastSpace_)) collapsed += ' ';
        }
        if (collapsed.empty()) return;
        startParagraph();
        run(collapsed);
    }

    void run(const std::string& utf8) {
        const std::u16string text = Utf16(utf8);
        // What the control will hold: the text, and the spaces where a line may break.
        std::u16string shown;
        for (std::size_t i = 0; i < text.size(); ++i) {
            shown += text[i];
            if (spaces_ && i + 1 < text.size() && breaksBetween(text[i], text[i + 1])) shown += u' ';
        }
        // RichEdit lays a long paragraph out slowly (Wine's takes half a minute for 60 KB), so one past
        // kLongParagraph characters goes on in a new paragraph of the same style, after a space.
        for (std::size_t from = 0; from < shown.size();) {
            if (paragraphLength_ >= kLongParagraph) {
                out_ += "\\par\n" + paragraphFormat_;
                paragraphLength_ = 0;
            }
            std::size_t to = shown.size();
            const bool split = paragraphLength_ + (to - from) > kLongParagraph;
            if (split) {
                const std::size_t limit = from + (kLongParagraph - paragraphLength_);
                const std::size_t space = shown.rfind(u' ', limit);
                to = space != std::u16string::npos && space >= from ? space + 1 : limit;
            }
            chunk(shown.substr(from, to - from));
            paragraphLength_ = split ? kLongParagraph : paragraphLength_ + (to - from);
            from = to;
        }
        atLineStart_ = false;
        lastSpace_ = text.back() == u' ';
    }

    void chunk(const std::u16string& shown) {
        doc_.runs.push_back(shown);
        out_ += '{';
        if (inline_.bold) out_ += "\\b";
        if (inline_.italic) out_ += "\\i";
        if (inline_.underline) out_ += "\\ul";
        if (inline_.size != kBaseSize) out_ += "\\fs" + std::to_string(inline_.size);
        if (inline_.colour != kDefault) out_ += "\\cf" + std::to_string(inline_.colour);
        out_ += ' ';
        for (const char16_t c : shown) escaped(c);
        out_ += '}';
    }

    void escaped(char16_t c) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out_ += '\\';
            out_ += char(c);
        } else if (c >= 0x20 && c < 0x80) {
            out_ += char(c);
        } else {
            out_ += "\\u" + std::to_string(std::int16_t(c)) + "?";
        }
    }

    RtfDocument& doc_;
    const bool spaces_, cellParagraph_;
    std::string out_;
    Inline inline_;
    std::vector<int> ownColours_;
    std::string_view paragraphStyle_;
    std::string prefix_;
    std::string paragraphFormat_;
    std::size_t paragraphLength_ = 0;
    int indent_ = 0;
    bool paragraphOpen_ = false, atLineStart_ = true, lastSpace_ = false, inCell_ = false;
};

} // namespace

RtfDocument toRtf(const HelpNode& root, const RtfOptions& options) {
    RtfDocument doc;
    Writer writer(doc, options);
    for (const HelpNode& child : root.children) writer.node(child);
    doc.rtf = writer.finish(options.face);
    return doc;
}

} // namespace hc::help
