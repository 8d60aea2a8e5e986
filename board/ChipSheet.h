// The chip sheet IMAGE.BMP: an 8 x 8 grid of 32 x 32 cells, each a chip or a mark of the board.
#pragma once

#include "Components.h"
#include "Graphics.h"

#include <memory>

// Loads the sheet from the file into `sheet` (a new bitmap) and cuts its cells into `cells`, row by row, with
// white transparent. Raises the layer's errors for a file that cannot be opened or holds no valid bitmap,
// and EInvalidGraphic for a sheet smaller than the grid; `sheet` is then as empty as a failed load leaves it.
void LoadChipSheet(std::unique_ptr<vcl::TBitmap>& sheet, const vcl::String& file, vcl::TImageList& cells);
