// Components without a place on screen: timers and image lists.
#pragma once

#include "Graphics.h"
#include "native.h"

#include <memory>
#include <vector>

namespace vcl {

// Raises OnTimer every Interval milliseconds while enabled, whether its window is shown or hidden.
class TTimer : public TComponent, private native::TimerEvents {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    // Runs one tick now; tests drive timers this way instead of waiting.
    void Fire();

    TNotifyEvent OnTimer;

private:
    void NativeTick() override { Fire(); }
    int GetInterval() const { return interval_; }
    void SetInterval(int v);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool v);
    void Restart();

    int interval_ = 1000;
    bool enabled_ = true;
    std::unique_ptr<native::Timer> native_;

public:
    Property<TTimer, int, &TTimer::GetInterval, &TTimer::SetInterval> Interval{this};
    Property<TTimer, bool, &TTimer::GetEnabled, &TTimer::SetEnabled> Enabled{this};
};

// Images of one size, each drawn with its transparent colour left out.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);

    // Adds a copy of the bitmap (cut or padded to the list's size); pixels exactly of MaskColor become
    // transparent. Returns the new image's index.
    int AddMasked(TBitmap* Image, TColor MaskColor);
    // Writes the image's non-transparent pixels at (X, Y). An index the list does not hold draws nothing.
    void Draw(TCanvas* Canvas, int X, int Y, int Index) const;
    int Count() const { return int(images_.size()); }
    void Clear() { images_.clear(); }

private:
    struct Entry {
        std::vector<raster::Pixel> pixels; // device pixels, scale of them to a logical pixel each way
        TColor mask;
        int scale = 1;
    };
    int GetWidth() const { return width_; }
    void SetWidth(int v);
    int GetHeight() const { return height_; }
    void SetHeight(int v);

    int width_ = 16;
    int height_ = 16;
    std::vector<Entry> images_;

public:
    // Setting either size empties the list.
    Property<TImageList, int, &TImageList::GetWidth, &TImageList::SetWidth> Width{this};
    Property<TImageList, int, &TImageList::GetHeight, &TImageList::SetHeight> Height{this};
};

} // namespace vcl
