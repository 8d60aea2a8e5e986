#include "windowstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vcl::qt {

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

NormalState::NormalState(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

void NormalState::SetBorder(bool maximizable, bool fixedSize) {
    maximizable_ = maximizable;
    fixedSize_ = fixedSize;
}

void NormalState::Fix(QSize size) {
    fixed_ = size;
    if (!yielding_) window_.setFixedSize(size);
}

bool NormalState::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    // The native window, made at the first show, reports the states.
    if (event->type() == QEvent::Show && window_.windowHandle())
        connect(window_.windowHandle(), &QWindow::windowStateChanged, this, &NormalState::StateChanged,
                Qt::UniqueConnection);
    // Back in the normal state, the window takes its own size and constraints again.
    if (event->type() == QEvent::Resize && yielding_ && !(window_.windowHandle()->windowStates() & kLarge)) {
        yielding_ = false;
        window_.setFixedSize(fixed_);
    }
    return false;
}

void NormalState::StateChanged(Qt::WindowState state) {
    if (maximizable_ || restoring_ || !(state & kLarge)) return;
    if (fixedSize_ && !yielding_ && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        yielding_ = true;
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Once the window system's own change is handled: the state asked for, or the one it gave.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWindow* handle = window_.windowHandle();
            if (!handle) return;
            restoring_ = true;
            handle->setWindowStates(handle->windowStates() & ~kLarge);
            restoring_ = false;
        },
        Qt::QueuedConnection);
}

} // namespace vcl::qt
