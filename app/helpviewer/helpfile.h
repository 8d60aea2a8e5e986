// Finding and reading the help file that the game names on the viewer's command line.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hc::help {

// The help file is a few kilobytes; anything far beyond is not ours and must not stall the viewer.
inline constexpr qint64 kMaxHelpBytes = 1024 * 1024;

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

// The Japanese message shown in the viewer window when the file cannot be shown.
QString statusMessage(LoadStatus status, const QString& name);

} // namespace hc::help
