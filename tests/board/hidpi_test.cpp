// The game on a screen of twice the pixel density: the same board and victory picture, drawn with twice the
// pixels each way from the @2x pictures, or from the 1x pictures enlarged when those are missing.
#include "Board.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdlib>

namespace board_test {
namespace {

using vcl::raster::Pixel;
using vcl::raster::PixelView;

// A copy of a canvas's device pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    Pixel at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFFu;
    }
};

Picture Copy(TCanvas* canvas) {
    const PixelView v = canvas->View();
    Picture p{v.width, v.height, {}};
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            p.pixels.push_back(v.at(x, y));
    return p;
}

int Channel(Pixel p, int shift) {
    return int(p >> shift & 0xFF);
}

class HighDensity : public Game {
  protected:
    void SetUp() override { ASSERT_EQ(chdir(HC_RUNTIME_DIR), 0) << HC_RUNTIME_DIR; }
    void TearDown() override {
        if (started_) Game::TearDown();
        started_ = false;
    }
    void StartAt(int scale) {
        Start(scale);
        started_ = true;
    }

    // A scripted game up to its win, started at the given scale; the history and the revealed code after it.
    std::pair<Picture, Picture> PlayedBoard(int scale) {
        StartAt(scale);
        Form1->SecretCode = {0, 1, 2, 3};
        for (const rules::Code& guess : {rules::Code{3, 2, 1, 0}, rules::Code{0, 2, 1, 3},
                                         rules::Code{1, 1, 0, 0}, rules::Code{0, 1, 2, 3}})
            Commit(guess);
        EXPECT_EQ(Form1->GameOver, 1);
        auto board = std::pair{Copy(Form1->Image2->Canvas), Copy(Form1->Image1->Canvas)};
        TearDown();
        return board;
    }

  private:
    bool started_ = false;
};

TEST_F(HighDensity, TheBoardIsTheSamePictureDrawnWithTwiceThePixels) {
    const auto [history1, code1] = PlayedBoard(1);
    const auto [history2, code2] = PlayedBoard(2);
    for (const auto& [one, two] : {std::pair{&history1, &history2}, std::pair{&code1, &code2}}) {
        ASSERT_EQ(two->width, 2 * one->width);
        ASSERT_EQ(two->height, 2 * one->height);
        double difference = 0;
        int worst = 0, drawn = 0, finer = 0;
        for (int y = 0; y < one->height; ++y)
            for (int x = 0; x < one->width; ++x) {
                const Pixel p = one->at(x, y);
                const Pixel q[4] = {two->at(2 * x, 2 * y), two->at(2 * x + 1, 2 * y),
                                    two->at(2 * x, 2 * y + 1), two->at(2 * x + 1, 2 * y + 1)};
                for (int shift : {16, 8, 0}) {
                    const int mean = (Channel(q[0], shift) + Channel(q[1], shift) + Channel(q[2], shift) +
                                      Channel(q[3], shift) + 2) /
                                     4;
                    const int d = std::abs(mean - Channel(p, shift));
                    difference += d;
                    worst = std::max(worst, d);
                }
                if (p == 0xFFFFFFu) continue;
                // A chip pixel: is its block more than the 1x pixel doubled?
                ++drawn;
                for (const Pixel block : q) {
                    if (block != p) {
                        ++finer;
                        break;
                    }
                }
            }
        // Averaged 2:1 the board is the 1x board, give or take the antialiasing of the finer drawing.
        EXPECT_LT(difference / (3.0 * one->width * one->height), 1.0);
        EXPECT_LT(worst, 48);
        ASSERT_GT(drawn, 1000);
        EXPECT_GE(2 * finer, drawn) << finer << " of " << drawn << " chip pixels drawn finer";
    }
}

TEST_F(HighDensity, EveryVictoryEffectEndsOnTheWholeFinePicture) {
    StartAt(2);
    ASSERT_NE(Win::BackBuffer, nullptr);
    const Picture buffer = Copy(Win::BackBuffer->Canvas);
    ASSERT_EQ(buffer.width, 2 * 624);
    for (vcl::Byte effect = 1; effect <= 4; ++effect) {
        SCOPED_TRACE("effect " + std::to_string(effect));
        Form2->Show();
        Win::EffectState = effect;
        for (int tick = 0; tick < 200 && Win::EffectState != 0; ++tick)
            Form2->Timer1->Fire();
        const Picture client = Copy(Form2->Canvas);
        ASSERT_EQ(client.width, 2 * 576);
        int differ = 0;
        for (int y = 0; y < 2 * 416; ++y)
            for (int x = 0; x < 2 * 576; ++x)
                differ += client.at(x, y) != buffer.at(x + 32, y + 32);
        EXPECT_EQ(differ, 0);
        Form2->Hide();
    }
}

TEST_F(HighDensity, WithoutTheTwiceSizePicturesTheBoardShowsTheOthersEnlarged) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"IMAGE.BMP", "Image2.bmp"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(HC_RUNTIME_DIR "/") + name, folder.filePath(name)));
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    StartAt(2);
    EXPECT_EQ(Describe(boxes.Records()), kNoBoxes);
    ASSERT_EQ(Form1->Image1->Canvas->SurfaceRef().Scale(), 2);
    // Each chip is the 1x cell with every pixel a 2 x 2 block, so the covered code is too.
    const Picture code = Copy(Form1->Image1->Canvas);
    QImage cell(QStringLiteral(HC_RUNTIME_DIR "/IMAGE.BMP"));
    cell = cell.copy(32, 32, 32, 32).convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int slot = 0; slot < 4; ++slot)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                differ += code.at(2 * Form1->SlotX(slot) + x, y) != (cell.pixel(x / 2, y / 2) & 0xFFFFFFu);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(Copy(Win::TileSheet->Canvas).width, 320);
}

} // namespace
} // namespace board_test
