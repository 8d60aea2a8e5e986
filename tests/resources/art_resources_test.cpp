// The built-in pictures are reachable under their resource paths by merely linking hc_resources.
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct Embedded {
    const char* path;
    int width, height;
};

class BuiltInPicture : public testing::TestWithParam<Embedded> {};

TEST_P(BuiltInPicture, OpensAndMatchesTheFileInTheSourceTree) {
    const Embedded e = GetParam();
    QFile builtIn(e.path);
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly)) << e.path;
    QFile source(QString(HC_RESOURCES_DIR "/") + QString(e.path).mid(2));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(builtIn.readAll(), source.readAll());
    EXPECT_EQ(QImage(e.path).size(), QSize(e.width, e.height));
}

INSTANTIATE_TEST_SUITE_P(
    Resources, BuiltInPicture,
    testing::Values(
        Embedded{":/glyphs/SpeedButton3.bmp", 32, 16}, Embedded{":/glyphs/SpeedButton4.bmp", 32, 16},
        Embedded{":/glyphs/SpeedButton5.bmp", 32, 16}, Embedded{":/glyphs/SpeedButton6.bmp", 32, 16},
        Embedded{":/glyphs/SpeedButton7.bmp", 32, 16}, Embedded{":/glyphs/SpeedButton8.bmp", 32, 16},
        Embedded{":/glyphs/SpeedButton9.bmp", 32, 16}, Embedded{":/glyphs/SpeedButton10.bmp", 32, 16},
        Embedded{":/glyphs/ShiftLeft.bmp", 32, 16}, Embedded{":/glyphs/ShiftRight.bmp", 32, 16},
        Embedded{":/glyphs/BitBtn1.bmp", 32, 16}, Embedded{":/glyphs/BitBtn2.bmp", 32, 16},
        Embedded{":/glyphs/BitBtn3.bmp", 32, 16}, Embedded{":/glyphs/BitBtn4.bmp", 32, 16},
        Embedded{":/splash.bmp", 134, 132}, Embedded{":/icon/huecracker-32.png", 32, 32},
        Embedded{":/glyphs/SpeedButton3@2x.bmp", 64, 32}, Embedded{":/glyphs/BitBtn4@2x.bmp", 64, 32},
        Embedded{":/splash@2x.bmp", 268, 264},
        Embedded{":/icon/huecracker-256.png", 256, 256}),
    [](const auto& info) {
        std::string name = info.param.path + 2;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(BuiltInPictures, LeaveTheRunTimeFilesOut) {
    EXPECT_FALSE(QFile::exists(":/runtime/IMAGE.BMP"));
    EXPECT_FALSE(QFile::exists(":/runtime/Image2.bmp"));
}

} // namespace
