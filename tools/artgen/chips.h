// The glossy chips shared by the chip sheet and the icons.
#pragma once

#include "render.h"

#include <QString>

namespace art {

// By colour index 0..7, then the covered chip that hides the code.
enum class Chip { Blue, Red, Green, DarkRed, Yellow, RedYellow, White, Black, Covered };

// A chip centred at (cx, cy) with the given radius in pixels, with its soft shadow below and to the right.
Scene chipScene(Chip chip, double cx, double cy, double radius, bool withShadow = true);

// The same chip of one plain colour as SVG, with its shadow, drawn inside the square clip (x, y, size) of a
// drawing in pixels; `id` prefixes the ids of its gradients.
QString chipSvg(Chip chip, double cx, double cy, double radius, const QString& id, double clipX, double clipY,
                double clipSize);

} // namespace art
