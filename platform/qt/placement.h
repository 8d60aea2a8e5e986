// Where a window whose frame the window manager draws stands centred on the screen, and which window it is
// kept above.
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

// Makes a dialog about to be shown a transient of the window it belongs to, so that the window system keeps
// it above that window: a modal one above the window it makes wait (the modal window already waiting, else
// the active window), any other above the main window. Nothing on X11, where Qt makes every dialog a
// transient of the whole program, which keeps it above all the program's windows already.
void SetOwner(QWidget& dialog, bool modal);

} // namespace vcl::qt
