// Canvases and bitmaps over retained pixel surfaces; BMP files are read with Qt's image reader.
#include "Graphics.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace vcl {

namespace detail {

void Surface::Resize(int width, int height, TColor fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    std::vector<raster::Pixel> next(std::size_t(width) * std::size_t(height), raster::ToPixel(fill));
    const int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * width_, w, next.begin() + std::ptrdiff_t(y) * width);
    width_ = width;
    height_ = height;
    pixels_ = std::move(next);
    Changed();
}

void Surface::Assign(int width, int height, std::vector<raster::Pixel> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    Changed();
}

void Surface::Changed(const TRect& r) const {
    if (OnChanged && r.Width() > 0 && r.Height() > 0) OnChanged(r);
}

} // namespace detail

TFont::TFont() : name_(kDefaultFontName), height_(kDefaultFontHeight) {}

void TFont::Assign(const TFont& other) {
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    charset_ = other.charset_;
    if (OnChange) OnChange();
}

template <class T>
void TFont::Update(T& field, T value) {
    field = std::move(value);
    if (OnChange) OnChange();
}

void TFont::SetName(String v) { Update(name_, std::move(v)); }
void TFont::SetHeight(int v) { Update(height_, v); }
void TFont::SetColor(TColor v) { Update(color_, v); }
void TFont::SetStyle(TFontStyles v) { Update(style_, v); }
void TFont::SetCharset(TFontCharset v) { Update(charset_, v); }

raster::BrushPattern TCanvas::Pattern() const {
    if (!brush_.Bitmap || brush_.Bitmap->Empty()) return raster::BrushPattern::Solid(brush_.Color);
    raster::BrushPattern p;
    const raster::PixelView v = brush_.Bitmap->Canvas->View();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) p.pixels[std::size_t(8 * y + x)] = v.at(x % v.width, y % v.height);
    return p;
}

void TCanvas::Changed(const TRect& r) const {
    surface_.Changed(TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, surface_.Width()),
                           std::min(r.Bottom, surface_.Height())});
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    // Only MERGECOPY reads the brush; the other copies skip building its pattern.
    const raster::BrushPattern brush = CopyMode == MERGECOPY ? Pattern() : raster::BrushPattern{};
    raster::CopyRect(View(), Dest, Canvas->View(), Source, CopyMode, brush);
    Changed(Dest);
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap) return;
    raster::BrushCopy(View(), Dest, Bitmap->Canvas->View(), Source, Color, brush_.Color);
    Changed(Dest);
}

void TCanvas::FillRect(const TRect& Rect) {
    raster::FillRect(View(), Rect, Pattern());
    Changed(Rect);
}

void TCanvas::FrameRect(const TRect& Rect) {
    raster::FrameRect(View(), Rect, brush_.Color);
    Changed(Rect);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const TRect r{X1, Y1, X2, Y2};
    const raster::BrushPattern fill = Pattern();
    raster::Rectangle(View(), r, pen_.Color, brush_.Style == bsSolid ? &fill : nullptr);
    Changed(r);
}

void TCanvas::Draw(int X, int Y, TBitmap* Graphic) {
    if (!Graphic) return;
    const TRect dest{X, Y, X + Graphic->Width, Y + Graphic->Height};
    raster::CopyRect(View(), dest, Graphic->Canvas->View(), TRect{0, 0, Graphic->Width, Graphic->Height},
                     CopyMode, Pattern());
    Changed(dest);
}

TColor TCanvas::Pixel(int X, int Y) const {
    const raster::PixelView v = View();
    if (X < 0 || Y < 0 || X >= v.width || Y >= v.height) return clWhite;
    return raster::FromPixel(v.at(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
    const raster::PixelView v = View();
    if (X < 0 || Y < 0 || X >= v.width || Y >= v.height) return;
    v.at(X, Y) = raster::ToPixel(Color);
    Changed(TRect{X, Y, X + 1, Y + 1});
}

TBitmap::TBitmap() {}

namespace {

std::uint32_t LittleEndian(const QByteArray& b, int at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

// Whether the file holds all the pixel data its header promises. Qt's reader stops quietly at the end of a
// short file and hands back a whole picture with undefined rows, so this is checked before decoding.
bool HoldsPixelData(QFile& file) {
    const QByteArray h = file.peek(54);
    if (h.size() < 26) return false;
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
    return file.size() >= std::int64_t(offset) + pixels;
}

// Reads a BMP picture into 24-bit RGB pixels. Sizes are checked before the pixels are allocated.
void ReadBitmap(const QString& path, const String& shownName, detail::Surface& into) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw EFOpenError("ファイル " + shownName + " は開けません");
    if (!HoldsPixelData(file)) throw EInvalidGraphic("ビットマップ イメージは有効ではありません");
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty() || size.width() > kMaxBitmapSide ||
        size.height() > kMaxBitmapSide)
        throw EInvalidGraphic("ビットマップ イメージは有効ではありません");
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.size() != size)
        throw EInvalidGraphic("ビットマップ イメージは有効ではありません");
    image = image.convertToFormat(QImage::Format_RGB32);
    std::vector<raster::Pixel> pixels(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const raster::Pixel*>(image.constScanLine(y));
        std::copy_n(line, image.width(), pixels.begin() + std::ptrdiff_t(y) * image.width());
    }
    into.Assign(image.width(), image.height(), std::move(pixels));
}

} // namespace

void TBitmap::LoadFromFile(const String& FileName) {
    ReadBitmap(QString::fromStdString(FileName), FileName, surface_);
}

void TBitmap::LoadFromResourceName(const String& Name) {
    ReadBitmap(QString::fromStdString(Name), Name, surface_);
}

} // namespace vcl
