// Loading bitmaps from BMP files: reading the bytes, checking the layout, then the front end's decoder.
#include "Graphics.h"
#include "native.h"
#include "bmpdecoder.h"

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#ifdef _WIN32
#include <filesystem>
#endif

namespace vcl {

namespace {

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
    return v;
}

// The fields of a BMP header that decide where the pixel data lies and how much of it there must be.
struct BmpLayout {
    std::int64_t width = 0, height = 0; // height < 0: the rows are stored top row first
    std::int64_t bits = 0, compression = 0;
    std::int64_t headerEnd = 0; // where the palette and the bit masks end
    std::int64_t offset = 0;    // where the pixel data starts
};

enum : std::int64_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

bool ReadLayout(const std::vector<std::uint8_t>& h, BmpLayout& l) {
    if (h.size() < 18 || h[0] != 'B' || h[1] != 'M') return false;
    const std::int64_t infoSize = LittleEndian(h, 14, 4);
    if (std::int64_t(h.size()) < 14 + infoSize) return false;
    std::int64_t planes = 0, colours = 0, entry = 4;
    if (infoSize == 12) {
        l.width = std::int16_t(LittleEndian(h, 18, 2));
        l.height = std::int16_t(LittleEndian(h, 20, 2));
        planes = LittleEndian(h, 22, 2);
        l.bits = LittleEndian(h, 24, 2);
        entry = 3;
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        l.width = std::int32_t(LittleEndian(h, 18, 4));
        l.height = std::int32_t(LittleEndian(h, 22, 4));
        planes = LittleEndian(h, 26, 2);
        l.bits = LittleEndian(h, 28, 2);
        l.compression = LittleEndian(h, 30, 4);
        colours = LittleEndian(h, 46, 4);
    } else {
        return false;
    }
    const std::int64_t rows = std::abs(l.height);
    if (planes != 1 || l.width <= 0 || rows == 0 || l.width > kMaxBitmapSide || rows > kMaxBitmapSide ||
        l.width * rows > kMaxBitmapPixels)
        return false;
    switch (l.compression) {
    case kRgb:
        if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 16 && l.bits != 24 && l.bits != 32)
            return false;
        break;
    case kRle8:
    case kRle4:
        // Run-length data is stored bottom-up only, eight or four bits a pixel.
        if (l.bits != (l.compression == kRle8 ? 8 : 4) || l.height < 0) return false;
        break;
    case kBitFields:
        if (l.bits != 16 && l.bits != 32) return false;
        break;
    default:
        return false;
    }
    // A palette only for eight bits a pixel or fewer; an empty count means every colour of the depth.
    if (l.bits > 8)
        colours = 0;
    else if (colours == 0)
        colours = std::int64_t(1) << l.bits;
    else if (colours > std::int64_t(1) << l.bits)
        return false;
    // The three masks follow the short header; the longer ones hold them.
    const std::int64_t masks = l.compression == kBitFields && infoSize == 40 ? 12 : 0;
    l.headerEnd = 14 + infoSize + masks + colours * entry;
    l.offset = LittleEndian(h, 10, 4);
    return l.offset >= l.headerEnd && l.offset <= std::int64_t(h.size());
}

// Whether run-length data sets every pixel of the picture. A delta, an early end of line or of the
// picture, or data that stops short would leave pixels undefined, and a run past the end of a row has
// no place; each refuses the file.
bool RunsCoverEveryPixel(const std::vector<std::uint8_t>& b, const BmpLayout& l) {
    const std::int64_t rows = l.height;
    std::int64_t x = 0, y = 0;
    std::size_t at = std::size_t(l.offset);
    const auto covered = [&] { return (y == rows && x == 0) || (y == rows - 1 && x == l.width); };
    while (at + 2 <= b.size()) {
        const int count = b[at], code = b[at + 1];
        at += 2;
        if (y >= rows) return code == 1 && count == 0;
        if (count > 0) {
            x += count;
        } else if (code == 0) {
            if (x != l.width) return false;
            x = 0;
            ++y;
        } else if (code == 1) {
            return covered();
        } else if (code == 2) {
            return false;
        } else {
            x += code;
            const std::size_t bytes = l.compression == kRle8 ? std::size_t(code) : std::size_t(code + 1) / 2;
            at += (bytes + 1) & ~std::size_t(1);
            if (at > b.size()) return false;
        }
        if (x > l.width) return false;
    }
    return covered();
}

// Whether the file holds a picture whose every pixel the data defines. Decoders stop quietly at the end
// of a short file and hand back a whole picture with undefined rows, so this is checked before decoding.
bool HoldsEveryPixel(const std::vector<std::uint8_t>& b) {
    BmpLayout l;
    if (!ReadLayout(b, l)) return false;
    if (l.compression == kRle8 || l.compression == kRle4) return RunsCoverEveryPixel(b, l);
    // Uncompressed and bit-field rows are padded to whole 32-bit words.
    const std::int64_t stride = (l.width * l.bits + 31) / 32 * 4;
    return std::int64_t(b.size()) - l.offset >= stride * std::abs(l.height);
}

// The largest file a picture within the caps needs: headers, a full palette, 32-bit pixels.
constexpr std::int64_t kMaxBitmapFileBytes = 14 + 124 + 256 * 4 + kMaxBitmapPixels * 4;

using FileRead = native::FrontEnd::FileRead;

// The whole file, as the front end reads it.
FileRead ReadFileBytes(const String& path, std::vector<std::uint8_t>& into) {
    return native::Platform().ReadFile(path, kMaxBitmapFileBytes, into);
}

bool Holds(const detail::DecodedPicture& p) {
    return p.width > 0 && p.height > 0 && p.pixels.size() == std::size_t(p.width) * std::size_t(p.height);
}

// `finer`, when given, is the same picture with twice the pixels each way for a surface of that scale.
void Decode(const std::vector<std::uint8_t>& bytes, detail::Surface& into,
            detail::DecodedPicture* finer = nullptr) {
    detail::DecodedPicture picture;
    if (!HoldsEveryPixel(bytes) || !detail::DecodeBmpWithStb(bytes.data(), bytes.size(), picture) || !Holds(picture))
        throw EInvalidGraphic(SInvalidBitmap);
    if (finer && finer->width == 2 * picture.width && finer->height == 2 * picture.height)
        into.Assign(picture.width, picture.height, std::move(finer->pixels), 2);
    else
        into.Assign(picture.width, picture.height, std::move(picture.pixels));
}

// NAME@2x.ext beside NAME.ext, or NAME@2x for a name without an extension.
String DoubleSizeName(const String& name) {
    const std::size_t slash = name.find_last_of('/'), dot = name.find_last_of('.');
    const std::size_t at = dot == String::npos || (slash != String::npos && dot < slash) ? name.size() : dot;
    return name.substr(0, at) + "@2x" + name.substr(at);
}

// For a surface of twice the pixel density, the picture's @2x file, decoded. The file is optional: a missing
// or broken one leaves the picture enlarged, without a word, as does one of the wrong size (see Decode).
bool ReadDoubleSize(const String& name, const std::function<bool(const String&, std::vector<std::uint8_t>&)>& read,
                    int scale,
                    detail::DecodedPicture& into) {
    std::vector<std::uint8_t> bytes;
    return scale == 2 && read(DoubleSizeName(name), bytes) && HoldsEveryPixel(bytes) &&
           detail::DecodeBmpWithStb(bytes.data(), bytes.size(), into) && Holds(into);
}

} // namespace

void TBitmap::LoadFromFile(const String& FileName) {
    std::vector<std::uint8_t> bytes;
    switch (ReadFileBytes(FileName, bytes)) {
    case FileRead::CannotOpen:
        throw EFOpenError("ファイル " + FileName + " は開けません");
    case FileRead::TooLarge:
        throw EInvalidGraphic(SInvalidBitmap);
    case FileRead::Ok:
        break;
    }
    detail::DecodedPicture finer;
    const auto readRegularFile = [](const String& name, std::vector<std::uint8_t>& into) {
        return ReadFileBytes(name, into) == FileRead::Ok;
    };
    const bool twice = ReadDoubleSize(FileName, readRegularFile, surface_.Scale(), finer);
    Decode(bytes, surface_, twice ? &finer : nullptr);
}

void TBitmap::LoadFromResourceName(const String& Name) {
    std::vector<std::uint8_t> bytes;
    const auto readResource = [](const String& name, std::vector<std::uint8_t>& into) {
        return native::Platform().ReadResource(name, into);
    };
    if (!readResource(Name, bytes)) throw EFOpenError("ファイル " + Name + " は開けません");
    detail::DecodedPicture finer;
    const bool twice = ReadDoubleSize(Name, readResource, surface_.Scale(), finer);
    Decode(bytes, surface_, twice ? &finer : nullptr);
}

// ---- Reading from the file system ------------------------------------------------------------------------

namespace {

#ifdef _WIN32
// Windows takes file names in UTF-16 and sizes past 2 GB only from the 64-bit call; opening waits for nothing.
int OpenToRead(const String& path) {
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    return ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
using FileStatus = struct _stat64;
int StatusOf(int fd, FileStatus& st) { return ::_fstat64(fd, &st); }
#else
int OpenToRead(const String& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
using FileStatus = struct stat;
int StatusOf(int fd, FileStatus& st) { return ::fstat(fd, &st); }
#endif

} // namespace

namespace native {

// The whole file, when it is a regular file that can be read. It is opened without waiting, so a FIFO
// with no writer cannot block; a FIFO or a device would never end, so only a regular file is read.
FrontEnd::FileRead FrontEnd::ReadFile(const String& path, std::int64_t limit, std::vector<std::uint8_t>& into) {
    const int fd = OpenToRead(path);
    if (fd < 0) return FileRead::CannotOpen;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    FileStatus st{};
    if (StatusOf(fd, st) != 0 || !S_ISREG(st.st_mode)) return FileRead::CannotOpen;
    if (st.st_size > limit) return FileRead::TooLarge;
    // One byte past the size tells a file that grew since it was measured.
    into.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    while (got < into.size()) {
        const auto n = ::read(fd, into.data() + got, unsigned(into.size() - got));
        if (n < 0) return FileRead::CannotOpen;
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > std::size_t(st.st_size)) return FileRead::TooLarge;
    into.resize(got);
    return FileRead::Ok;
}

} // namespace native

} // namespace vcl
