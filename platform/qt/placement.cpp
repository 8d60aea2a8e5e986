// Centring a window's frame on the screen. Qt learns a frame's size from the window manager only once the
// window has been shown, so a window shown for the first time counts the frame of one shown before it;
// a window's position names its frame's corner, so the frame then stands centred at every show.
#include "placement.h"
#include "QtNative.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace vcl::qt {

namespace {

// The window's frame as the window system last reported it; none before its first show, or without a frame.
std::optional<QMargins> FrameOf(const QWidget& w) {
    const QWindow* handle = w.windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    if (m.isNull()) return std::nullopt;
    return m;
}

} // namespace

QMargins KnownFrameMargins(const QWidget& window) {
    if (const auto own = FrameOf(window)) return *own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window)
            if (const auto theirs = FrameOf(*other)) return *theirs;
    return {};
}

QPoint CentredFrame(const QWidget& window, QSize client, const QRect& screen) {
    const QMargins m = KnownFrameMargins(window);
    const QSize frame = client.grownBy(m);
    return {screen.x() + (screen.width() - frame.width()) / 2, screen.y() + (screen.height() - frame.height()) / 2};
}

void SetOwner(QWidget& dialog, bool modal) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return;
    const auto usable = [&dialog](QWidget* w) { return w && w != &dialog && w->isVisible() ? w : nullptr; };
    QWidget* owner = nullptr;
    if (modal) {
        owner = usable(QApplication::activeModalWidget());
        if (!owner) owner = usable(QApplication::activeWindow());
    }
    if (!owner) owner = usable(WindowOf(Application ? Application->MainForm() : nullptr));
    // The native window exists from here on; the window system learns the parent when the window is shown.
    dialog.winId();
    if (QWindow* handle = dialog.windowHandle())
        handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

} // namespace vcl::qt
