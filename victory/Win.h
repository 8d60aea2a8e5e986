// The victory window "GOOD!": the tiled picture it composes once and the timed effects that reveal it.
#pragma once

#include "Vcl.h"

#include <array>
#include <memory>

class TForm2 : public vcl::TForm {
  public:
    explicit TForm2(vcl::TComponent* AOwner);

    // Components, in the order of the form resource.
    vcl::TTimer* Timer1;
    vcl::TMainMenu* MainMenu1;

    // Event handlers.
    void FormCreate(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClick(vcl::TObject* Sender);

    // Drawing on the window's client canvas.
    void BlitBlock(vcl::Word X, vcl::Word Y, vcl::Byte Size);
    void FillScreen(vcl::TColor Colour);

  private:
    // One tick of each running effect.
    void RingStep();
    void SweepStep();
    void DissolveStep();
    void SlideStep();
};

extern TForm2* Form2;

// The state of the victory screen. It lives at module level, outside the window, and the picture's bitmaps
// outlive the window until the program ends.
namespace Win {

// The tile sheet as loaded; it stays empty when Image2.bmp could not be read.
extern std::unique_ptr<vcl::TBitmap> TileSheet;
// Black where the tiles 0..6 of the sheet are pure white, white elsewhere.
extern std::unique_ptr<vcl::TBitmap> TileMask;
// The dissolve effect's current pattern, an inverted block of the sheet.
extern std::unique_ptr<vcl::TBitmap> PatternBitmap;
// The finished picture, in the rectangle (16, 16, 608, 448).
extern std::unique_ptr<vcl::TBitmap> BackBuffer;

inline constexpr vcl::Byte BannerWidth = 31;
inline constexpr vcl::Byte BannerHeight = 17;
// Tile indexes of the "GOOD" banner, row-major, BannerWidth cells a row.
extern const std::array<vcl::Byte, BannerWidth * BannerHeight> BannerMap;

// The states of the effect machine (EffectState): idle; clear the screen, then idle; one of the four effects
// chosen; that effect running (its number plus kRunning).
inline constexpr vcl::Byte kIdle = 0;
inline constexpr vcl::Byte kClearThenIdle = 255;
inline constexpr vcl::Byte kRing = 1;
inline constexpr vcl::Byte kSweep = 2;
inline constexpr vcl::Byte kDissolve = 3;
inline constexpr vcl::Byte kSlide = 4;
inline constexpr vcl::Byte kRunning = 10;
extern vcl::Byte EffectState;
extern vcl::Word EffectStep;
extern vcl::Word EffectTick;
extern vcl::Byte BlockX;
extern vcl::Byte BlockY;

// Draws one 16 x 16 tile of the sheet at (X, Y) of Target: 0 draws nothing, 1 is opaque, 2 and up leave
// their pure white pixels out.
void DrawTile(vcl::Byte Tile, int X, int Y, vcl::TBitmap* Target);
// Draws Width x Height cells of BannerMap from StartIndex as a grid of tiles at (X0, Y0); cells that would
// not fit wholly on a 624 x 464 target are skipped.
void DrawTileMap(vcl::Byte Width, vcl::Byte Height, vcl::Word StartIndex, int X0, int Y0,
                 vcl::TBitmap* Target);
// Derives TileMask from the strip of the tiles 0..6 of TileSheet.
void DeriveTileMask();
// The backdrop, then the banner, into Target.
void ComposePicture(vcl::TBitmap* Target);

} // namespace Win
