// Finding and reading the help file that the game names on the viewer's command line.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hc::help {

// The help file is a few kilobytes; anything far beyond is not ours and must not stall the viewer.
inline constexpr qint64 kMaxHelpBytes = 64 * 1024;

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

// The folders a bare file name is looked up in, in order: the current directory (the game's
// folder, as on Windows), the installed data folder, then the data folder beside the binary.
QStringList helpSearchFolders(const QString& dataDir, const QString& binaryDir);

// A name with a folder part is taken as a path (relative to the current directory); a bare name
// is searched in the folders. Only regular files count, so a directory or a pipe of that name is
// passed over. Returns the absolute path of the file found.
std::optional<QString> locateHelpFile(const QString& name, const QStringList& folders);

enum class LoadStatus { Ok, NotFound, Unreadable, TooLarge, NotText };

struct HelpText {
    LoadStatus status = LoadStatus::NotFound;
    QString text; // the file's text when status is Ok
};

// Reads a located file read-only: at most kMaxHelpBytes, UTF-8 text without NUL bytes.
HelpText loadHelpFile(const QString& path);

struct ShowableText {
    bool html = false;
    QString text;
};

// The help text as the viewer shows it, or nothing when it cannot be shown in well under a second.
// HTML is read with a real HTML parser and rebuilt from a fixed set of elements (headings, paragraphs,
// lists, simple tables, emphasis, links) with checked attributes and the viewer's own style sheet: no
// image, style sheet or other outside resource of the file is kept. Markup nested deeper than
// kMaxHelpDepth, more than kMaxHelpElements elements (or lines of plain text), tables whose grids hold more
// than kMaxHelpTableCells cells together, or a run of text longer than kMaxHelpUnbroken with nowhere to
// break a line is refused.
std::optional<ShowableText> showableText(const QString& text);

// The Japanese message shown in the viewer window when the file cannot be shown.
QString statusMessage(LoadStatus status, const QString& name);

} // namespace hc::help
