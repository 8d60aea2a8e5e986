// The pictures of the game, each made from scratch and deterministically.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace art {

// Every picture the game reads comes at scale 1 and, for screens of twice the pixel density, at scale 2:
// the same design drawn at twice the size in each direction.

// The chip sheet read by the game at run time: 8 x 8 cells of 32 x 32, pure white transparent.
QImage makeChipSheet(int scale = 1);

// The victory tile sheet: tiles 1, 2 and 6 in the top row and the sixteen dissolve patterns at y 64..71.
QImage makeTileSheet(int scale = 1);
// The victory picture composed from the tile sheet the way the game composes it (592 x 432).
QImage composeVictoryPicture(const QImage& tileSheet);

struct NamedImage {
    QString name;
    QImage image;
};
// The fourteen 32 x 16 button glyphs: normal image on the left, disabled image on the right.
std::vector<NamedImage> makeGlyphs(int scale = 1);

// The splash picture, 134 x 132, 256-colour palette.
QImage makeSplash(int scale = 1);

// The 32 x 32 icon in the sixteen standard Windows colours, transparent outside the chips.
QImage makeIcon16();
// The same four chips drawn in full colour at the given size, for the icon theme and the web; below 32
// pixels each chip fills its quarter and casts no shadow.
QImage makeIcon(int size);
// The full-colour icon as a scalable SVG drawing.
QByteArray makeIconSvg();
// A Windows .ico file holding a 16-colour 32 x 32 image.
QByteArray makeIcoFile(const QImage& icon16);

// Everything enlarged on one page, with the chips on a history row and the victory picture.
QImage makeContactSheet(const QImage& chipSheet, const QImage& tileSheet,
                        const std::vector<NamedImage>& glyphs, const QImage& splash, const QImage& icon16,
                        const std::vector<QImage>& icons);

} // namespace art
