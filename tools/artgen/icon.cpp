// The program icon: four glossy chips, as 16-colour pixel art for the .ico and in full colour for larger
// sizes.
#include "chips.h"
#include "pictures.h"
#include "render.h"

#include <QDataStream>
#include <QIODevice>

namespace art {
namespace {

// The sixteen standard Windows colours, in their usual order.
const QRgb kVga[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
enum Vga {
    Black = 0,
    Maroon = 1,
    Green = 2,
    Olive = 3,
    Navy = 4,
    Silver = 7,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    Blue = 12,
    White = 15
};

struct Quadrant {
    Chip chip;
    int lit, dark; // palette indexes of the chip's lit and shaded sides
};
// Green top left, yellow top right, red bottom left, blue bottom right.
const Quadrant kQuadrants[4] = {{Chip::Green, Lime, Green},
                                {Chip::Yellow, Yellow, Olive},
                                {Chip::Red, Red, Maroon},
                                {Chip::Blue, Blue, Navy}};

} // namespace

QImage makeIcon16() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(0);
    for (int q = 0; q < 4; ++q) {
        const double cx = 8.0 + 16 * (q % 2), cy = 8.0 + 16 * (q / 2);
        for (int y = 16 * (q / 2); y < 16 * (q / 2) + 16; ++y)
            for (int x = 16 * (q % 2); x < 16 * (q % 2) + 16; ++x) {
                const double u = (x + 0.5 - cx) / 7.4, v = (y + 0.5 - cy) / 7.4;
                const double rho2 = u * u + v * v;
                if (rho2 > 1.0) continue;
                // Lit from the upper left: shade where the sphere turns away from the light.
                const double z = std::sqrt(1.0 - rho2);
                const double light = (-0.45 * u - 0.6 * v + 0.66 * z) / 0.9314;
                // Between the two shades a 2 x 2 dither softens the terminator, as on classic icons.
                const double threshold = ((x + y) % 2 == 0) ? 0.36 : 0.48;
                int index = light < threshold ? kQuadrants[q].dark : kQuadrants[q].lit;
                const double spot = len(u + 0.34, v + 0.38);
                if (spot < 0.24)
                    index = White;
                else if (spot < 0.3)
                    index = Silver;
                if (rho2 > 0.76) index = Black;
                icon.setPixel(x, y, kVga[index]);
            }
    }
    setStandardResolution(icon);
    return icon;
}

QImage makeIcon(int size) {
    Canvas canvas(size, size);
    // Below 32 pixels a chip is a few pixels wide: each fills its quarter, centred on it, without the
    // shadow, which would only blur its edge.
    const bool small = size < 32;
    const double r = small ? size / 4.0 - 0.3 : size * 0.225;
    for (int q = 0; q < 4; ++q) {
        const double near = small ? 0.25 : 0.265, far = 1.0 - near;
        const double cx = size * (q % 2 ? far : near), cy = size * (q / 2 ? far : near);
        const int x0 = (q % 2) * size / 2, y0 = (q / 2) * size / 2;
        canvas.paint(chipScene(kQuadrants[q].chip, cx, cy, r, !small), 4, x0, y0, x0 + size / 2,
                     y0 + size / 2);
    }
    return canvas.toArgb32();
}

QByteArray makeIconSvg() {
    // The large icons' drawing at 256 pixels, which the viewBox scales to any size.
    constexpr double kSize = 256;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                                 "viewBox=\"0 0 256 256\">\n"
                                 "<title>HueCracker</title>\n");
    const char* ids[4] = {"green", "yellow", "red", "blue"};
    for (int q = 0; q < 4; ++q) {
        const double cx = kSize * (q % 2 ? 0.735 : 0.265), cy = kSize * (q / 2 ? 0.735 : 0.265);
        svg += chipSvg(kQuadrants[q].chip, cx, cy, kSize * 0.225, QString::fromLatin1(ids[q]),
                       (q % 2) * kSize / 2, (q / 2) * kSize / 2, kSize / 2);
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QByteArray makeIcoFile(const QImage& icon16) {
    constexpr int kSide = 32;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 xorSize = kSide * kSide / 2, andSize = kSide * 4;
    const quint32 imageSize = 40 + 16 * 4 + xorSize + andSize;
    // ICONDIR and its one entry.
    out << quint16(0) << quint16(1) << quint16(1);
    out << quint8(kSide) << quint8(kSide) << quint8(16) << quint8(0) << quint16(1) << quint16(4) << imageSize
        << quint32(6 + 16);
    // BITMAPINFOHEADER: the height counts the colour bitmap and the mask together.
    out << quint32(40) << qint32(kSide) << qint32(2 * kSide) << quint16(1) << quint16(4) << quint32(0)
        << quint32(xorSize + andSize) << qint32(0) << qint32(0) << quint32(16) << quint32(0);
    for (QRgb c : kVga)
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    auto indexOf = [](QRgb c) {
        for (int i = 0; i < 16; ++i)
            if ((kVga[i] & 0xffffff) == (c & 0xffffff)) return i;
        return 0;
    };
    // Colour rows bottom up, two pixels a byte, the left one in the high nibble; transparent pixels black.
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; x += 2) {
            auto nibble = [&](int px) {
                return qAlpha(icon16.pixel(px, y)) ? indexOf(icon16.pixel(px, y)) : 0;
            };
            out << quint8(nibble(x) << 4 | nibble(x + 1));
        }
    // The mask, bottom up, one bit a pixel, set where the icon is transparent.
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; x += 8) {
            quint8 bits = 0;
            for (int b = 0; b < 8; ++b)
                if (qAlpha(icon16.pixel(x + b, y)) == 0) bits |= quint8(0x80 >> b);
            out << bits;
        }
    return bytes;
}

} // namespace art
