// Image lists.
#include "Components.h"

#include <algorithm>

namespace vcl {

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

void TImageList::SetWidth(int v) {
    width_ = std::max(v, 1);
    images_.clear();
}

void TImageList::SetHeight(int v) {
    height_ = std::max(v, 1);
    images_.clear();
}

// The images are kept in device pixels, at the scale of the surfaces made at the same time.
int TImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    const int s = detail::PixelScale(), w = width_ * s, h = height_ * s;
    Entry img{std::vector<raster::Pixel>(std::size_t(w) * std::size_t(h), raster::ToPixel(MaskColor)),
              MaskColor, s};
    if (Image) {
        const raster::PixelView src = Image->Canvas->View();
        const raster::PixelView dst{img.pixels.data(), w, h, w};
        raster::CopyRect(dst, TRect{0, 0, w, h}, src,
                         detail::ToDevice(TRect{0, 0, width_, height_}, Image->SurfaceRef().Scale()), SRCCOPY,
                         raster::BrushPattern{});
    }
    images_.push_back(std::move(img));
    return int(images_.size()) - 1;
}

void TImageList::Draw(TCanvas* Canvas, int X, int Y, int Index) const {
    if (!Canvas || Index < 0 || Index >= Count()) return;
    const Entry& img = images_[std::size_t(Index)];
    const int w = width_ * img.scale, h = height_ * img.scale;
    const raster::PixelView src{const_cast<raster::Pixel*>(img.pixels.data()), w, h, w};
    const TRect at = detail::ToDevice(TRect{X, Y, X, Y}, Canvas->SurfaceRef().Scale());
    raster::DrawTransparent(Canvas->View(), at.Left, at.Top, src, img.mask);
    Canvas->SurfaceRef().Changed(
        TRect{X, Y, detail::ClampInt(std::int64_t(X) + width_), detail::ClampInt(std::int64_t(Y) + height_)});
}

} // namespace vcl
