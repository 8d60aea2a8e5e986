// The chip sheet: loaded, checked against its grid, and cut into the image list's cells.
#include "ChipSheet.h"

using namespace vcl;

void LoadChipSheet(std::unique_ptr<TBitmap>& sheet, const String& file, TImageList& cells) {
    sheet = std::make_unique<TBitmap>();
    sheet->LoadFromFile(file);
    // A sheet smaller than the 8 x 8 grid of cells would turn every image into the same white square;
    // it is refused as a corrupt file is, and the sheet left as empty as such a load leaves it.
    if (sheet->Width < 256 || sheet->Height < 256) {
        sheet = std::make_unique<TBitmap>();
        throw EInvalidGraphic(SInvalidBitmap);
    }
    cells.Height = 32;
    cells.Width = 32;
    TBitmap CellBitmap;
    CellBitmap.Width = 32;
    CellBitmap.Height = 32;
    CellBitmap.Canvas->CopyMode = SRCCOPY;
    const TRect CellDestRect = Rect(0, 0, 32, 32);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const TRect CellSourceRect = Rect(32 * j, 32 * i, 32 * j + 32, 32 * i + 32);
            CellBitmap.Canvas->CopyRect(CellDestRect, sheet->Canvas, CellSourceRect);
            cells.AddMasked(&CellBitmap, clWhite);
        }
}
