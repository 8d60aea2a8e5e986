// Conversions between the layer's types and Qt's.
#include "qtbridge.h"

#include <QFontDatabase>
#include <QHash>
#include <QImageReader>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace vcl::qt {

namespace {

// The Japanese proportional face and the faces that stand in for it on Linux.
const QStringList kJapaneseFaces = {"MS PGothic", "IPAPGothic", "VL PGothic", "Noto Sans CJK JP"};

bool DrawsJapanese(const QString& family) {
    // The installed faces do not change while the program runs; each name is looked up once.
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.cend()) return *it;
    return known[family] =
               QFontDatabase::families(QFontDatabase::Japanese).contains(family, Qt::CaseInsensitive);
}

// The Japanese proportional face: the first of them that is installed, resolved once. A family that is not
// installed costs a fontconfig fallback search for each script of every new font, and the first text
// measurements load the fallback faces again; naming only the face that is there costs neither.
const QStringList& JapaneseFaces() {
    static const QStringList faces = [] {
        // Looked up in the installed list: hasFamily() asks fontconfig for an alias of a missing face.
        const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& face : kJapaneseFaces)
            if (installed.contains(face, Qt::CaseInsensitive)) return QStringList{face};
        return kJapaneseFaces;
    }();
    return faces;
}

} // namespace

QStringList FontFamilies(const String& name, TFontCharset charset) {
    const QString n = Q(name);
    if (n == QStringLiteral("ＭＳ Ｐゴシック") || n == QStringLiteral("MS PGothic"))
        return DrawsJapanese(n) ? QStringList{n} : JapaneseFaces();
    // The character set outranks the face name, as in the system's font mapper: a Shift-JIS request for a
    // face without Japanese glyphs ("Arial") gets the Japanese proportional face, not a Latin face with a
    // monospace fallback for the full-width letters.
    // The Japanese face draws the Latin letters too, so the named face would never be used.
    if (charset == SHIFTJIS_CHARSET && !DrawsJapanese(n)) return JapaneseFaces();
    if (n == QStringLiteral("Arial")) return {n, "Liberation Sans", "DejaVu Sans"};
    return {n, "IPAPGothic", "DejaVu Sans"};
}

QFont ToQFont(const TFont& font) {
    QFont f;
    f.setFamilies(FontFamilies(font.Name, font.Charset));
    f.setStyleStrategy(QFont::PreferAntialias);
    const int h = font.Height;
    if (h < 0) {
        f.setPixelSize(-h);
    } else if (h > 0) {
        // A positive height is the whole character cell; scale the em size so the cell comes out at h.
        f.setPixelSize(h);
        const int cell = QFontMetrics(f).height();
        if (cell > 0) f.setPixelSize(std::max(1, int(std::lround(double(h) * h / cell))));
    }
    const TFontStyles style = font.Style;
    f.setBold(style.Contains(fsBold));
    f.setItalic(style.Contains(fsItalic));
    f.setUnderline(style.Contains(fsUnderline));
    f.setStrikeOut(style.Contains(fsStrikeOut));
    return f;
}

void ApplyFont(QWidget* widget, const TFont& font) {
    widget->setFont(ToQFont(font));
    QPalette p = widget->palette();
    const QColor c = ToQColor(font.Color);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Active, role, c), p.setColor(QPalette::Inactive, role, c);
    widget->setPalette(p);
}

void ApplyBackground(QWidget* widget, TColor colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QImage SurfaceImage(const detail::Surface& surface) {
    const int s = surface.Scale();
    QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width() * s, surface.Height() * s,
                 surface.Width() * s * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(s);
    return image;
}

void DrawSurface(QPainter& painter, const QRect& area, const detail::Surface& surface) {
    const int s = surface.Scale();
    // A surface of one colour but for a band along its sides (a panel's face) is a fill and the band's parts,
    // each copied pixel for pixel; its other pixels are never made. On a screen whose ratio is not the
    // surface's, the whole is scaled as one picture instead.
    if (!surface.HoldsPixels() && painter.device()->devicePixelRatioF() == s) {
        painter.fillRect(area, ToQColor(surface.UniformColour()));
        for (const detail::Surface::BandPart& part : surface.Band()) {
            const QRect at(part.area.Left, part.area.Top, part.area.Width(), part.area.Height()), r = at & area;
            if (r.isEmpty()) continue;
            QImage image(reinterpret_cast<const uchar*>(part.pixels.bits), part.pixels.width, part.pixels.height,
                         part.pixels.stride * 4, QImage::Format_RGB32);
            image.setDevicePixelRatio(s);
            painter.drawImage(QRectF(r), image,
                              QRectF((r.x() - at.x()) * s, (r.y() - at.y()) * s, r.width() * s, r.height() * s));
        }
        return;
    }
    if (s == 1) {
        painter.drawImage(area.topLeft(), SurfaceImage(surface), area);
        return;
    }
    // Smooth scaling reads the pixels around each one, so a little more than the area is drawn, clipped to
    // it: a part repainted alone then matches its surroundings.
    const QRect drawn = area.adjusted(-2, -2, 2, 2) & QRect(0, 0, surface.Width(), surface.Height());
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(drawn), SurfaceImage(surface),
                      QRectF(drawn.x() * s, drawn.y() * s, drawn.width() * s, drawn.height() * s));
    painter.restore();
}

QPixmap ToPixmap(const native::GlyphImage& glyph) {
    QImage image(reinterpret_cast<const uchar*>(glyph.argb.data()), glyph.side, glyph.side, glyph.side * 4,
                 QImage::Format_ARGB32);
    // The pixmap takes a copy; the glyph's pixels need not outlive it.
    QPixmap pixmap = QPixmap::fromImage(image.copy());
    pixmap.setDevicePixelRatio(glyph.scale);
    return pixmap;
}

QIcon WindowIcon(qreal devicePixelRatio) {
    // Read as PNGs, with no probing of every image plugin, and only at the sizes a window needs: each size
    // an icon holds is converted and sent with every window. At 1x the window manager draws the 32 px
    // picture; at twice the density it also scales from the 256 px one, which is kept for it there.
    QIcon icon;
    for (const int side : {32, 256}) {
        if (side > 32 && devicePixelRatio <= 1) break;
        QImageReader reader(QStringLiteral(":/icon/huecracker-%1.png").arg(side), "png");
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void PendingRepaint::Add(const TRect& r) {
    const QRect q(r.Left, r.Top, r.Width(), r.Height());
    if (!rects_.empty()) {
        // Blocks drawn one after another along a row or down a column join into one rectangle.
        QRect& last = rects_.back();
        const bool alongRow = last.top() == q.top() && last.height() == q.height() &&
                              (last.right() + 1 == q.left() || q.right() + 1 == last.left());
        const bool alongColumn = last.left() == q.left() && last.width() == q.width() &&
                                 (last.bottom() + 1 == q.top() || q.bottom() + 1 == last.top());
        if (alongRow || alongColumn || last.contains(q)) {
            last |= q;
            return;
        }
    }
    rects_.push_back(q);
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(widget_, [this] { Flush(); }, Qt::QueuedConnection);
}

void PendingRepaint::Flush() {
    scheduled_ = false;
    // Many scattered rectangles make a costly region; past this many their bounding rectangle is repainted.
    constexpr std::size_t kMostRects = 64;
    if (rects_.size() <= kMostRects) {
        for (const QRect& r : rects_) widget_->update(r);
    } else {
        QRect bounds;
        for (const QRect& r : rects_) bounds |= r;
        widget_->update(bounds);
    }
    rects_.clear();
}

} // namespace vcl::qt
