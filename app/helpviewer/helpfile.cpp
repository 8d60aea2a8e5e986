// Finding and reading the help file: lookup folders, path checks and a capped, read-only load.
#include "helpfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

QString statusMessage(LoadStatus status, const QString& name) {
    if (name.isEmpty() && status != LoadStatus::Ok)
        return QStringLiteral("ヘルプ ファイルが指定されていません。");
    switch (status) {
    case LoadStatus::Ok:
        return {};
    case LoadStatus::NotFound:
        return QStringLiteral("ヘルプ ファイル %1 が見つかりません。").arg(name);
    case LoadStatus::Unreadable:
        return QStringLiteral("ヘルプ ファイル %1 を開けません。").arg(name);
    case LoadStatus::TooLarge:
        return QStringLiteral("ヘルプ ファイル %1 は大きすぎるため表示できません。").arg(name);
    case LoadStatus::NotText:
        return QStringLiteral("ヘルプ ファイル %1 はヘルプとして読めない形式です。").arg(name);
    }
    return {};
}

} // namespace hc::help
