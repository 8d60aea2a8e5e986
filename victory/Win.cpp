// The victory window: composing the "GOOD" picture from the tile sheet and revealing it tick by tick.
#include "Win.h"

#include <string_view>

using namespace vcl;

TForm2* Form2 = nullptr;

namespace Win {

// They outlive the window and go when the program ends.
std::unique_ptr<TBitmap> TileSheet;
std::unique_ptr<TBitmap> TileMask;
std::unique_ptr<TBitmap> PatternBitmap;
std::unique_ptr<TBitmap> BackBuffer;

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
    for (std::unique_ptr<TBitmap>* bitmap : {&TileSheet, &TileMask, &PatternBitmap, &BackBuffer})
        bitmap->reset();
}

// The mask and the back buffer, the picture area inside the buffer, and the tiles.
constexpr int kMaskWidth = 112, kMaskHeight = 16;
constexpr int kBufferWidth = 624, kBufferHeight = 464;
constexpr int kBorder = 16;
constexpr int kPictureWidth = 592, kPictureHeight = 432;
constexpr int kTile = 16;
// Where the banner stands in the buffer.
constexpr int kBannerLeft = 66, kBannerTop = 96;
// The tiles and the pattern blocks lie within this part of the sheet; a smaller sheet is no tile sheet.
constexpr int kSheetWidth = 160, kSheetHeight = 72;
// The dissolve's 8 x 8 pattern blocks, side by side in the sheet's last row.
constexpr int kPatternSide = 8, kPatterns = 16;
constexpr int kPatternLeft = 32, kPatternTop = 64;
// The ring's 8 x 8 blocks in a 74 x 54 grid: 27 rings from the edge inwards.
constexpr int kRingBlock = 8;
constexpr int kRingColumns = kPictureWidth / kRingBlock, kRingRows = kPictureHeight / kRingBlock;
constexpr int kRings = kRingRows / 2;
// The sweep's 16 x 16 blocks in a 37 x 27 grid, one wrapping diagonal a tick.
constexpr int kSweepBlock = 16;
constexpr int kSweepColumns = kPictureWidth / kSweepBlock, kSweepRows = kPictureHeight / kSweepBlock;
// The slide's strips, two pixels high, in pairs, growing by 8 pixels a tick to the picture's width.
constexpr int kStrip = 2, kSlideSpeed = 8;
constexpr int kStripPairs = kPictureHeight / (2 * kStrip), kSlideTicks = kPictureWidth / kSlideSpeed;

std::unique_ptr<TBitmap> NewBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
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

Byte EffectState = kClearThenIdle;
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
    mask->BrushCopy(strip, TileSheet.get(), strip, clWhite);
    mask->CopyMode = MERGEPAINT;
    mask->CopyRect(strip, TileSheet->Canvas, strip);
}

void ComposePicture(TBitmap* Target) {
    for (int r = 0; r < kPictureHeight / kTile; ++r)
        for (int c = 0; c < kPictureWidth / kTile; ++c)
            DrawTile(1, kBorder + kTile * c, kBorder + kTile * r, Target);
    DrawTileMap(BannerWidth, BannerHeight, 0, kBannerLeft, kBannerTop, Target);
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
    TileSheet = std::make_unique<TBitmap>();
    TileSheet->LoadFromFile(GetCurrentDir() + PathDelim + "Image2.bmp");
    // A sheet too small for the tiles and pattern blocks is refused as a corrupt file is.
    if (TileSheet->Width < kSheetWidth || TileSheet->Height < kSheetHeight) {
        TileSheet = std::make_unique<TBitmap>();
        throw EInvalidGraphic(SInvalidBitmap);
    }
    TileMask = NewBitmap(kMaskWidth, kMaskHeight);
    DeriveTileMask();
    PatternBitmap = NewBitmap(kPatternSide, kPatternSide);
    BackBuffer = NewBitmap(kBufferWidth, kBufferHeight);
    ComposePicture(BackBuffer.get());
}

void TForm2::Timer1Timer(TObject*) {
    switch (EffectState) {
    case kRing:
    case kSweep:
    case kDissolve:
    case kSlide:
        FillScreen(clBlack);
        EffectState = Byte(EffectState + kRunning);
        EffectStep = 0;
        EffectTick = 0;
        BlockX = 0;
        BlockY = 0;
        break;
    case kRing + kRunning:
        RingStep();
        break;
    case kSweep + kRunning:
        SweepStep();
        break;
    case kDissolve + kRunning:
        DissolveStep();
        break;
    case kSlide + kRunning:
        SlideStep();
        break;
    case kClearThenIdle:
        FillScreen(clBlack);
        EffectState = kIdle;
        break;
    default:
        break;
    }
}

// One ring of 8 x 8 blocks a tick, clockwise from its top-left block, from the edge of the 74 x 54 grid
// inwards; 27 rings draw every block once.
void TForm2::RingStep() {
    const int s = EffectStep;
    // The ring's last column and row.
    const int right = kRingColumns - 1 - s, bottom = kRingRows - 1 - s;
    const auto blit = [this] { BlitBlock(Word(kRingBlock * BlockX), Word(kRingBlock * BlockY), kRingBlock); };
    Canvas->CopyMode = SRCCOPY;
    BlockY = Byte(s);
    for (BlockX = Byte(s); BlockX <= right - 1; ++BlockX) blit();
    BlockX = Byte(right);
    for (BlockY = Byte(s); BlockY <= bottom - 1; ++BlockY) blit();
    BlockY = Byte(bottom);
    for (BlockX = Byte(right); BlockX >= s + 1; --BlockX) blit();
    BlockX = Byte(s);
    for (BlockY = Byte(bottom); BlockY >= s + 1; --BlockY) blit();
    EffectStep = Word(s + 1);
    if (EffectStep >= kRings) EffectState = kIdle;
}

// One wrapping diagonal of 16 x 16 blocks a tick, one block in every column. 37 and 27 share no factor,
// so 27 ticks reach each block of the 37 x 27 grid once.
void TForm2::SweepStep() {
    Canvas->CopyMode = SRCCOPY;
    for (EffectStep = 0; EffectStep < kSweepColumns; ++EffectStep) {
        BlockX = Byte((BlockX + kSweepColumns - 1) % kSweepColumns);
        BlockY = Byte((BlockY + kSweepRows - 1) % kSweepRows);
        BlitBlock(Word(kSweepBlock * BlockX), Word(kSweepBlock * BlockY), kSweepBlock);
    }
    ++EffectTick;
    if (EffectTick >= kSweepRows) EffectState = kIdle;
}

// The whole picture through pattern block k of the sheet: where the block is black the picture shows,
// where it is white the screen stays black.
void TForm2::DissolveStep() {
    const int k = EffectStep;
    if (k >= kPatterns) {
        EffectState = kIdle;
        return;
    }
    // Without the tile sheet there is neither picture nor pattern; the frame stays black.
    if (BackBuffer && PatternBitmap) {
        TCanvas* pattern = PatternBitmap->Canvas;
        pattern->CopyMode = NOTSRCCOPY;
        const int left = kPatternLeft + kPatternSide * k;
        pattern->CopyRect(Rect(0, 0, kPatternSide, kPatternSide), TileSheet->Canvas,
                          Rect(left, kPatternTop, left + kPatternSide, kPatternTop + kPatternSide));
        TCanvas* canvas = Canvas;
        canvas->Brush->Bitmap = PatternBitmap.get();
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
    const int width = kSlideSpeed * EffectTick;
    EffectStep = 0;
    if (BackBuffer) {
        TCanvas* picture = BackBuffer->Canvas;
        // The picture's right edge in the buffer, from which the even strips slide in.
        constexpr int right = kBorder + kPictureWidth;
        for (; EffectStep < kStripPairs; ++EffectStep) {
            const int y = 2 * kStrip * EffectStep;
            canvas->CopyRect(Rect(0, y, width, y + kStrip), picture,
                             Rect(right - width, kBorder + y, right, kBorder + kStrip + y));
            canvas->CopyRect(Rect(kPictureWidth - width, y + kStrip, kPictureWidth, y + 2 * kStrip), picture,
                             Rect(kBorder, kBorder + kStrip + y, kBorder + width, kBorder + 2 * kStrip + y));
        }
    }
    if (EffectTick >= kSlideTicks) EffectState = kIdle;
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
    EffectState = Byte(Random(4) + kRing);
}

void TForm2::FormClick(TObject*) {
    EffectState = Byte(Random(4) + kRing);
    Hide();
}
