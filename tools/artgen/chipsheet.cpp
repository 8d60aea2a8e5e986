// The chip sheet: eight chips, the covered chip and the ten row labels.
#include "chips.h"
#include "pictures.h"
#include "render.h"
#include "strokes.h"

#include <memory>
#include <string>

namespace art {
namespace {

constexpr int kCell = 32;

// Cell of the label of history row r: cells (2, 4) onwards, row by row.
void cellOfLabel(int row, int& cellRow, int& cellColumn) {
    const int index = 20 + row;
    cellRow = index / 8;
    cellColumn = index % 8;
}

Scene labelScene(int number, double ox, double oy) {
    const std::string digits = std::to_string(number);
    // Two digits get a little smaller and further apart so that "10" stays open.
    const double cap = digits.size() > 1 ? 12.0 : 13.0;
    auto text = std::make_shared<StrokeText>(digits, cap, digits.size() > 1 ? 2.6 : 0.0);
    const double cx = ox + 16.0, cy = oy + 16.0;
    text->moveTo(cx - text->width() / 2, cy - cap / 2);
    const double half = 1.35;
    return [=](double x, double y) -> Rgba {
        const double box = roundedBoxDistance(x, y, cx, cy, 12.0, 12.0, 6.0);
        if (box > 0) return {};
        // Pale slate plate, lighter at the top, with a darker border and a navy number.
        const double t = clamp01((y - (cy - 12)) / 24.0);
        Rgba c = lerp(rgb(240, 244, 251), rgb(204, 214, 234), t);
        c = lerp(c, rgb(122, 140, 176), smoothstep(-1.7, -0.7, box));
        const double d = text->distance(x, y);
        c = lerp(c, rgb(26, 44, 98), 1.0 - smoothstep(half - 0.45, half + 0.45, d));
        return c;
    };
}

} // namespace

QImage makeChipSheet(int scale) {
    Canvas sheet(256 * scale, 256 * scale, rgb(255, 255, 255));
    const int s = scale;
    const Chip chips[] = {Chip::Blue,      Chip::Red,   Chip::Green, Chip::DarkRed, Chip::Yellow,
                          Chip::RedYellow, Chip::White, Chip::Black, Chip::Covered};
    // Chip image n + 1 is cell n + 1 of the sheet, read row by row.
    for (int n = 0; n < 9; ++n) {
        const int cell = n + 1;
        const int ox = (cell % 8) * kCell, oy = (cell / 8) * kCell;
        sheet.paint(magnified(chipScene(chips[n], ox + 15.6, oy + 15.2, 12.9), s), 6, s * ox, s * oy,
                    s * (ox + kCell), s * (oy + kCell));
    }
    for (int row = 0; row < 10; ++row) {
        int i, j;
        cellOfLabel(row, i, j);
        const int ox = j * kCell, oy = i * kCell;
        sheet.paint(magnified(labelScene(row + 1, ox, oy), s), 6, s * ox, s * oy, s * (ox + kCell),
                    s * (oy + kCell));
    }
    return sheet.toRgb32();
}

} // namespace art
