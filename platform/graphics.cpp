// Canvases and bitmaps over retained pixel surfaces.
#include "Graphics.h"

#include <algorithm>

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
    const TRect dest{X, Y, detail::ClampInt(std::int64_t(X) + Graphic->Width),
                     detail::ClampInt(std::int64_t(Y) + Graphic->Height)};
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

} // namespace vcl
