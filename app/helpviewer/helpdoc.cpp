// The help document without a toolkit: the HTML of the help file read with libxml2 and rebuilt from the
// elements and attributes a viewer may show.
#include "helpdoc.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace hc::help {

const std::string* HelpNode::attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

namespace {

// The look of the game's help file, kept here so that the file's own style sheet is never read.
constexpr char kStyleSheet[] = "h1 { color: #800000; font-size: x-large; }\n"
                               "h2 { color: #800000; font-size: large; margin-top: 16px; }\n"
                               "p, li { line-height: 140%; }\n"
                               "table { border-collapse: collapse; }\n"
                               "th { background-color: #e8e4dc; }\n"
                               "th, td { padding: 3px 8px; border: 1px solid #a0a0a0; }\n"
                               ".back { font-size: small; }\n"
                               ".note { color: #505050; }\n";

// Elements kept with their content; any other element is dropped, its text kept.
const std::set<std::string_view> kKept = {
    "h1",    "h2", "h3", "h4", "h5",    "h6",    "p", "br",     "hr", "ul", "ol", "li",   "dl", "dt",   "dd",
    "table", "tr", "th", "td", "thead", "tbody", "b", "strong", "i",  "em", "u",  "code", "tt", "span", "a"};
// Elements dropped with their content: what is not text of the page, or would load something.
const std::set<std::string_view> kDropped = {"head",   "style", "script", "title", "img",
                                             "object", "embed", "iframe", "frame", "frameset",
                                             "applet", "svg",   "math"};

bool matchesName(std::string_view v, std::size_t maxLength) {
    return !v.empty() && v.size() <= maxLength && std::all_of(v.begin(), v.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

bool isColour(std::string_view v) {
    return v.size() == 7 && v[0] == '#' && std::all_of(v.begin() + 1, v.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

// "#topic", or a relative name such as "other.html#topic": nothing with a scheme or a query.
} // namespace

bool isLink(std::string_view v) {
    const std::size_t hash = std::min(v.find('#'), v.size());
    const std::string_view file = v.substr(0, hash), fragment = v.substr(std::min(hash + 1, v.size()));
    return !v.empty() && v.size() <= 128 && (fragment.empty() || matchesName(fragment, 64)) &&
           std::all_of(file.begin(), file.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
                      c == '/';
           });
}

namespace {

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front())))
        v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back())))
        v.remove_suffix(1);
    return v;
}

// Of a style attribute only plain colours are kept, rebuilt from their checked values.
std::string colourStyle(std::string_view style) {
    std::string kept;
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view declaration = style.substr(0, end);
        style.remove_prefix(std::min(end + 1, style.size()));
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view property = trimmed(declaration.substr(0, colon));
        const std::string_view value = trimmed(declaration.substr(colon + 1));
        if ((property == "color" || property == "background-color") && isColour(value))
            kept.append(property).append(":").append(value).append(";");
    }
    return kept;
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

std::string_view view(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// The attribute as it is kept on the element, or nothing.
std::optional<std::string> keptAttribute(std::string_view element, std::string_view name,
                                         std::string_view value) {
    // A link to another file stays a link, but the window follows only those within the file.
    if (element == "a" && name == "href" && isLink(value)) return std::string(value);
    if ((name == "name" || name == "id") && matchesName(value, 64)) return std::string(value);
    if ((element == "td" || element == "th") && (name == "rowspan" || name == "colspan") &&
        value.size() == 1 && value[0] >= '1' && value[0] <= '9')
        return std::string(value);
    if (name == "class" && matchesName(value, 32)) return std::string(value);
    if (name == "style" && (element == "span" || element == "td" || element == "th")) {
        std::string style = colourStyle(value);
        if (!style.empty()) return style;
    }
    return std::nullopt;
}

// The elements that may only stand right inside certain others, and what a table's parts may hold: Qt
// lays out rows and cells out of place, or a table in a table, very slowly.
bool fitsIn(std::string_view name, std::string_view parent, bool inTable) {
    if (name == "table") return !inTable;
    if (name == "thead" || name == "tbody") return parent == "table";
    if (name == "tr") return parent == "table" || parent == "thead" || parent == "tbody";
    if (name == "td" || name == "th") return parent == "tr";
    if (name == "li") return parent == "ul" || parent == "ol";
    if (name == "dt" || name == "dd") return parent == "dl";
    return true;
}

// Between a table's rows and cells there is nothing but more rows and cells.
bool holdsOnlyTableParts(std::string_view name) {
    return name == "table" || name == "thead" || name == "tbody" || name == "tr";
}

// The grid of a table as rows and cells fill it: a cell takes the next columns of its row not covered by
// a cell above, and covers its span of rows and columns. A span past the last row still counts its rows.
class TableGrid {
  public:
    void row() {
        ++row_;
        column_ = 0;
        rows_ = std::max(rows_, row_ + 1);
    }
    void cell(int rowSpan, int columnSpan) {
        if (row_ < 0) row();
        while (column_ < int(coveredUntil_.size()) && coveredUntil_[std::size_t(column_)] > row_)
            ++column_;
        if (int(coveredUntil_.size()) < column_ + columnSpan) coveredUntil_.resize(std::size_t(column_ + columnSpan));
        for (int c = column_; c < column_ + columnSpan; ++c)
            coveredUntil_[std::size_t(c)] = row_ + rowSpan;
        column_ += columnSpan;
        columns_ = std::max(columns_, column_);
        rows_ = std::max(rows_, row_ + rowSpan);
    }
    std::int64_t cells() const { return std::int64_t(rows_) * columns_; }

  private:
    std::vector<int> coveredUntil_; // by column: the first row that no cell above covers
    int row_ = -1, column_ = 0, rows_ = 0, columns_ = 0;
};

// A kept rowspan or colspan: one digit, 1 to 9.
int span(const xmlNode* node, const char* name) {
    xmlChar* raw = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const std::string_view v = view(raw);
    const int n = v.size() == 1 && v[0] >= '1' && v[0] <= '9' ? v[0] - '0' : 1;
    xmlFree(raw);
    return n;
}

class Rebuilder {
  public:
    // False when the markup nests too deep or has too many elements to be shown. `into` is the nearest
    // element kept around this one, `parent` its name.
    bool element(const xmlNode* node, int depth, HelpNode& into, std::string_view parent = {},
                 bool inTable = false) {
        if (depth > kMaxHelpDepth || ++elements_ > kMaxHelpElements) return false;
        const std::string_view name = view(node->name);
        if (kDropped.count(name)) return true;
        const bool kept = kKept.count(name) > 0 && fitsIn(name, parent, inTable);
        if (holdsOnlyTableParts(parent) && !(kept && name != "table")) return true;
        if (kept && !countTable(node, name)) return false;
        HelpNode* holder = &into;
        if (kept) {
            HelpNode& added = into.children.emplace_back();
            added.name = name;
            for (const xmlAttr* a = node->properties; a; a = a->next) {
                xmlChar* raw = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
                auto value = keptAttribute(name, view(a->name), view(raw));
                xmlFree(raw);
                if (value) added.attributes.emplace_back(std::string(view(a->name)), std::move(*value));
            }
            holder = &added;
        }
        const std::string_view inner = kept ? name : parent;
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                if (!element(child, depth + 1, *holder, inner, inTable || (kept && name == "table"))) return false;
            } else if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
                       !holdsOnlyTableParts(inner)) {
                holder->children.push_back(HelpNode{{}, std::string(view(child->content)), {}, {}});
            }
        }
        if (kept && name == "table") {
            tableCells_ += table_.cells();
            table_ = {};
        }
        return true;
    }

  private:
    // False once the tables' grids, this one's so far included, hold too many cells to lay out quickly.
    bool countTable(const xmlNode* node, std::string_view name) {
        if (name == "tr") table_.row();
        else if (name == "td" || name == "th") table_.cell(span(node, "rowspan"), span(node, "colspan"));
        else return true;
        return tableCells_ + table_.cells() <= kMaxHelpTableCells;
    }

    int elements_ = 0;
    TableGrid table_;             // of the table being rebuilt (tables never nest in what is kept)
    std::int64_t tableCells_ = 0; // of the tables before it
};

void appendHtml(std::string& out, const HelpNode& node) {
    if (node.name.empty()) {
        appendEscaped(out, node.text);
        return;
    }
    out += '<';
    out += node.name;
    for (const auto& [key, value] : node.attributes) {
        out += ' ';
        out += key;
        out += "=\"";
        appendEscaped(out, value);
        out += '"';
    }
    out += '>';
    for (const HelpNode& child : node.children) appendHtml(out, child);
    if (node.name != "br" && node.name != "hr") {
        out += "</";
        out += node.name;
        out += '>';
    }
}

} // namespace

std::optional<HelpNode> keptMarkup(std::string_view utf8Html) {
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        htmlReadMemory(utf8Html.data(), int(utf8Html.size()), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        &xmlFreeDoc);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) return std::nullopt;
    HelpNode kept;
    if (!Rebuilder().element(root, 1, kept)) return std::nullopt;
    return kept;
}

std::string toHtml(const HelpNode& root) {
    std::string out = std::string("<html><head><style>") + kStyleSheet + "</style></head><body>";
    for (const HelpNode& child : root.children) appendHtml(out, child);
    out += "</body></html>";
    return out;
}

std::string statusMessage(LoadStatus status, std::string_view name) {
    const std::string n(name);
    if (name.empty() && status != LoadStatus::Ok) return "ヘルプ ファイルが指定されていません。";
    switch (status) {
    case LoadStatus::Ok:
        return {};
    case LoadStatus::NotFound:
        return "ヘルプ ファイル " + n + " が見つかりません。";
    case LoadStatus::Unreadable:
        return "ヘルプ ファイル " + n + " を開けません。";
    case LoadStatus::TooLarge:
        return "ヘルプ ファイル " + n + " は大きすぎるため表示できません。";
    case LoadStatus::NotText:
        return "ヘルプ ファイル " + n + " はヘルプとして読めない形式です。";
    }
    return {};
}

} // namespace hc::help
