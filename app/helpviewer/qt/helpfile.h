// Finding and reading the help file that the game names on the viewer's command line.
#pragma once

#include "helpdoc.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace hc::help {

// The folders a bare file name is looked up in, in order: the current directory (the game's
// folder, as on Windows), the installed data folder, then the data folder beside the binary.
QStringList helpSearchFolders(const QString& dataDir, const QString& binaryDir);

// A name with a folder part is taken as a path (relative to the current directory); a bare name
// is searched in the folders. Only regular files count, so a directory or a pipe of that name is
// passed over. Returns the absolute path of the file found.
std::optional<QString> locateHelpFile(const QString& name, const QStringList& folders);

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
// HTML is rebuilt by keptMarkup and laid out with the viewer's own style sheet. Markup nested deeper than
// kMaxHelpDepth, more than kMaxHelpElements elements (or lines of plain text), tables whose grids hold more
// than kMaxHelpTableCells cells together, or a run of text longer than kMaxHelpUnbroken with nowhere to
// break a line is refused.
std::optional<ShowableText> showableText(const QString& text);

// The Japanese message shown in the viewer window when the file cannot be shown.
QString statusMessage(LoadStatus status, const QString& name);

} // namespace hc::help
