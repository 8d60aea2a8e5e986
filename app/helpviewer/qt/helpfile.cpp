// Finding and reading the help file: lookup folders, path checks, a capped, read-only load, and the rebuilt
// HTML (helpdoc.cpp) checked for what Qt lays out quickly.
#include "helpfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <string_view>

namespace hc::help {

namespace {

// Qt reads names that start with ':' from its resource system; the help file always lies on disk.
QString onDisk(const QString& path) {
    return path.startsWith(u':') ? QStringLiteral("./") + path : path;
}

std::optional<QString> regularFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    return info.absoluteFilePath();
}

} // namespace

QStringList helpSearchFolders(const QString& dataDir, const QString& binaryDir) {
    QStringList folders{QDir::currentPath()};
    if (!dataDir.isEmpty()) folders << QDir::cleanPath(dataDir);
    if (!binaryDir.isEmpty()) folders << QDir::cleanPath(binaryDir + QStringLiteral("/../share/huecracker"));
    folders.removeDuplicates();
    return folders;
}

std::optional<QString> locateHelpFile(const QString& name, const QStringList& folders) {
    if (name.isEmpty()) return std::nullopt;
    if (QFileInfo(name).fileName() != name)
        return regularFile(QDir::current().absoluteFilePath(onDisk(name)));
    for (const QString& folder : folders) {
        // Plain concatenation: QDir::filePath would take a name starting with ':' as absolute.
        if (auto found = regularFile(folder + u'/' + name)) return found;
    }
    return std::nullopt;
}

HelpText loadHelpFile(const QString& path) {
    const QFileInfo info(onDisk(path));
    // A pipe or device would block or never end, so only a regular file is opened.
    if (!info.isFile()) return {LoadStatus::NotFound, {}};
    if (info.size() > kMaxHelpBytes) return {LoadStatus::TooLarge, {}};

    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {LoadStatus::Unreadable, {}};
    // One byte past the cap tells a file that grew since the size check.
    const QByteArray bytes = file.read(kMaxHelpBytes + 1);
    if (file.error() != QFileDevice::NoError) return {LoadStatus::Unreadable, {}};
    if (bytes.size() > kMaxHelpBytes) return {LoadStatus::TooLarge, {}};
    if (bytes.isEmpty() || bytes.contains('\0')) return {LoadStatus::NotText, {}};

    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return {LoadStatus::NotText, {}};
    return {LoadStatus::Ok, std::move(text)};
}

// ---- Showing HTML ----------------------------------------------------------------------------------------

namespace {

// Whether Qt can break the text into lines often enough: it lays out a long run with no break slowly.
bool breaksOftenEnough(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - last > kMaxHelpUnbroken) return false;
        last = at;
    }
    return true;
}

} // namespace

std::optional<ShowableText> showableText(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        // Each line is a block of its own, laid out like an element.
        if (text.count(u'\n') >= kMaxHelpElements || !breaksOftenEnough(text)) return std::nullopt;
        return ShowableText{false, text};
    }
    const QByteArray bytes = text.toUtf8();
    const auto kept = keptMarkup(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!kept) return std::nullopt;
    ShowableText shown{true, QString::fromStdString(toHtml(*kept))};
    // Checked on what is kept: its tags are short or hold spaces, so only a long run of text fails here.
    if (!breaksOftenEnough(shown.text)) return std::nullopt;
    return shown;
}

QString statusMessage(LoadStatus status, const QString& name) {
    return QString::fromStdString(statusMessage(status, name.toStdString()));
}

} // namespace hc::help
