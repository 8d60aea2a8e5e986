// Loading bitmaps from BMP files: reading the bytes, checking the layout, then the front end's decoder.
#include "Graphics.h"
#include "frontend.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vcl {

namespace {

const char* const kInvalid = "ビットマップ イメージは有効ではありません";

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
    return v;
}

// Whether the file holds all the pixel data its header promises. Decoders stop quietly at the end of a
// short file and hand back a whole picture with undefined rows, so this is checked before decoding.
bool HoldsPixelData(const std::vector<std::uint8_t>& h) {
    if (h.size() < 26 || h[0] != 'B' || h[1] != 'M') return false;
    const std::uint32_t offset = LittleEndian(h, 10, 4), infoSize = LittleEndian(h, 14, 4);
    std::int64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (infoSize == 12) {
        width = std::int16_t(LittleEndian(h, 18, 2));
        height = std::int16_t(LittleEndian(h, 20, 2));
        bits = LittleEndian(h, 24, 2);
    } else if (infoSize >= 40 && h.size() >= 38) {
        width = std::int32_t(LittleEndian(h, 18, 4));
        height = std::int32_t(LittleEndian(h, 22, 4));
        bits = LittleEndian(h, 28, 2);
        compression = LittleEndian(h, 30, 4);
        imageSize = LittleEndian(h, 34, 4);
    } else {
        return false;
    }
    if (width <= 0 || height == 0 || width > kMaxBitmapSide || std::abs(height) > kMaxBitmapSide) return false;
    // Uncompressed and bit-field rows are padded to whole 32-bit words; compressed data states its size.
    const bool packed = compression == 0 || compression == 3;
    const std::int64_t pixels = packed ? (width * bits + 31) / 32 * 4 * std::abs(height) : imageSize;
    return std::int64_t(h.size()) >= std::int64_t(offset) + pixels;
}

// The whole file, when it is a regular file that can be read: a FIFO or a device would block or never end.
bool ReadFileBytes(const String& path, std::vector<std::uint8_t>& into) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat st {};
    if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    into.resize(std::size_t(st.st_size));
    return std::fread(into.data(), 1, into.size(), file.get()) == into.size();
}

// `finer`, when given, is the same picture with twice the pixels each way for a surface of that scale.
void Decode(const std::vector<std::uint8_t>& bytes, detail::Surface& into,
            detail::DecodedPicture* finer = nullptr) {
    detail::DecodedPicture picture;
    if (!HoldsPixelData(bytes) || !detail::DecodeBmp(bytes.data(), bytes.size(), picture) || picture.width <= 0 ||
        picture.height <= 0 || picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        throw EInvalidGraphic(kInvalid);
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

bool Holds(const detail::DecodedPicture& p) {
    return p.width > 0 && p.height > 0 && p.pixels.size() == std::size_t(p.width) * std::size_t(p.height);
}

// For a surface of twice the pixel density, the picture's @2x file, decoded. The file is optional: a missing
// or broken one leaves the picture enlarged, without a word, as does one of the wrong size (see Decode).
bool ReadDoubleSize(const String& name, bool (*read)(const String&, std::vector<std::uint8_t>&), int scale,
                    detail::DecodedPicture& into) {
    std::vector<std::uint8_t> bytes;
    return scale == 2 && read(DoubleSizeName(name), bytes) && HoldsPixelData(bytes) &&
           detail::DecodeBmp(bytes.data(), bytes.size(), into) && Holds(into);
}

} // namespace

void TBitmap::LoadFromFile(const String& FileName) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(FileName, bytes)) throw EFOpenError("ファイル " + FileName + " は開けません");
    detail::DecodedPicture finer;
    const bool twice = ReadDoubleSize(FileName, ReadFileBytes, surface_.Scale(), finer);
    Decode(bytes, surface_, twice ? &finer : nullptr);
}

void TBitmap::LoadFromResourceName(const String& Name) {
    std::vector<std::uint8_t> bytes;
    if (!detail::ReadResource(Name, bytes)) throw EFOpenError("ファイル " + Name + " は開けません");
    detail::DecodedPicture finer;
    const bool twice = ReadDoubleSize(Name, detail::ReadResource, surface_.Scale(), finer);
    Decode(bytes, surface_, twice ? &finer : nullptr);
}

} // namespace vcl
