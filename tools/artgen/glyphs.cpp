// The fourteen button glyphs: hard-edged pixel art, since the buttons key out their transparent colour.
#include "pictures.h"
#include "render.h"

#include <map>
#include <string>
#include <vector>

namespace art {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kPurple = qRgb(128, 0, 128);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);

using Art = std::vector<std::string>; // 16 rows of 16 letters

QImage blank(QRgb transparent, int s) {
    QImage image(32 * s, 16 * s, QImage::Format_RGB32);
    image.fill(transparent);
    setStandardResolution(image);
    return image;
}

// An 11-pixel disc in the top-left 16 x 16, covering x and y 2..12. On a grid s times finer it is the
// circle of radius 5.5 around the same centre.
bool inDisc(int x, int y, int s) {
    if (s == 1) {
        const int dx = x - 7, dy = y - 7;
        return x >= 2 && x <= 12 && y >= 2 && y <= 12 && dx * dx + dy * dy <= 30;
    }
    const double dx = (x + 0.5) / s - 7.5, dy = (y + 0.5) / s - 7.5;
    return dx * dx + dy * dy <= 5.5 * 5.5;
}

// Colour button: the disc, and for the disabled image only its outline, one 16th of the glyph wide.
QImage colourGlyph(QRgb transparent, QRgb colour, QRgb second, int s) {
    QImage image = blank(transparent, s);
    const int side = 16 * s;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!inDisc(x, y, s)) continue;
            const QRgb c = ((x + y) % 2 == 0) ? colour : second;
            image.setPixel(x, y, c);
            bool outline = false;
            for (int d = 1; d <= s; ++d)
                outline = outline || !inDisc(x - d, y, s) || !inDisc(x + d, y, s) || !inDisc(x, y - d, s) ||
                          !inDisc(x, y + d, s);
            if (outline) image.setPixel(side + x, y, c);
        }
    return image;
}

// The letter picture on a grid twice as fine, by the EPX rule: each cell becomes four, and a corner takes
// the colour of its two neighbours when they agree, so diagonal edges come out as finer steps instead of
// doubled ones.
Art finer(const Art& rows) {
    const int n = int(rows.size());
    Art out(std::size_t(2 * n), std::string(std::size_t(2 * n), '.'));
    auto at = [&](int x, int y, char self) { return x < 0 || y < 0 || x >= n || y >= n ? self : rows[y][x]; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const char p = rows[y][x];
            const char a = at(x, y - 1, p), b = at(x + 1, y, p), c = at(x - 1, y, p), d = at(x, y + 1, p);
            out[2 * y][2 * x] = c == a && c != d && a != b ? a : p;
            out[2 * y][2 * x + 1] = a == b && a != c && b != d ? b : p;
            out[2 * y + 1][2 * x] = d == c && d != b && c != a ? c : p;
            out[2 * y + 1][2 * x + 1] = b == d && b != a && d != c ? d : p;
        }
    return out;
}

// A picture from rows of letters; '.' is the transparent colour. At scale 2 the rows are drawn finer.
QImage pictureGlyph(QRgb transparent, const Art& picture, const std::map<char, QRgb>& palette, int s) {
    QImage image = blank(transparent, s);
    const Art rows = s == 1 ? picture : finer(picture);
    const int side = 16 * s;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const char k = rows[y][x];
            if (k != '.') image.setPixel(x, y, palette.at(k));
        }
    // The disabled image, as Windows draws it: the dark parts of the picture embossed in grey over a white
    // copy one pixel down and right. Light parts (yellow, cyan) drop out and leave holes, which keeps detail.
    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= side || y >= side || rows[y][x] == '.') return false;
        const QRgb c = image.pixel(x, y);
        return qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114 < 150 * 1000;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (dark(x - s, y - s)) image.setPixel(side + x, y, kWhite);
            if (dark(x, y)) image.setPixel(side + x, y, kGrey);
        }
    return image;
}

// Adds a black shadow one pixel down and right of every 'R'.
Art withShadow(const Art& rows) {
    Art store = rows;
    for (int y = 15; y >= 1; --y)
        for (int x = 15; x >= 1; --x)
            if (rows[y - 1][x - 1] == 'R' && rows[y][x] == '.') store[y][x] = 'K';
    return store;
}

const Art kShiftLeft = {
    "................", "................", "........BBBB....", ".......BBBBB....",
    "......BBBBBB....", ".....BBBBBBB....", "....BBBBBBBB....", "...RRRRRRRRR....",
    "....NNNNNNNN....", ".....NNNNNNN....", "......NNNNNN....", ".......NNNNN....",
    "........NNNN....", "................", "................", "................",
};

const Art kTick = {
    "................", "................", "............RR..", "...........RRR..",
    "..........RRR...", ".........RRR....", ".R......RRR.....", ".RR....RRR......",
    ".RRR..RRR.......", "..RRRRRR........", "...RRRR.........", "....RR..........",
    "................", "................", "................", "................",
};

// A red ring crossed by a bar from upper left to lower right, its lower right edges in dark red for depth.
Art noEntry() {
    Art store(16, std::string(16, '.'));
    auto inSign = [](int x, int y) {
        const int dx = x - 7, dy = y - 7, r2 = dx * dx + dy * dy;
        const bool ring = r2 <= 42 && r2 >= 17;
        const bool bar = r2 < 17 && (dx - dy) * (dx - dy) <= 2;
        return ring || bar;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (inSign(x, y))
                store[y][x] =
                    (!inSign(x + 1, y + 1) && (x + y > 14 || !inSign(x + 1, y) || !inSign(x, y + 1))) ? 'r'
                                                                                                      : 'R';
    return store;
}

const Art kRetry = {
    "................", "................", ".....B......K...", "....BB..........",
    "...BBBBBBBB.K...", "..BBBBBBBBB.....", "...BBBBBBBB.K...", "....BB..........",
    ".....B......K...", "................", "...RRRRRR...K...", "...RRRRRR.......",
    "............K...", "................", "................", "................",
};

const Art kDoor = {
    "................", "...KKKKKKKKK....", "...KDDDDDDDK....", "...KDCCCCCDK....",
    "...KDCCCCCDK....", "...KDCCCCCDK....", "...KDDDDDDDK....", "...KDDDDDDDK....",
    "...KDDDDDYYK....", "...KDDDDDYYK....", "...KDDDDDDDK....", "...KDDDDDDDK....",
    "...KDDDDDDDK....", "...KDDDDDDDK....", "...KKKKKKKKK....", "................",
};

Art mirrored(const Art& rows) {
    Art out;
    for (const std::string& r : rows)
        out.emplace_back(r.rbegin(), r.rend());
    return out;
}

} // namespace

std::vector<NamedImage> makeGlyphs(int scale) {
    std::vector<NamedImage> glyphs;
    struct Disc {
        const char* name;
        QRgb colour, second, transparent;
    };
    const Disc discs[] = {
        {"SpeedButton3", qRgb(0, 0, 255), qRgb(0, 0, 255), kWhite},
        {"SpeedButton4", kRed, kRed, kWhite},
        {"SpeedButton5", qRgb(0, 255, 0), qRgb(0, 255, 0), kWhite},
        {"SpeedButton6", qRgb(128, 0, 0), qRgb(128, 0, 0), kWhite},
        {"SpeedButton7", kYellow, kYellow, kWhite},
        {"SpeedButton8", kRed, kYellow, kWhite},
        {"SpeedButton9", kWhite, kWhite, kSilver},
        {"SpeedButton10", qRgb(0, 0, 0), qRgb(0, 0, 0), kWhite},
    };
    for (const Disc& d : discs)
        glyphs.push_back({d.name, colourGlyph(d.transparent, d.colour, d.second, scale)});

    const std::map<char, QRgb> palette = {
        {'B', qRgb(0, 0, 255)},   {'N', qRgb(0, 0, 128)}, {'R', kRed},
        {'r', qRgb(128, 0, 0)},   {'K', qRgb(0, 0, 0)},   {'D', qRgb(128, 0, 0)},
        {'C', qRgb(0, 255, 255)}, {'Y', kYellow},
    };
    glyphs.push_back({"ShiftLeft", pictureGlyph(kOlive, kShiftLeft, palette, scale)});
    glyphs.push_back({"ShiftRight", pictureGlyph(kOlive, mirrored(kShiftLeft), palette, scale)});
    glyphs.push_back({"BitBtn1", pictureGlyph(kPurple, withShadow(kTick), palette, scale)});
    glyphs.push_back({"BitBtn2", pictureGlyph(kOlive, noEntry(), palette, scale)});
    glyphs.push_back({"BitBtn3", pictureGlyph(kOlive, kRetry, palette, scale)});
    glyphs.push_back({"BitBtn4", pictureGlyph(kOlive, kDoor, palette, scale)});
    return glyphs;
}

} // namespace art
