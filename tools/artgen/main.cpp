// huecracker-artgen: writes every picture of the game into a folder laid out like resources/.
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Qt's BMP writer leaves the padding at the end of each row uninitialised; zero it, so that the same picture
// always gives the same bytes.
void clearRowPadding(QByteArray& bmp, const QImage& image) {
    const int depth = image.depth() == 32 ? 24 : image.depth();
    const qsizetype used = (qsizetype(image.width()) * depth + 7) / 8;
    const qsizetype stride = (qsizetype(image.width()) * depth + 31) / 32 * 4;
    if (bmp.size() < 14 || used == stride) return;
    const qsizetype offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
    for (qsizetype row = 0; row < image.height(); ++row)
        for (qsizetype i = used; i < stride && offset + row * stride + i < bmp.size(); ++i)
            bmp[offset + row * stride + i] = 0;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        std::fprintf(stderr, "huecracker-artgen: cannot encode a picture as %s\n", format);
    if (qstricmp(format, "bmp") == 0) clearRowPadding(bytes, image);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "huecracker-artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: huecracker-artgen [OUTDIR] [--contact-sheet FILE.png]\n"
        "  OUTDIR receives runtime/, glyphs/, icon/ (with icon/theme/) and splash.bmp as in resources/.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QString outDir, sheetPath;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--contact-sheet" && i + 1 < args.size())
            sheetPath = args[++i];
        else if (!args[i].startsWith("-") && outDir.isEmpty())
            outDir = args[i];
        else
            return usage();
    }
    if (outDir.isEmpty() && sheetPath.isEmpty()) return usage();

    const QImage chipSheet = art::makeChipSheet();
    const QImage tileSheet = art::makeTileSheet();
    const std::vector<art::NamedImage> glyphs = art::makeGlyphs();
    const QImage splash = art::makeSplash();
    // The pictures for screens of twice the pixel density, read beside the others as NAME@2x.ext.
    const QImage chipSheet2x = art::makeChipSheet(2);
    const QImage tileSheet2x = art::makeTileSheet(2);
    const std::vector<art::NamedImage> glyphs2x = art::makeGlyphs(2);
    const QImage splash2x = art::makeSplash(2);
    const QImage icon16 = art::makeIcon16();
    // The icon theme's sizes; the window icon takes the pixel icon and the largest of these.
    std::vector<QImage> icons;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icons.push_back(art::makeIcon(size));

    bool ok = true;
    if (!outDir.isEmpty()) {
        std::vector<std::pair<QString, QByteArray>> files = {
            {"runtime/IMAGE.BMP", encoded(chipSheet, "BMP")},
            {"runtime/Image2.bmp", encoded(tileSheet, "BMP")},
            {"splash.bmp", encoded(splash, "BMP")},
            {"runtime/IMAGE@2x.BMP", encoded(chipSheet2x, "BMP")},
            {"runtime/Image2@2x.bmp", encoded(tileSheet2x, "BMP")},
            {"splash@2x.bmp", encoded(splash2x, "BMP")},
            {"icon/huecracker.ico", art::makeIcoFile(icon16)},
            {"icon/huecracker-32.png", encoded(icon16, "PNG")},
            {"icon/huecracker-256.png", encoded(icons.back(), "PNG")},
            {"icon/theme/huecracker.svg", art::makeIconSvg()},
            // For a web app manifest.
            {"icon/huecracker-192.png", encoded(art::makeIcon(192), "PNG")},
            {"icon/huecracker-512.png", encoded(art::makeIcon(512), "PNG")},
        };
        for (const QImage& icon : icons)
            files.push_back(
                {QString("icon/theme/huecracker-%1.png").arg(icon.width()), encoded(icon, "PNG")});
        for (const art::NamedImage& g : glyphs)
            files.push_back({"glyphs/" + g.name + ".bmp", encoded(g.image, "BMP")});
        for (const art::NamedImage& g : glyphs2x)
            files.push_back({"glyphs/" + g.name + "@2x.bmp", encoded(g.image, "BMP")});
        for (const auto& [path, bytes] : files)
            ok = writeFile(outDir + "/" + path, bytes) && ok;
    }
    if (!sheetPath.isEmpty()) {
        // Only the contact sheet's captions need fonts, and those need an application; never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        ok = writeFile(sheetPath,
                       encoded(art::makeContactSheet(chipSheet, tileSheet, glyphs, splash, icon16, icons),
                               "PNG")) &&
             ok;
    }
    return ok ? 0 : 1;
}
