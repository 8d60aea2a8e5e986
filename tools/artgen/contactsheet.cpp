// A page showing every picture enlarged, the chips on a history board and the victory picture, for review.
#include "pictures.h"

#include <QFont>
#include <QPainter>

namespace art {
namespace {

const QRgb kKey = qRgb(255, 255, 255);
const QColor kButtonFace(212, 208, 200);

QImage enlarged(const QImage& image, int factor) {
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Copies a 32 x 32 cell of the chip sheet the way the game does: pure white stays transparent.
void drawCell(QImage& target, const QImage& sheet, int index, int x, int y) {
    const int sx = 32 * (index % 8), sy = 32 * (index / 8);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            const QRgb p = sheet.pixel(sx + i, sy + j);
            if ((p & 0xffffff) != (kKey & 0xffffff)) target.setPixel(x + i, y + j, p);
        }
}

// Five rows of a game in progress on the white history, with the covered code above.
QImage historyMock(const QImage& sheet) {
    QImage board(320, 32 + 10 + 350, QImage::Format_RGB32);
    board.fill(Qt::white);
    for (int slot = 0; slot < 4; ++slot)
        drawCell(board, sheet, 9, 96 + 32 * slot, 0);
    const int guesses[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {1, 0, 5, 4},
                               {5, 4, 1, 6}, {5, 6, 1, 4}, {3, 2, 7, 0}};
    const int verdicts[6][2] = {{0, 1}, {1, 2}, {1, 1}, {2, 2}, {4, 0}, {0, 0}};
    const int top = 42;
    for (int r = 0; r < 10; ++r) {
        drawCell(board, sheet, 20 + r, 0, top + 35 * r);
        if (r >= 6) continue;
        for (int s = 0; s < 4; ++s)
            drawCell(board, sheet, guesses[r][s] + 1, 32 + 32 * s, top + 35 * r);
        int x = 192;
        for (int k = 0; k < verdicts[r][0]; ++k, x += 32)
            drawCell(board, sheet, 8, x, top + 35 * r);
        for (int k = 0; k < verdicts[r][1]; ++k, x += 32)
            drawCell(board, sheet, 7, x, top + 35 * r);
    }
    return board;
}

// A glyph as a button shows it: its transparent colour (bottom-left pixel) replaced by the button face.
QImage onButtonFace(const QImage& glyph) {
    QImage shown = glyph.convertToFormat(QImage::Format_RGB32);
    const QRgb key = glyph.pixel(0, 15);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == key) shown.setPixel(x, y, kButtonFace.rgb());
    return shown;
}

QImage checkered(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(236, 236, 236) : qRgb(200, 200, 200));
    return image;
}

} // namespace

QImage makeContactSheet(const QImage& chipSheet, const QImage& tileSheet,
                        const std::vector<NamedImage>& glyphs, const QImage& splash, const QImage& icon16,
                        const std::vector<QImage>& icons) {
    QImage page(1560, 1840, QImage::Format_RGB32);
    page.fill(QColor(246, 244, 240));
    QPainter p(&page);
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    p.setFont(font);
    auto caption = [&](int x, int y, const QString& text) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(x, y, text);
    };
    auto framed = [&](int x, int y, const QImage& image) {
        p.setPen(QColor(160, 160, 160));
        p.drawRect(x - 1, y - 1, image.width() + 1, image.height() + 1);
        p.drawImage(x, y, image);
    };

    // Left column.
    int x = 30, y = 40;
    caption(x, y - 10, "runtime/IMAGE.BMP  (x3, cell grid added)");
    QImage sheet3 = enlarged(chipSheet, 3);
    {
        QPainter g(&sheet3);
        g.setPen(QColor(225, 225, 235));
        for (int i = 1; i < 8; ++i) {
            g.drawLine(96 * i, 0, 96 * i, 767);
            g.drawLine(0, 96 * i, 767, 96 * i);
        }
    }
    framed(x, y, sheet3);
    y += 768 + 50;
    caption(x, y - 10, "runtime/Image2.bmp  (x4)");
    framed(x, y, enlarged(tileSheet, 4));
    y += 288 + 50;
    caption(x, y - 10, "glyphs/*.bmp  (x4, on the button face)");
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int gx = x + int(i % 4) * 190, gy = y + int(i / 4) * 100;
        framed(gx, gy, enlarged(onButtonFace(glyphs[i].image), 4));
        caption(gx, gy + 64 + 20, glyphs[i].name);
    }

    // Right column.
    x = 850;
    y = 40;
    caption(x, y - 10, "Chips on the board  (x2)");
    framed(x, y, enlarged(historyMock(chipSheet), 2));
    y += 784 + 50;
    caption(x, y - 10, "Victory picture, composed from Image2.bmp");
    framed(x, y, composeVictoryPicture(tileSheet));
    y += 432 + 50;
    caption(x, y - 10, "splash.bmp  (x2)");
    framed(x, y, enlarged(splash, 2));
    caption(x + 300, y - 10, "icon: huecracker.ico (x4)");
    QImage back = checkered(128, 128);
    {
        QPainter b(&back);
        b.drawImage(0, 0, enlarged(icon16, 4));
    }
    framed(x + 300, y, back);
    auto onCheckers = [&](const QImage& icon) {
        QImage tile = checkered(icon.width(), icon.height());
        QPainter b(&tile);
        b.drawImage(0, 0, icon);
        return tile;
    };
    caption(x + 300, y + 170, "huecracker-256.png, theme/huecracker-256.png");
    framed(x + 300, y + 180, onCheckers(icons.back()));

    // The theme's smaller sizes at their own size, under the glyphs.
    x = 30;
    y = 1650;
    caption(x, y - 10, "icon/theme/huecracker-*.png  (16, 22, 24, 32, 48, 64, 128)");
    for (const QImage& icon : icons) {
        if (icon.width() > 128) continue;
        framed(x, y + 128 - icon.height(), onCheckers(icon));
        x += icon.width() + 16;
    }
    return page;
}

} // namespace art
