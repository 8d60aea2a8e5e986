// The chip sheet: loaded, checked against its grid, and cut into the image list's cells.
#include "ChipSheet.h"

#include "Layout.h"

using namespace vcl;
using namespace board;

void LoadChipSheet(std::unique_ptr<TBitmap>& sheet, const String& file, TImageList& cells) {
    sheet = std::make_unique<TBitmap>();
    sheet->LoadFromFile(file);
    // A sheet smaller than the 8 x 8 grid of cells would turn every image into the same white square;
    // it is refused as a corrupt file is, and the sheet left as empty as such a load leaves it.
    if (sheet->Width < kSheetCells * kChip || sheet->Height < kSheetCells * kChip) {
        sheet = std::make_unique<TBitmap>();
        throw EInvalidGraphic(SInvalidBitmap);
    }
    cells.Height = kChip;
    cells.Width = kChip;
    TBitmap CellBitmap;
    CellBitmap.Width = kChip;
    CellBitmap.Height = kChip;
    CellBitmap.Canvas->CopyMode = SRCCOPY;
    const TRect CellDestRect = Rect(0, 0, kChip, kChip);
    for (int i = 0; i < kSheetCells; ++i)
        for (int j = 0; j < kSheetCells; ++j) {
            const TRect CellSourceRect = Rect(kChip * j, kChip * i, kChip * j + kChip, kChip * i + kChip);
            CellBitmap.Canvas->CopyRect(CellDestRect, sheet->Canvas, CellSourceRect);
            cells.AddMasked(&CellBitmap, clWhite);
        }
}
