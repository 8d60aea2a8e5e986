// Canvases and bitmaps over retained pixel surfaces.
#include "Graphics.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vcl {

namespace detail {

namespace {

int gPixelScale = 1;

int Times(int v, int scale) {
    return int(std::clamp<std::int64_t>(std::int64_t(v) * scale, INT_MIN, INT_MAX));
}

} // namespace

int PixelScale() { return gPixelScale; }
void SetPixelScale(int scale) { gPixelScale = std::clamp(scale, 1, 2); }

TRect ToDevice(const TRect& r, int scale) {
    if (scale == 1) return r;
    return TRect{Times(r.Left, scale), Times(r.Top, scale), Times(r.Right, scale), Times(r.Bottom, scale)};
}

raster::Pixel* Surface::Pixels() const {
    if (uniform_ && width_ > 0 && height_ > 0) {
        pixels_.assign(std::size_t(width_) * std::size_t(scale_) * std::size_t(height_) * std::size_t(scale_),
                       uniformColour_);
        uniform_ = false;
        const int w = width_ * scale_, h = height_ * scale_;
        if (depth_ > 0) edges_(raster::PixelView{pixels_.data(), w, h, w}, 0, 0);
        ClearBand();
    }
    return pixels_.data();
}

void Surface::ClearBand() const {
    depth_ = 0;
    edges_ = nullptr;
    band_ = {};
    bandDrawn_ = false;
}

std::vector<Surface::BandPart> Surface::Band() const {
    if (!uniform_ || depth_ <= 0 || width_ <= 0 || height_ <= 0) return {};
    const int d = std::min({depth_, width_ / 2, height_ / 2}), s = scale_;
    const TRect areas[] = {{0, 0, width_, d}, {0, height_ - d, width_, height_}, {0, d, d, height_ - d},
                           {width_ - d, d, width_, height_ - d}};
    std::size_t size = 0;
    for (const TRect& a : areas) size += std::size_t(a.Width()) * std::size_t(a.Height());
    if (!bandDrawn_) band_.assign(size * std::size_t(s) * std::size_t(s), uniformColour_);
    std::vector<BandPart> parts;
    raster::Pixel* bits = band_.data();
    for (const TRect& a : areas) {
        const raster::PixelView view{bits, a.Width() * s, a.Height() * s, a.Width() * s};
        if (!bandDrawn_ && view.width > 0 && view.height > 0) edges_(view, a.Left, a.Top);
        parts.push_back({a, view});
        bits += std::ptrdiff_t(view.width) * view.height;
    }
    bandDrawn_ = true;
    return parts;
}

void Surface::Resize(int width, int height, TColor fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    // A surface of one colour stays so while what it keeps and what it adds are of that colour.
    const bool wasEmpty = width_ == 0 || height_ == 0;
    if (uniform_ && (wasEmpty || uniformColour_ == raster::ToPixel(fill))) {
        width_ = width;
        height_ = height;
        uniformColour_ = raster::ToPixel(fill);
        bandDrawn_ = false;
        Changed();
        return;
    }
    const int s = scale_, stride = width * s;
    const raster::Pixel* old = Pixels();
    std::vector<raster::Pixel> next(std::size_t(stride) * std::size_t(height * s), raster::ToPixel(fill));
    const int w = std::min(width, width_) * s, h = std::min(height, height_) * s;
    for (int y = 0; y < h; ++y)
        std::copy_n(old + std::ptrdiff_t(y) * width_ * s, w, next.begin() + std::ptrdiff_t(y) * stride);
    width_ = width;
    height_ = height;
    pixels_ = std::move(next);
    Changed();
}

void Surface::Fill(TColor colour) {
    Fill(colour, 0, nullptr);
}

void Surface::Fill(TColor colour, int depth, EdgePainter edges) {
    pixels_ = {};
    uniform_ = true;
    uniformColour_ = raster::ToPixel(colour);
    ClearBand();
    if (edges && depth > 0) {
        depth_ = depth;
        edges_ = std::move(edges);
    }
    Changed();
}

void Surface::Assign(int width, int height, std::vector<raster::Pixel> pixels, int scale) {
    width_ = width;
    height_ = height;
    uniform_ = false;
    ClearBand();
    if (scale == scale_) {
        pixels_ = std::move(pixels);
        Changed();
        return;
    }
    // Each device pixel takes the pixel of the given picture it lies on: a row is made once and repeated.
    const std::size_t w = std::size_t(width) * std::size_t(scale_);
    const std::size_t from = std::size_t(width) * std::size_t(scale);
    pixels_.resize(w * std::size_t(height) * std::size_t(scale_));
    for (int y = 0; y < height * scale_; ++y) {
        auto row = pixels_.begin() + std::ptrdiff_t(std::size_t(y) * w);
        if (y > 0 && y * scale / scale_ == (y - 1) * scale / scale_) {
            std::copy_n(row - std::ptrdiff_t(w), w, row);
            continue;
        }
        const raster::Pixel* source = pixels.data() + std::size_t(y * scale / scale_) * from;
        for (std::size_t x = 0; x < w; ++x)
            row[std::ptrdiff_t(x)] = source[x * std::size_t(scale) / std::size_t(scale_)];
    }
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
    p.side = 8 * surface_.Scale();
    const raster::PixelView v = brush_.Bitmap->Canvas->View();
    for (int y = 0; y < p.side; ++y)
        for (int x = 0; x < p.side; ++x)
            p.pixels[std::size_t(p.side * y + x)] = v.at(x % v.width, y % v.height);
    return p;
}

void TCanvas::Changed(const TRect& r) const {
    surface_.Changed(TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, surface_.Width()),
                           std::min(r.Bottom, surface_.Height())});
}

void TCanvas::WidenFrame(const TRect& device, TColor colour) const {
    // ToDevice saturates at the ends of int, so the inner borders are counted in 64 bits and clamped back:
    // a clamped edge only ever empties the border, which then draws nothing.
    using detail::ClampInt;
    for (int i = 1; i < surface_.Scale(); ++i)
        raster::FrameRect(View(),
                          TRect{ClampInt(std::int64_t(device.Left) + i), ClampInt(std::int64_t(device.Top) + i),
                                ClampInt(std::int64_t(device.Right) - i),
                                ClampInt(std::int64_t(device.Bottom) - i)},
                          colour);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    // Only MERGECOPY reads the brush; the other copies skip building its pattern.
    const raster::BrushPattern brush = CopyMode == MERGECOPY ? Pattern() : raster::BrushPattern{};
    raster::CopyRect(View(), Device(Dest), Canvas->View(), Canvas->Device(Source), CopyMode, brush);
    Changed(Dest);
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap) return;
    raster::BrushCopy(View(), Device(Dest), Bitmap->Canvas->View(), Bitmap->Canvas->Device(Source), Color,
                      brush_.Color);
    Changed(Dest);
}

void TCanvas::FillRect(const TRect& Rect) {
    const raster::BrushPattern brush = Pattern();
    // A solid fill of the whole surface makes it one colour again, which needs no pixels held.
    if (brush.solid && Rect.Left <= 0 && Rect.Top <= 0 && Rect.Right >= surface_.Width() &&
        Rect.Bottom >= surface_.Height()) {
        surface_.Fill(raster::FromPixel(brush.pixels[0]));
        return;
    }
    raster::FillRect(View(), Device(Rect), brush);
    Changed(Rect);
}

void TCanvas::FrameRect(const TRect& Rect) {
    raster::FrameRect(View(), Device(Rect), brush_.Color);
    WidenFrame(Device(Rect), brush_.Color);
    Changed(Rect);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const TRect r{X1, Y1, X2, Y2};
    const raster::BrushPattern fill = Pattern();
    raster::Rectangle(View(), Device(r), pen_.Color, brush_.Style == bsSolid ? &fill : nullptr);
    WidenFrame(Device(r), pen_.Color);
    Changed(r);
}

void TCanvas::Draw(int X, int Y, TBitmap* Graphic) {
    if (!Graphic) return;
    const TRect dest{X, Y, detail::ClampInt(std::int64_t(X) + Graphic->Width),
                     detail::ClampInt(std::int64_t(Y) + Graphic->Height)};
    const raster::PixelView source = Graphic->Canvas->View();
    raster::CopyRect(View(), Device(dest), source, TRect{0, 0, source.width, source.height}, CopyMode,
                     Pattern());
    Changed(dest);
}

TColor TCanvas::Pixel(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= surface_.Width() || Y >= surface_.Height()) return clWhite;
    // A logical pixel reads as the top-left device pixel of its block.
    const TRect d = Device(TRect{X, Y, X + 1, Y + 1});
    return raster::FromPixel(View().at(d.Left, d.Top));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
    if (X < 0 || Y < 0 || X >= surface_.Width() || Y >= surface_.Height()) return;
    const TRect r{X, Y, X + 1, Y + 1};
    raster::FillRect(View(), Device(r), raster::BrushPattern::Solid(Color));
    Changed(r);
}

TBitmap::TBitmap() {}

} // namespace vcl
