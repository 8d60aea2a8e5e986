// Shared pieces of the victory window tests: a fixture tile sheet, the window's directories, pixel reads.
#pragma once

#include "Seams.h"
#include "Win.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace vcl {
// Colours in failure messages as (r, g, b).
inline void PrintTo(const TColor& c, std::ostream* os) {
    *os << "(" << c.Red() << ", " << c.Green() << ", " << c.Blue() << ")";
}
} // namespace vcl

namespace victory_test {

// The value EffectState held when the test program started, before any test ran.
extern vcl::Byte gEffectStateAtStart;

// The directory holding the fixture sheet as Image2.bmp, and one without it.
QString SheetDir();
QString EmptyDir();

// A 160 x 72 sheet in the layout the window needs. Tile 1 is a gradient with a pure white pixel; the
// tiles 2 and 6 mix colours with pure white, black and the near-white (254, 255, 255); block k of the
// patterns is black on k + 1 of every 16 pixels, so block 15 is all black. The rest is a colour that
// nothing may read.
std::unique_ptr<vcl::TBitmap> MakeSheet();
// Pixel (i, j) of tile t of a sheet, t in row 0.
vcl::TColor TilePixel(vcl::TBitmap& sheet, int t, int i, int j);
// Whether pattern block k of the fixture sheet is black at (i, j).
bool PatternBlack(int k, int i, int j);
// A colour for each point that no other point has and that is never black.
vcl::TColor UniqueColour(int x, int y);

// A bitmap filled with UniqueColour, so that every pixel tells where it came from.
std::unique_ptr<vcl::TBitmap> MakeUniqueBitmap(int width, int height);

// Creates Form2 through the application in the given directory, as start-up does; returns the boxes
// that the creation reported.
std::vector<vcl::seams::MessageRecord> CreateVictoryWindow(const QString& dir);
void DestroyVictoryWindow();

// Point (x, y) of the picture area, as the client shows it.
inline vcl::TColor Picture(int x, int y) {
    return Win::BackBuffer->Canvas->Pixel(x + 16, y + 16);
}
inline vcl::TColor Client(int x, int y) {
    return Form2->Canvas->Pixel(x, y);
}
// Client pixels that differ from the picture; 0 when the client shows the picture.
int ClientDiffersFromPicture();
// Client pixels that are not black.
int ClientNotBlack();

} // namespace victory_test
