// The victory window: composing the "GOOD" picture from the tile sheet and revealing it tick by tick.
#include "Win.h"

#include <string_view>

using namespace vcl;

TForm2* Form2 = nullptr;

namespace Win {

TBitmap* TileSheet = nullptr;
TBitmap* TileMask = nullptr;
TBitmap* PatternBitmap = nullptr;
TBitmap* BackBuffer = nullptr;

namespace {

using BannerCells = std::array<Byte, BannerWidth * BannerHeight>;

// The banner is written down as rows of digits so that the letters can be read in the source.
constexpr BannerCells CellsFromRows(std::array<std::string_view, BannerHeight> rows) {
    BannerCells cells{};
    std::size_t i = 0;
    for (std::string_view row : rows) {
        if (row.size() != BannerWidth) throw "a banner row has the wrong number of cells";
        for (char cell : row)
            cells[i++] = Byte(cell - '0');
    }
    return cells;
}

void ReleasePicture() {
    for (TBitmap** bitmap : {&TileSheet, &TileMask, &PatternBitmap, &BackBuffer}) {
        delete *bitmap;
        *bitmap = nullptr;
    }
}

// The bitmaps outlive the window; they go when the program ends.
struct PictureLifetime {
    ~PictureLifetime() { ReleasePicture(); }
} gPictureLifetime;

// The mask and the back buffer, the picture area inside the buffer, and the tiles.
constexpr int kMaskWidth = 112, kMaskHeight = 16;
constexpr int kBufferWidth = 624, kBufferHeight = 464;
constexpr int kBorder = 16;
constexpr int kPictureWidth = 592, kPictureHeight = 432;
constexpr int kTile = 16;

TBitmap* NewBitmap(int width, int height) {
    auto* bitmap = new TBitmap;
    bitmap->Width = width;
    bitmap->Height = height;
    return bitmap;
}

} // namespace

constexpr BannerCells BannerMap = CellsFromRows({
    "2222222222222222222222222222222",
    "0000000000000000000000000000000",
    "0000000000000000000000000000000",
    "0666660006666600066666006666660",
    "6000006060000060600000606000006",
    "6000000060000060600000606000006",
    "6000000060000060600000606000006",
    "6000000060000060600000606000006",
    "6000000060000060600000606000006",
    "6000000060000060600000606000006",
    "6000066060000060600000606000006",
    "6000006060000060600000606000006",
    "6000006060000060600000606000006",
    "0666660006666600066666006666660",
    "0000000000000000000000000000000",
    "0000000000000000000000000000000",
    "2222222222222222222222222222222",
});

Byte EffectState = 255;
Word EffectStep = 0;
Word EffectTick = 0;
Byte BlockX = 0;
Byte BlockY = 0;

void DrawTile(Byte Tile, int X, int Y, TBitmap* Target) {
    if (Tile == 0) return;
    const int left = kTile * (Tile % 16), top = kTile * (Tile / 16);
    const TRect source = Rect(left, top, left + kTile, top + kTile);
    const TRect dest = Rect(X, Y, X + kTile, Y + kTile);
    TCanvas* canvas = Target->Canvas;
    if (Tile == 1) {
        canvas->CopyMode = SRCCOPY;
        canvas->CopyRect(dest, TileSheet->Canvas, source);
        return;
    }
    // OR with the mask turns the tile's own pixels white and leaves the rest; AND with the tile then puts
    // its colours there, while white AND the target keeps the target.
    canvas->CopyMode = SRCPAINT;
    canvas->CopyRect(dest, TileMask->Canvas, source);
    canvas->CopyMode = SRCAND;
    canvas->CopyRect(dest, TileSheet->Canvas, source);
}

void DrawTileMap(Byte Width, Byte Height, Word StartIndex, int X0, int Y0, TBitmap* Target) {
    // Every drawn tile must lie wholly inside a target of the back buffer's size.
    constexpr int kMaxX = kBufferWidth - kTile, kMaxY = kBufferHeight - kTile;
    Word i = StartIndex;
    for (int r = 0; r < Height; ++r) {
        for (int c = 0; c < Width; ++c) {
            const int x = X0 + kTile * c, y = Y0 + kTile * r;
            if (x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY) DrawTile(BannerMap[i], x, y, Target);
            // A skipped cell still uses up its index, so the cells after it keep their places.
            ++i;
        }
    }
}

void DeriveTileMask() {
    const TRect strip = Rect(0, 0, kMaskWidth, kMaskHeight);
    TCanvas* mask = TileMask->Canvas;
    // Pure white becomes black; then (NOT sheet) OR mask leaves it black and turns every other pixel white,
    // black ones included.
    mask->Brush->Color = clBlack;
    mask->BrushCopy(strip, TileSheet, strip, clWhite);
    mask->CopyMode = MERGEPAINT;
    mask->CopyRect(strip, TileSheet->Canvas, strip);
}

void ComposePicture(TBitmap* Target) {
    for (int r = 0; r < kPictureHeight / kTile; ++r)
        for (int c = 0; c < kPictureWidth / kTile; ++c)
            DrawTile(1, kBorder + kTile * c, kBorder + kTile * r, Target);
    DrawTileMap(BannerWidth, BannerHeight, 0, 66, 96, Target);
}

} // namespace Win

using namespace Win;

void TForm2::FormCreate(TObject*) {
    ClientHeight = 416;
    ClientWidth = 576;
    const TBorderIcons icons = BorderIcons;
    BorderIcons = icons >> biMinimize >> biMaximize;

    // Creating the window again replaces the picture of the one before.
    ReleasePicture();
    // When the sheet cannot be read the layer reports it and the rest is skipped: the sheet stays empty and
    // the other bitmaps are never made.
    TileSheet = new TBitmap;
    TileSheet->LoadFromFile(GetCurrentDir() + PathDelim + "Image2.bmp");
    // The tiles and pattern blocks lie within 160 x 72; a smaller sheet is refused as a corrupt file is.
    if (TileSheet->Width < 160 || TileSheet->Height < 72) {
        delete TileSheet;
        TileSheet = new TBitmap;
        throw EInvalidGraphic(SInvalidBitmap);
    }
    TileMask = NewBitmap(kMaskWidth, kMaskHeight);
    DeriveTileMask();
    PatternBitmap = NewBitmap(8, 8);
    BackBuffer = NewBitmap(kBufferWidth, kBufferHeight);
    ComposePicture(BackBuffer);
}

void TForm2::Timer1Timer(TObject*) {
    switch (EffectState) {
    case 1:
    case 2:
    case 3:
    case 4:
        FillScreen(clBlack);
        EffectState = Byte(EffectState + 10);
        EffectStep = 0;
        EffectTick = 0;
        BlockX = 0;
        BlockY = 0;
        break;
    case 11:
        RingStep();
        break;
    case 12:
        SweepStep();
        break;
    case 13:
        DissolveStep();
        break;
    case 14:
        SlideStep();
        break;
    case 255:
        FillScreen(clBlack);
        EffectState = 0;
        break;
    default:
        break;
    }
}

// One ring of 8 x 8 blocks a tick, clockwise from its top-left block, from the edge of the 74 x 54 grid
// inwards; 27 rings draw every block once.
void TForm2::RingStep() {
    const int s = EffectStep;
    Canvas->CopyMode = SRCCOPY;
    BlockY = Byte(s);
    for (BlockX = Byte(s); BlockX <= 72 - s; ++BlockX)
        BlitBlock(8 * BlockX, 8 * BlockY, 8);
    BlockX = Byte(73 - s);
    for (BlockY = Byte(s); BlockY <= 52 - s; ++BlockY)
        BlitBlock(8 * BlockX, 8 * BlockY, 8);
    BlockY = Byte(53 - s);
    for (BlockX = Byte(73 - s); BlockX >= s + 1; --BlockX)
        BlitBlock(8 * BlockX, 8 * BlockY, 8);
    BlockX = Byte(s);
    for (BlockY = Byte(53 - s); BlockY >= s + 1; --BlockY)
        BlitBlock(8 * BlockX, 8 * BlockY, 8);
    EffectStep = Word(s + 1);
    if (EffectStep >= 27) EffectState = 0;
}

// One wrapping diagonal of 16 x 16 blocks a tick, one block in every column. 37 and 27 share no factor,
// so 27 ticks reach each block of the 37 x 27 grid once.
void TForm2::SweepStep() {
    Canvas->CopyMode = SRCCOPY;
    for (EffectStep = 0; EffectStep < 37; ++EffectStep) {
        BlockX = Byte((BlockX + 36) % 37);
        BlockY = Byte((BlockY + 26) % 27);
        BlitBlock(16 * BlockX, 16 * BlockY, 16);
    }
    ++EffectTick;
    if (EffectTick >= 27) EffectState = 0;
}

// The whole picture through pattern block k of the sheet: where the block is black the picture shows,
// where it is white the screen stays black.
void TForm2::DissolveStep() {
    const int k = EffectStep;
    if (k >= 16) {
        EffectState = 0;
        return;
    }
    // Without the tile sheet there is neither picture nor pattern; the frame stays black.
    if (BackBuffer && PatternBitmap) {
        TCanvas* pattern = PatternBitmap->Canvas;
        pattern->CopyMode = NOTSRCCOPY;
        pattern->CopyRect(Rect(0, 0, 8, 8), TileSheet->Canvas, Rect(32 + 8 * k, 64, 40 + 8 * k, 72));
        TCanvas* canvas = Canvas;
        canvas->Brush->Bitmap = PatternBitmap;
        canvas->CopyMode = MERGECOPY;
        canvas->CopyRect(Rect(0, 0, kPictureWidth, kPictureHeight), BackBuffer->Canvas,
                         Rect(kBorder, kBorder, kBorder + kPictureWidth, kBorder + kPictureHeight));
        canvas->Brush->Bitmap = nullptr;
    }
    EffectStep = Word(k + 1);
}

// 2-pixel strips that grow by 8 pixels a tick: the even ones slide in from the left, the odd ones from
// the right, until at tick 74 they cover the 592-pixel width.
void TForm2::SlideStep() {
    TCanvas* canvas = Canvas;
    canvas->CopyMode = SRCCOPY;
    ++EffectTick;
    const int width = 8 * EffectTick;
    EffectStep = 0;
    if (BackBuffer) {
        TCanvas* picture = BackBuffer->Canvas;
        for (; EffectStep < 108; ++EffectStep) {
            const int y = 4 * EffectStep;
            canvas->CopyRect(Rect(0, y, width, y + 2), picture, Rect(608 - width, 16 + y, 608, 18 + y));
            canvas->CopyRect(Rect(592 - width, y + 2, 592, y + 4), picture,
                             Rect(16, 18 + y, 16 + width, 20 + y));
        }
    }
    if (EffectTick >= 74) EffectState = 0;
}

void TForm2::BlitBlock(Word X, Word Y, Byte Size) {
    // Nothing to reveal when the tile sheet failed to load.
    if (!BackBuffer) return;
    Canvas->CopyRect(Rect(X, Y, X + Size, Y + Size), BackBuffer->Canvas,
                     Rect(X + kBorder, Y + kBorder, X + kBorder + Size, Y + kBorder + Size));
}

void TForm2::FillScreen(TColor Colour) {
    TCanvas* canvas = Canvas;
    canvas->Brush->Color = Colour;
    canvas->FillRect(Rect(0, 0, kPictureWidth, kPictureHeight));
}

void TForm2::FormShow(TObject*) {
    EffectState = Byte(Random(4) + 1);
}

void TForm2::FormClick(TObject*) {
    EffectState = Byte(Random(4) + 1);
    Hide();
}
