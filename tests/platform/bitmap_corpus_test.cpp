// Tests of reading BMP files that need no toolkit, so that every front end runs them: the corpus of broken
// and good files gives its outcomes, and names that are no picture file are refused at once.
#include "Pixels.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace vcl;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

std::string Utf8Path(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

Bytes ReadAll(const std::string& path) {
    std::ifstream f(fs::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    EXPECT_TRUE(f.good()) << path;
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class BitmapCorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder name outside ASCII: paths are UTF-8 all the way to the file system and back into messages.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = fs::temp_directory_path() / ("hc-bitmap-" + std::to_string(stamp));
        dir = root / fs::path(u8"画像");
        fs::create_directories(dir);
        folder = Utf8Path(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, dir;
    std::string folder;
};

enum class Outcome { Loads, Invalid, CannotOpen };

Outcome Load(const std::string& path, TBitmap& b) {
    try {
        b.LoadFromFile(path);
        return Outcome::Loads;
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
        return Outcome::CannotOpen;
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), SInvalidBitmap);
        return Outcome::Invalid;
    }
}

std::uint32_t LittleEndian32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
    return v;
}

// The pixel of an uncompressed 24-bit file, read straight from its bytes, either way up.
TColor Raw24(const Bytes& file, int x, int y) {
    const auto field = [&](std::size_t at) { return std::int32_t(LittleEndian32(file, at)); };
    const int width = field(18), height = field(22);
    const int row = height > 0 ? height - 1 - y : y;
    const std::size_t at = std::size_t(field(10) + row * ((width * 3 + 3) / 4 * 4) + 3 * x);
    return RGB(file[at + 2], file[at + 1], file[at]);
}

struct CorpusCase {
    const char* file;
    Outcome outcome;
    // For a file that loads: its size and every pixel.
    int width = 0, height = 0;
    std::function<TColor(const Bytes& file, int x, int y)> pixel;
};

CorpusCase Refused(const char* file) {
    return {file, Outcome::Invalid, 0, 0, nullptr};
}

TEST_F(BitmapCorpusTest, MissingFileNamesTheFullPath) {
    const std::string path = folder + "/IMAGE.BMP";
    TBitmap b;
    try {
        b.LoadFromFile(path);
        FAIL() << "no error for a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
    }
}

// A folder where a file is expected cannot be opened as one.
TEST_F(BitmapCorpusTest, DirectoryIsNotAPicture) {
    fs::create_directory(dir / "IMAGE.BMP");
    TBitmap b;
    EXPECT_THROW(b.LoadFromFile(folder + "/IMAGE.BMP"), Exception);
}

// The committed corpus of files that once showed undefined memory, hung or cost far too much, and good
// files beside them that must keep loading. A hang breaks the test's CTest timeout.
TEST_F(BitmapCorpusTest, CorpusFilesGiveTheirOutcome) {
    const auto grey = [](int v) { return RGB(v, v, v); };
    const CorpusCase corpus[] = {
        Refused("rle8_256_trunc.bmp"),
        Refused("rle8_64_eob_valid.bmp"),
        Refused("rle8_delta.bmp"),
        Refused("rle8_run_past_row.bmp"),
        Refused("off0_trunc.bmp"),
        Refused("bitfields16_offset_over_masks.bmp"),
        Refused("rle8_8192x4095_eob.bmp"),
        {"v24bpp_topdown.bmp", Outcome::Loads, 16, 16, Raw24},
        {"v24bpp_16x16.bmp", Outcome::Loads, 16, 16, Raw24},
        {"rle8_16_size0.bmp", Outcome::Loads, 16, 16, [&](const Bytes&, int, int y) { return grey((15 - y) * 10); }},
        {"rle4_16_absolute.bmp", Outcome::Loads, 16, 16,
         [](const Bytes&, int x, int) { return RGB(x * 17, 255 - x * 17, x * 8); }},
    };
    for (const CorpusCase& c : corpus) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(HC_BAD_BMP_DIR) + "/" + c.file;
        const Bytes bytes = ReadAll(path);
        ASSERT_FALSE(bytes.empty());
        TBitmap b;
        ASSERT_EQ(Load(path, b), c.outcome);
        if (c.outcome != Outcome::Loads) {
            EXPECT_TRUE(b.Empty());
            continue;
        }
        ASSERT_EQ(int(b.Width), c.width);
        ASSERT_EQ(int(b.Height), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(Hex(b.Canvas->Pixel(x, y)), Hex(c.pixel(bytes, x, y))) << x << "," << y;
    }
}

// What cannot be committed is made here: a folder, a file past the byte cap that holds nothing (sparse, so it
// costs no disk) and, where there are FIFOs, one with no writer (reading it would wait for ever); a device
// is at hand.
TEST_F(BitmapCorpusTest, NonFilesAndHugeFilesAreRefusedAtOnce) {
    const std::string dirPath = folder + "/folder.bmp", huge = folder + "/huge.bmp";
    fs::create_directory(dir / "folder.bmp");
    {
        std::ofstream f(dir / "huge.bmp", std::ios::binary);
        f << "BM";
    }
    fs::resize_file(dir / "huge.bmp", std::uintmax_t(kMaxBitmapPixels) * 4 + 4096);
    std::vector<std::pair<std::string, Outcome>> cases = {{dirPath, Outcome::CannotOpen},
                                                          {huge, Outcome::Invalid}};
#ifdef _WIN32
    cases.emplace_back("NUL", Outcome::CannotOpen);
#else
    const std::string fifo = folder + "/fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.emplace_back(fifo, Outcome::CannotOpen);
    cases.emplace_back("/dev/zero", Outcome::CannotOpen);
#endif
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path);
        TBitmap b;
        EXPECT_EQ(Load(path, b), outcome);
    }
}

} // namespace
