// The generator, run afresh, writes exactly the committed pictures.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The program's icon in its sizes, the icon theme's and the web's.
const QStringList kIcons = {
    "icon/huecracker.ico",           "icon/huecracker-32.png",       "icon/huecracker-256.png",
    "icon/huecracker-192.png",       "icon/huecracker-512.png",      "icon/theme/huecracker.svg",
    "icon/theme/huecracker-16.png",  "icon/theme/huecracker-22.png", "icon/theme/huecracker-24.png",
    "icon/theme/huecracker-32.png",  "icon/theme/huecracker-48.png", "icon/theme/huecracker-64.png",
    "icon/theme/huecracker-128.png", "icon/theme/huecracker-256.png"};

// The chip and tile sheets, the splash and the glyphs.
const QStringList kPictures = {
    "runtime/IMAGE.BMP",       "runtime/Image2.bmp",       "splash.bmp",
    "glyphs/SpeedButton3.bmp", "glyphs/SpeedButton4.bmp",  "glyphs/SpeedButton5.bmp",
    "glyphs/SpeedButton6.bmp", "glyphs/SpeedButton7.bmp",  "glyphs/SpeedButton8.bmp",
    "glyphs/SpeedButton9.bmp", "glyphs/SpeedButton10.bmp", "glyphs/ShiftLeft.bmp",
    "glyphs/ShiftRight.bmp",   "glyphs/BitBtn1.bmp",       "glyphs/BitBtn2.bmp",
    "glyphs/BitBtn3.bmp",      "glyphs/BitBtn4.bmp",
    // The same pictures with twice the pixels.
    "runtime/IMAGE@2x.BMP",       "runtime/Image2@2x.bmp",      "splash@2x.bmp",
    "glyphs/SpeedButton3@2x.bmp", "glyphs/SpeedButton4@2x.bmp", "glyphs/SpeedButton5@2x.bmp",
    "glyphs/SpeedButton6@2x.bmp", "glyphs/SpeedButton7@2x.bmp", "glyphs/SpeedButton8@2x.bmp",
    "glyphs/SpeedButton9@2x.bmp", "glyphs/SpeedButton10@2x.bmp", "glyphs/ShiftLeft@2x.bmp",
    "glyphs/ShiftRight@2x.bmp",   "glyphs/BitBtn1@2x.bmp",      "glyphs/BitBtn2@2x.bmp",
    "glyphs/BitBtn3@2x.bmp",      "glyphs/BitBtn4@2x.bmp",
};

const QStringList kGenerated = kPictures + kIcons;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// PNGs are compared by their pixels, since another zlib may pack the same pixels differently.
bool samePicture(const QString& a, const QString& b) {
    if (!a.endsWith(".png")) return contents(a) == contents(b) && !contents(a).isEmpty();
    const QImage ia(a), ib(b);
    return !ia.isNull() &&
           ia.convertToFormat(QImage::Format_ARGB32) == ib.convertToFormat(QImage::Format_ARGB32);
}

// The generator run once for each argument list, all at once as separate processes; the exit code of each.
std::vector<int> runTogether(const std::vector<QStringList>& argLists, QString& errors) {
    std::vector<std::unique_ptr<QProcess>> generators;
    for (const QStringList& args : argLists) {
        generators.push_back(std::make_unique<QProcess>());
        generators.back()->start(HC_ARTGEN, args);
    }
    std::vector<int> exitCodes;
    for (const auto& generator : generators) {
        generator->waitForFinished(120000);
        exitCodes.push_back(generator->exitStatus() == QProcess::NormalExit ? generator->exitCode() : -1);
        errors += QString::fromLocal8Bit(generator->readAllStandardError());
    }
    return exitCodes;
}

QStringList run(const QStringList& args, int& exitCode) {
    QString errors;
    exitCode = runTogether({args}, errors).front();
    return {errors};
}

} // namespace

TEST(Generator, RegeneratesEveryCommittedPicture) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    int exitCode = 0;
    const QStringList errors = run({out.path()}, exitCode);
    ASSERT_EQ(exitCode, 0) << errors.join("").toStdString();

    QStringList written;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        written << QDir(out.path()).relativeFilePath(it.next());
    written.sort();
    QStringList expected = kGenerated;
    expected.sort();
    EXPECT_EQ(written, expected);

    for (const QString& file : kGenerated)
        EXPECT_TRUE(samePicture(out.filePath(file), QString(HC_RESOURCES_DIR "/") + file))
            << file.toStdString() << " differs from the committed file; run the target regenerate-art";
}

TEST(Generator, GivesTheSameBytesOnEveryRun) {
    // Two runs side by side: neither may depend on the other, nor on what else the machine is doing.
    QTemporaryDir first, second;
    QString errors;
    const std::vector<int> exitCodes = runTogether({{first.path()}, {second.path()}}, errors);
    ASSERT_EQ(exitCodes, (std::vector<int>{0, 0})) << errors.toStdString();
    for (const QString& file : kGenerated) {
        const QByteArray bytes = contents(first.filePath(file));
        EXPECT_FALSE(bytes.isEmpty()) << file.toStdString();
        EXPECT_EQ(bytes, contents(second.filePath(file))) << file.toStdString();
    }
}

TEST(Generator, RefusesAMissingOutputFolder) {
    int exitCode = 0;
    run({}, exitCode);
    EXPECT_NE(exitCode, 0);
}
