// The victory tile sheet (backdrop, rule and letter block tiles, dissolve patterns) and the picture built
// from it.
#include "pictures.h"
#include "render.h"

namespace art {
namespace {

constexpr int kTile = 16;
const QRgb kWhite = qRgb(255, 255, 255);

// The backdrop: a calm blue quilt of diamond cushions, lit from the upper left; periodic every 16 pixels.
Rgba backdrop(double x, double y) {
    const double px = std::fmod(x, 16.0), py = std::fmod(y, 16.0);
    double rx = px - 8.0, ry = py - 8.0;
    if (std::fabs(rx) + std::fabs(ry) > 8.0) {
        // Nearer the cushion centred on a tile corner.
        rx -= rx < 0 ? -8.0 : 8.0;
        ry -= ry < 0 ? -8.0 : 8.0;
    }
    const double edge = (8.0 - std::fabs(rx) - std::fabs(ry)) / 1.41421356; // distance to the seam
    const double sx = rx < 0 ? -1.0 : 1.0, sy = ry < 0 ? -1.0 : 1.0;
    // Near the seam the cushion slopes: its upper left faces catch the light, its lower right ones fall in
    // shade.
    const double slope = 1.0 - smoothstep(0.0, 3.0, edge);
    const double light = -(sx + sy) / 2.0 * slope;
    Rgba c = shade(rgb(32, 62, 126), 1.0 + 0.13 * light + 0.04 * (1.0 - slope));
    // The seam itself, dark.
    c = lerp(c, rgb(20, 40, 88), 0.75 * (1.0 - smoothstep(0.2, 0.8, edge)));
    return c;
}

// Gold with a light top and a dark bottom; t runs 0..1 from top to bottom.
Rgba goldAt(double t) {
    if (t < 0.5) return lerp(rgb(255, 238, 150), rgb(246, 194, 48), t * 2);
    return lerp(rgb(246, 194, 48), rgb(204, 132, 18), (t - 0.5) * 2);
}

// The rule: a gold band over rows 3..12 with a red diamond in each tile.
Rgba rule(double x, double y) {
    const double py = y - 3.0; // 0..10 across the band
    Rgba c = goldAt(py / 10.0);
    if (py < 1.0 || py >= 9.0) c = py < 1.0 ? rgb(255, 246, 196) : rgb(140, 80, 8);
    const double gx = std::fmod(x, 16.0) - 8.0, gy = y - 8.0;
    const double d = std::fabs(gx) + std::fabs(gy);
    if (d < 3.6) {
        const bool lit = gx + gy < 0;
        Rgba gem = lit ? rgb(246, 70, 56) : rgb(172, 16, 22);
        if (d < 1.4) gem = rgb(255, 150, 130);
        c = lerp(c, gem, 1.0 - smoothstep(2.8, 3.6, d));
    }
    c = lerp(c, rgb(110, 60, 6), (1.0 - smoothstep(0.0, 0.9, std::fabs(d - 3.6))) * 0.8);
    return c;
}

// The letter block: a glossy bevelled gold stud.
Rgba letterBlock(double x, double y) {
    const double px = std::fmod(x, 16.0), py = std::fmod(y, 16.0);
    const double fromEdge = std::fmin(std::fmin(px, 16.0 - px), std::fmin(py, 16.0 - py));
    if (fromEdge < 1.0) return rgb(98, 50, 6); // outline, so neighbouring blocks stay apart
    if (fromEdge < 3.0) {
        // Bevel: the upper left faces are lit, the lower right ones in shade; the diagonal splits them.
        const bool upperLeft = (px + py < 16.0);
        return upperLeft ? rgb(255, 238, 150) : rgb(186, 112, 14);
    }
    Rgba c = goldAt(((px - 3.0) + (py - 3.0)) / 20.0);
    const double shine = 1.0 - smoothstep(0.8, 3.6, len(px - 6.2, py - 6.0));
    return lerp(c, rgb(255, 250, 222), 0.85 * shine);
}

void paintTile(Canvas& sheet, int tile, const Scene& scene, int s) {
    const int ox = kTile * (tile % 16), oy = kTile * (tile / 16);
    sheet.paint(magnified([&](double x, double y) { return scene(x - ox, y - oy); }, s), 6, s * ox, s * oy,
                s * (ox + kTile), s * (oy + kTile));
}

// Ordered dither thresholds of a block 2^bits wide (0 .. 4^bits - 1): each level adds pixels spread as
// evenly as possible over the block.
int bayer(int x, int y, int bits) {
    int v = 0;
    for (int bit = 0; bit < bits; ++bit) {
        const int bx = (x >> bit) & 1, by = (y >> bit) & 1;
        v |= ((bx ^ by) << (2 * (bits - 1 - bit) + 1)) | (by << (2 * (bits - 1 - bit)));
    }
    return v;
}

} // namespace

QImage makeTileSheet(int scale) {
    const int s = scale;
    Canvas sheet(160 * s, 72 * s, rgb(255, 255, 255));
    paintTile(sheet, 1, backdrop, s);
    paintTile(sheet, 6, letterBlock, s);
    // The rule is drawn only over its band so that it keeps hard edges against the transparent white.
    sheet.paint(magnified([](double x, double y) { return rule(x - 32, y); }, s), 6, 32 * s, 3 * s, 48 * s,
                13 * s);
    // Round the studs' corners by leaving them transparent.
    for (int cx : {96, 111})
        for (int cy : {0, 15})
            for (int y = s * cy; y < s * (cy + 1); ++y)
                for (int x = s * cx; x < s * (cx + 1); ++x)
                    sheet.at(x, y) = rgb(255, 255, 255);

    QImage image = sheet.toRgb32();
    // Dissolve pattern k: black where the threshold is below (k + 1) sixteenths of the levels, so block 15
    // is all black. A finer sheet has finer blocks with as many levels as pixels, and the same shares.
    const int side = 8 * s, bits = s == 1 ? 3 : 4, levels = side * side;
    for (int k = 0; k < 16; ++k)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(32 * s + side * k + x, 64 * s + y,
                               bayer(x, y, bits) < levels / 16 * (k + 1) ? qRgb(0, 0, 0) : kWhite);
    return image;
}

QImage composeVictoryPicture(const QImage& tileSheet) {
    static const char* const kBanner[17] = {
        "2222222222222222222222222222222", "0000000000000000000000000000000",
        "0000000000000000000000000000000", "0666660006666600066666006666660",
        "6000006060000060600000606000006", "6000000060000060600000606000006",
        "6000000060000060600000606000006", "6000000060000060600000606000006",
        "6000000060000060600000606000006", "6000000060000060600000606000006",
        "6000066060000060600000606000006", "6000006060000060600000606000006",
        "6000006060000060600000606000006", "0666660006666600066666006666660",
        "0000000000000000000000000000000", "0000000000000000000000000000000",
        "2222222222222222222222222222222"};
    QImage buffer(624, 464, QImage::Format_RGB32);
    buffer.fill(Qt::black);
    auto drawTile = [&](int tile, int x, int y) {
        if (tile == 0) return;
        const int sx = kTile * (tile % 16), sy = kTile * (tile / 16);
        for (int j = 0; j < kTile; ++j)
            for (int i = 0; i < kTile; ++i) {
                const QRgb p = tileSheet.pixel(sx + i, sy + j);
                if (tile == 1 || (p & 0xffffff) != (kWhite & 0xffffff)) buffer.setPixel(x + i, y + j, p);
            }
    };
    for (int r = 0; r < 27; ++r)
        for (int c = 0; c < 37; ++c)
            drawTile(1, 16 + 16 * c, 16 + 16 * r);
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 31; ++c)
            drawTile(kBanner[r][c] - '0', 66 + 16 * c, 96 + 16 * r);
    return buffer.copy(16, 16, 592, 432);
}

} // namespace art
