// Canvases, bitmaps, brushes, pens and fonts: the drawing side of the layer.
#pragma once

#include "Classes.h"
#include "Raster.h"
#include "Set.h"

#include <functional>
#include <vector>

namespace vcl {

class TBitmap;

enum class TBrushStyle : std::uint8_t { bsSolid, bsClear };
using enum TBrushStyle;

enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

enum class TFontCharset : std::uint8_t { DEFAULT_CHARSET, ANSI_CHARSET, SHIFTJIS_CHARSET };
using enum TFontCharset;

namespace detail {

// Device pixels per logical pixel of the surfaces made from now on: 1, or 2 on a screen of higher pixel
// density (the window system scales that down smoothly for ratios between 1 and 2). A front end sets it
// once at start, before any window or bitmap exists; without that it stays 1.
int PixelScale();
void SetPixelScale(int scale);

// A retained pixel surface. Whoever shows it on screen listens for the rectangles that change. Its size,
// and every rectangle it reports, are in logical pixels; its pixels are device pixels, Scale() of them
// to a logical pixel each way.
class Surface {
public:
    Surface() : scale_(PixelScale()) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Scale() const { return scale_; }
    // Keeps what fits of the old pixels and fills the rest.
    void Resize(int width, int height, TColor fill);
    // Makes every pixel the colour.
    void Fill(TColor colour);
    // Draws edges on part of a surface: a view whose top-left pixel is the surface's logical (left, top).
    using EdgePainter = std::function<void(const raster::PixelView& part, int left, int top)>;
    // Makes every pixel the colour, with what `edges` draws within `depth` logical pixels of the sides (a
    // panel's bevels): the surface holds only that band, drawn when first asked for, so a face costs the
    // pixels of its edges, and one that changes several times before it is shown is drawn once.
    void Fill(TColor colour, int depth, EdgePainter edges);
    // Takes a picture of width x height logical pixels held at the given scale; one held coarser than the
    // surface is enlarged, each pixel becoming a block.
    void Assign(int width, int height, std::vector<raster::Pixel> pixels, int scale = 1);
    // The pixels. A surface of one colour holds none until they are asked for: a window made at start-up
    // and never shown, or filled with one colour while hidden, costs no memory for them.
    raster::PixelView View() { return {Pixels(), width_ * scale_, height_ * scale_, width_ * scale_}; }
    const raster::Pixel* Bits() const { return Pixels(); }
    // Whether all the pixels are held; otherwise the surface is of one colour (UniformColour()) but for the
    // band along its sides that Band() gives, if any, and can be shown as a fill and that band.
    bool HoldsPixels() const { return !uniform_; }
    TColor UniformColour() const { return raster::FromPixel(uniformColour_); }
    // A part of the band: its logical rectangle on the surface and its device pixels.
    struct BandPart {
        TRect area;
        raster::PixelView pixels;
    };
    // The band's parts while the surface does not hold all its pixels (none without a band): the top and
    // the bottom the whole width, the left and the right between them; drawn now if they were not.
    std::vector<BandPart> Band() const;
    void Changed(const TRect& r) const;
    void Changed() const { Changed(TRect{0, 0, width_, height_}); }
    std::function<void(const TRect&)> OnChanged;

private:
    raster::Pixel* Pixels() const;

    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    // While uniform_, every pixel is uniformColour_ and pixels_ is empty.
    mutable std::vector<raster::Pixel> pixels_;
    mutable bool uniform_ = true;
    raster::Pixel uniformColour_ = raster::ToPixel(clWhite);
    // While uniform_ with depth_ > 0: what edges_ draws within depth_ of the sides, the band's parts
    // (top, bottom, left, right) held one after the other in band_ once drawn.
    mutable int depth_ = 0;
    mutable EdgePainter edges_;
    mutable std::vector<raster::Pixel> band_;
    mutable bool bandDrawn_ = false;
    void ClearBand() const;
};

// A logical rectangle in the device pixels of a surface of the given scale.
TRect ToDevice(const TRect& r, int scale);

} // namespace detail

class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    // An 8 x 8 bitmap turns the brush into a pattern; nullptr makes it solid again.
    TBitmap* Bitmap = nullptr;
};

class TPen {
public:
    TColor Color = clBlack;
};

class TFont {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    void Assign(const TFont& other);

private:
    String GetName() const { return name_; }
    void SetName(String v);
    int GetHeight() const { return height_; }
    void SetHeight(int v);
    TColor GetColor() const { return color_; }
    void SetColor(TColor v);
    TFontStyles GetStyle() const { return style_; }
    void SetStyle(TFontStyles v);
    TFontCharset GetCharset() const { return charset_; }
    void SetCharset(TFontCharset v);
    template <class T>
    void Update(T& field, T value);

    String name_;
    int height_;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontCharset charset_ = SHIFTJIS_CHARSET;

public:
    // A negative height is the character height in pixels, a positive one the whole character cell.
    Property<TFont, String, &TFont::GetName, &TFont::SetName> Name{this};
    Property<TFont, int, &TFont::GetHeight, &TFont::SetHeight> Height{this};
    Property<TFont, TColor, &TFont::GetColor, &TFont::SetColor> Color{this};
    Property<TFont, TFontStyles, &TFont::GetStyle, &TFont::SetStyle> Style{this};
    Property<TFont, TFontCharset, &TFont::GetCharset, &TFont::SetCharset> Charset{this};
    std::function<void()> OnChange;
};

// The window font every form starts with.
inline constexpr const char* kDefaultFontName = "ＭＳ Ｐゴシック";
inline constexpr int kDefaultFontHeight = -12;

class TCanvas : public TObject {
public:
    explicit TCanvas(detail::Surface& surface) : surface_(surface) {}

    TBrush* const Brush = &brush_;
    TPen* const Pen = &pen_;
    TCopyMode CopyMode = SRCCOPY;

    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);
    void FillRect(const TRect& Rect);
    void FrameRect(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Draw(int X, int Y, TBitmap* Graphic);

    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);
    // The surface's device pixels; at a scale above 1 each logical pixel is a block of them.
    raster::PixelView View() const { return surface_.View(); }
    detail::Surface& SurfaceRef() const { return surface_; }

private:
    raster::BrushPattern Pattern() const;
    void Changed(const TRect& r) const;
    TRect Device(const TRect& r) const { return detail::ToDevice(r, surface_.Scale()); }
    // A one-pixel line is Scale() device pixels wide: borders inside the first one widen it.
    void WidenFrame(const TRect& device, TColor colour) const;

    detail::Surface& surface_;
    TBrush brush_;
    TPen pen_;
};

class TBitmap : public TObject {
public:
    TBitmap();

    // Raises EFOpenError when the file cannot be opened and EInvalidGraphic when it holds no valid bitmap.
    void LoadFromFile(const String& FileName);
    // Loads a picture built into the executable (a resource path such as ":/splash.bmp").
    void LoadFromResourceName(const String& Name);
    bool Empty() const { return surface_.Width() == 0 || surface_.Height() == 0; }
    detail::Surface& SurfaceRef() { return surface_; }

private:
    int GetWidth() const { return surface_.Width(); }
    void SetWidth(int w) { surface_.Resize(w, surface_.Height(), clWhite); }
    int GetHeight() const { return surface_.Height(); }
    void SetHeight(int h) { surface_.Resize(surface_.Width(), h, clWhite); }
    TCanvas* GetCanvas() const { return const_cast<TCanvas*>(&canvas_); }

    detail::Surface surface_;
    TCanvas canvas_{surface_};

public:
    // A new bitmap, and any area a larger size adds, is white.
    Property<TBitmap, int, &TBitmap::GetWidth, &TBitmap::SetWidth> Width{this};
    Property<TBitmap, int, &TBitmap::GetHeight, &TBitmap::SetHeight> Height{this};
    ReadOnly<TBitmap, TCanvas*, &TBitmap::GetCanvas> Canvas{this};
};

// The largest picture a file may claim, by side and by pixel count (far above any picture of the game);
// anything bigger is refused before a pixel is allocated.
inline constexpr int kMaxBitmapSide = 8192;
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 22;

// The message of EInvalidGraphic, for a file that holds no valid bitmap or none the program can use.
inline constexpr const char* SInvalidBitmap = "ビットマップ イメージは有効ではありません";

} // namespace vcl
