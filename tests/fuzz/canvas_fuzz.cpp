// Fuzzes the canvas operations with any rectangles, the ends of int included, at 1x and 2x: under ASan and
// UBSan no operation may read or write outside a surface or overflow, and every pixel stays opaque.
#include "Components.h"
#include "Graphics.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace vcl;

// Reads the input a few bytes at a time; past its end, zeros.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Done() const { return at_ >= size_; }
    // A coordinate: mostly near the surfaces, often at or next to the ends of int, sometimes any int.
    int Coordinate() {
        const std::uint8_t kind = Byte();
        switch (kind % 8) {
        case 0: return INT_MIN + (kind >> 3) % 4;
        case 1: return INT_MAX - (kind >> 3) % 4;
        case 2: return INT_MAX / 2 + 1 - (kind >> 3) % 3;
        case 3: return INT_MIN / 2 + (kind >> 3) % 3;
        case 4: {
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
            return int(v);
        }
        default: return int(Byte()) - 64 + (kind >> 3) % 8;
        }
    }
    TRect Rectangle() {
        const int l = Coordinate(), t = Coordinate(), r = Coordinate(), b = Coordinate();
        return TRect{l, t, r, b};
    }
    TColor Colour() { return TColor{std::uint32_t(Byte()) << 16 | std::uint32_t(Byte()) << 8 | Byte()}; }

  private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

struct Scene {
    TBitmap target, source, brush;
    TImageList images{nullptr};
};

std::unique_ptr<Scene> MakeScene(Input& in) {
    auto s = std::make_unique<Scene>();
    s->target.Width = 1 + in.Byte() % 24;
    s->target.Height = 1 + in.Byte() % 24;
    s->source.Width = 1 + in.Byte() % 12;
    s->source.Height = 1 + in.Byte() % 12;
    s->brush.Width = 8;
    s->brush.Height = 8;
    for (TBitmap* b : {&s->source, &s->brush})
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x)
                b->Canvas->SetPixel(x, y, RGB(x * 37, y * 53, (x ^ y) * 11));
    s->images.Width = 1 + in.Byte() % 16;
    s->images.Height = 1 + in.Byte() % 16;
    s->images.AddMasked(&s->source, clWhite);
    return s;
}

void Step(Scene& s, Input& in) {
    TCanvas& c = *s.target.Canvas;
    const std::uint8_t op = in.Byte();
    switch (op % 12) {
    case 0: c.Brush->Color = in.Colour(); break;
    case 1: c.Brush->Bitmap = c.Brush->Bitmap ? nullptr : &s.brush; break;
    case 2: c.Brush->Style = c.Brush->Style == bsSolid ? bsClear : bsSolid; break;
    case 3: c.Pen->Color = in.Colour(); break;
    case 4: c.CopyMode = TCopyMode(in.Byte() % 7); break;
    case 5: c.FillRect(in.Rectangle()); break;
    case 6: c.FrameRect(in.Rectangle()); break;
    case 7: c.Rectangle(in.Rectangle()); break;
    case 8: {
        const TRect dest = in.Rectangle();
        // From the source, or from the target itself.
        c.CopyRect(dest, (op >> 4) & 1 ? &c : s.source.Canvas, in.Rectangle());
        break;
    }
    case 9: {
        const TRect dest = in.Rectangle();
        c.BrushCopy(dest, &s.source, in.Rectangle(), in.Colour());
        break;
    }
    case 10: {
        const int x = in.Coordinate(), y = in.Coordinate();
        if ((op >> 4) & 1) s.images.Draw(&c, x, y, in.Byte() % 2);
        else c.Draw(x, y, &s.source);
        break;
    }
    default: {
        const int x = in.Coordinate(), y = in.Coordinate();
        c.SetPixel(x, y, in.Colour());
        (void)c.Pixel(in.Coordinate(), in.Coordinate());
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    detail::SetPixelScale(1 + in.Byte() % 2);
    const auto scene = MakeScene(in);
    detail::SetPixelScale(1);
    for (int steps = 0; steps < 256 && !in.Done(); ++steps)
        Step(*scene, in);
    const raster::PixelView v = scene->target.Canvas->View();
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            if ((v.at(x, y) & 0xFF000000u) != 0xFF000000u) std::abort();
    return 0;
}
