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

int TImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    Entry img{std::vector<raster::Pixel>(std::size_t(width_) * std::size_t(height_), raster::ToPixel(MaskColor)),
              MaskColor};
    if (Image) {
        const raster::PixelView src = Image->Canvas->View();
        const raster::PixelView dst{img.pixels.data(), width_, height_, width_};
        raster::CopyRect(dst, TRect{0, 0, width_, height_}, src, TRect{0, 0, width_, height_}, SRCCOPY,
                         raster::BrushPattern{});
    }
    images_.push_back(std::move(img));
    return int(images_.size()) - 1;
}

void TImageList::Draw(TCanvas* Canvas, int X, int Y, int Index) const {
    if (!Canvas || Index < 0 || Index >= Count()) return;
    const Entry& img = images_[std::size_t(Index)];
    const raster::PixelView src{const_cast<raster::Pixel*>(img.pixels.data()), width_, height_, width_};
    raster::DrawTransparent(Canvas->View(), X, Y, src, img.mask);
    Canvas->SurfaceRef().Changed(
        TRect{X, Y, detail::ClampInt(std::int64_t(X) + width_), detail::ClampInt(std::int64_t(Y) + height_)});
}

} // namespace vcl
