// Conversions between the layer's types and Qt's, for the layer's own sources only.
#pragma once

#include "Graphics.h"
#include "native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;
class QWidget;

namespace vcl::qt {

inline QString Q(const String& s) { return QString::fromStdString(s); }
inline QColor ToQColor(TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); }

// The font families asked for, the named one first; Japanese and Latin stand-ins follow. A Shift-JIS
// request for a face that has no Japanese glyphs puts the Japanese proportional face first.
QStringList FontFamilies(const String& name, TFontCharset charset);
QFont ToQFont(const TFont& font);
// Applies font and text colour to a widget.
void ApplyFont(QWidget* widget, const TFont& font);
void ApplyBackground(QWidget* widget, TColor colour);

// A view of the surface's pixels as an image, without copying; valid while the surface is unchanged in size.
// Its device pixel ratio is the surface's scale, so its size in logical pixels is the surface's size.
QImage SurfaceImage(const detail::Surface& surface);
// Paints the logical rectangle `area` of the surface at the same place of the painter's device. A surface
// finer than the device (scale 2 on a screen scaled by 1.5) is scaled down smoothly.
void DrawSurface(QPainter& painter, const QRect& area, const detail::Surface& surface);

// A glyph image as a pixmap of its logical size.
QPixmap ToPixmap(const native::GlyphImage& image);

// The program's window icon at the sizes a window needs at the screen's pixel ratio, or none when the
// picture is not built in.
QIcon WindowIcon(qreal devicePixelRatio);

// Widgets of class W appear to assistive technology in the given role, read by their accessible name and
// description; the first call installs the factory.
template <class W, QAccessible::Role role>
void ExposeAs() {
    static const bool installed = (QAccessible::installFactory([](const QString&, QObject* object) {
        auto* widget = dynamic_cast<W*>(object);
        return widget ? static_cast<QAccessibleInterface*>(new QAccessibleWidget(widget, role)) : nullptr;
    }), true);
    (void)installed;
}

// Gathers the rectangles a surface reports as changed and asks the widget to repaint them once per turn of
// the event loop: a tick that copies hundreds of small blocks then costs one repaint request, not hundreds.
class PendingRepaint {
public:
    explicit PendingRepaint(QWidget* widget) : widget_(widget) {}
    void Add(const TRect& r);

private:
    void Flush();
    QWidget* widget_;
    std::vector<QRect> rects_;
    bool scheduled_ = false;
};

} // namespace vcl::qt
