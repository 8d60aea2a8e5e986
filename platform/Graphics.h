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

// A retained pixel surface. Whoever shows it on screen listens for the rectangles that change.
class Surface {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Keeps what fits of the old pixels and fills the rest.
    void Resize(int width, int height, TColor fill);
    void Assign(int width, int height, std::vector<raster::Pixel> pixels);
    raster::PixelView View() { return {pixels_.data(), width_, height_, width_}; }
    const raster::Pixel* Bits() const { return pixels_.data(); }
    void Changed(const TRect& r) const;
    void Changed() const { Changed(TRect{0, 0, width_, height_}); }
    std::function<void(const TRect&)> OnChanged;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<raster::Pixel> pixels_;
};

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
    raster::PixelView View() const { return surface_.View(); }
    detail::Surface& SurfaceRef() const { return surface_; }

private:
    raster::BrushPattern Pattern() const;
    void Changed(const TRect& r) const;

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
