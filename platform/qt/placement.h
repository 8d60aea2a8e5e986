// Where a window whose frame the window manager draws stands centred on the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vcl::qt {

// The frame the window manager puts around a top-level window: the window's own once it has been shown,
// else that of another window of the program already shown (the manager frames them alike), else none.
QMargins KnownFrameMargins(const QWidget& window);

// The frame's top-left corner (what QWidget::move takes for a top-level window) that centres the frame
// of a window whose client area has the given size on the screen rectangle.
QPoint CentredFrame(const QWidget& window, QSize client, const QRect& screen);

} // namespace vcl::qt
