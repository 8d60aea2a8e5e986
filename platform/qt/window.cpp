// The Qt front end's windows: a top-level widget with the menu bar above a client area that shows the
// form's surface.
#include "placement.h"
#include "qtfrontend.h"
#include "windowstate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace vcl::qt {

namespace {

// The client area: shows the form's retained surface and reports clicks on it.
class FormClient : public SurfaceWidget {
  public:
    FormClient(native::WindowEvents& events, QWidget* parent)
        : SurfaceWidget([&events] { events.NativeClick(); }, parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    TColor color = clBtnFace;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRect dirty = event->rect();
        QRect drawn;
        if (surface) {
            drawn = dirty & QRect(0, 0, surface->Width(), surface->Height());
            if (!drawn.isEmpty()) DrawSurface(p, drawn, *surface);
        }
        const QRegion rest = QRegion(dirty) - QRegion(drawn);
        for (const QRect& r : rest)
            p.fillRect(r, ToQColor(color));
    }
};

// The top-level window.
class FormWindow : public QWidget {
  public:
    explicit FormWindow(native::WindowEvents& events) : events_(events) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    QMenuBar* bar = nullptr;
    QEventLoop* modalLoop = nullptr;
    bool sizeable = true;
    int menuHeight = 0;
    FormClient* client = nullptr;
    NormalState* normal = new NormalState(*this);

  protected:
    // Every key pressed in the window reaches the form once, before the control with the focus sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!press && key.isAutoRepeat()) return false;
        // The application's filters see a key again at each parent it is passed on to: only its first
        // receiver counts, the focus widget or the window itself (which a key may be sent to directly). A
        // key the focus widget left unused comes to the window as the same event, which the form has heard.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() != this) focus = nullptr;
        if (widget != this && widget != focus) return false;
        if (widget == this && event == passedOn_) {
            passedOn_ = nullptr;
            return false;
        }
        passedOn_ = nullptr;
        const Word code = KeyCode(key);
        if (code == 0) return false;
        const bool used = press ? events_.NativeKeyDown(code, ShiftOf(key), QtView::Of(focus))
                                : events_.NativeKeyUp(code, ShiftOf(key), QtView::Of(focus));
        if (!used && widget != this) passedOn_ = event;
        return used;
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        events_.NativeCloseRequested();
    }
    void hideEvent(QHideEvent* event) override {
        if (!event->spontaneous() && modalLoop) modalLoop->quit();
    }
    // The window system's moves (the player's drag, the window manager's placement) tell the form where it
    // is; the form's own moves it knows already, and their events may come while the frame is unknown.
    void moveEvent(QMoveEvent* event) override {
        if (event->spontaneous()) events_.NativeMoved(x(), y());
    }
    void resizeEvent(QResizeEvent*) override {
        // Only a sizeable border lets the player change the size; the client area follows it.
        if (!sizeable) return;
        client->setGeometry(0, menuHeight, width(), std::max(height() - menuHeight, 0));
        if (bar) bar->setGeometry(0, 0, width(), menuHeight);
        events_.NativeResized(width(), std::max(height() - menuHeight, 0));
    }

  private:
    native::WindowEvents& events_;
    // The key event the form left to the focus widget, which may pass it on to the window.
    const QEvent* passedOn_ = nullptr;
};

// The client area as the parent of the window's controls.
class ClientView : public QtView {
  public:
    explicit ClientView(FormClient* client) : QtView(client, nullptr) {}
};

class QtWindow : public native::Window {
  public:
    explicit QtWindow(native::WindowEvents& events)
        : window_(new FormWindow(events)), client_(new FormClient(events, window_)), clientView_(client_) {
        // A form is a window to assistive technology, so a screen reader says its name when it comes up.
        static const bool installed = (QAccessible::installFactory([](const QString&, QObject* object) {
            auto* window = dynamic_cast<FormWindow*>(object);
            if (!window) return static_cast<QAccessibleInterface*>(nullptr);
            const bool alert = window->property(kAlertProperty).toBool();
            return static_cast<QAccessibleInterface*>(
                new QAccessibleWidget(window, alert ? QAccessible::AlertMessage : QAccessible::Window));
        }), true);
        (void)installed;
        window_->client = client_;
    }
    ~QtWindow() override { delete window_.data(); }

    FormWindow* Widget() const { return window_; }
    FormClient* ClientWidget() const { return client_; }

    native::View& Client() override { return clientView_; }
    void SetCaption(const String& caption) override { window_->setWindowTitle(Q(caption)); }
    void SetAccessibleText(const String& name, const String& description) override {
        window_->setAccessibleName(Q(name));
        window_->setAccessibleDescription(Q(description));
    }
    void SetMessageBox(bool box) override { window_->setProperty(kAlertProperty, box); }
    void SetBorder(TFormBorderStyle style, TBorderIcons icons) override;
    void SetGeometry(int left, int top, int clientWidth, int clientHeight, int menuHeight) override;
    void SetColor(TColor color) override {
        client_->color = color;
        client_->update();
    }
    void SetFont(const TFont& font) override { ApplyFont(window_, font); }
    void SetMenuBar(const std::vector<native::MenuItem*>& items) override;
    void ShowSurface(const detail::Surface& surface) override { client_->surface = &surface; }
    void SurfaceChanged(const TRect& area) override { client_->repaint.Add(area); }
    void SetModal(bool modal) override {
        modal_ = modal;
        window_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    }
    void Show() override {
        if (window_->property(kAlertProperty).toBool())
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                window_->move(CentredFrame(*window_, window_->size(), screen->geometry()));
        // A dialog stays above the window it belongs to: a modal one above the window it keeps waiting.
        if (modal_ || dialog_) SetOwner(*window_, modal_);
        window_->show();
        // A window hidden while active and shown again may still be the window system's focus window, which
        // then reports no activation, and Qt's widgets would stay without an active window and a focus.
        if (QGuiApplication::focusWindow() == window_->windowHandle() && QApplication::activeWindow() != window_)
            QApplication::setActiveWindow(window_);
    }
    void Hide() override { window_->hide(); }
    void Raise() override {
        window_->raise();
        // Where the window system lets only the compositor stack windows (Wayland), the request to
        // activate it is what brings it to the front (xdg-activation, where the compositor offers it).
        window_->activateWindow();
    }
    void WaitUntilHidden() override {
        QEventLoop loop;
        window_->modalLoop = &loop;
        if (window_->isVisible()) loop.exec();
        window_->modalLoop = nullptr;
    }
    void PaintNow() override;

  private:
    QPointer<FormWindow> window_;
    FormClient* client_;
    ClientView clientView_;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool modal_ = false, dialog_ = false;
};

void QtWindow::SetBorder(TFormBorderStyle style, TBorderIcons icons) {
    Qt::WindowFlags f;
    const bool system = icons.Contains(biSystemMenu);
    switch (style) {
    case bsNone:
        f = Qt::Window | Qt::FramelessWindowHint;
        break;
    case bsDialog:
        f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (system) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case bsSingle:
    case bsSizeable:
        f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (system) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.Contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
        if (icons.Contains(biMaximize) && style == bsSizeable) f |= Qt::WindowMaximizeButtonHint;
        break;
    }
    window_->sizeable = style == bsSizeable;
    window_->normal->SetBorder(style == bsSizeable && icons.Contains(biMaximize), style != bsSizeable);
    dialog_ = style == bsDialog;
    if (window_->windowFlags() == f) return;
    const bool shown = window_->isVisible();
    const QPoint at = window_->pos();
    window_->setWindowFlags(f);
    window_->move(at);
    if (shown) window_->show();
}

void QtWindow::SetGeometry(int left, int top, int clientWidth, int clientHeight, int menuHeight) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    window_->menuHeight = menuHeight;
    if (window_->pos() != QPoint(left, top)) window_->move(left, top);
    const QSize size(clientWidth, clientHeight + menuHeight);
    if (window_->sizeable) {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(size);
    } else {
        window_->normal->Fix(size);
    }
    client_->setGeometry(0, menuHeight, clientWidth, clientHeight);
    if (window_->bar) window_->bar->setGeometry(0, 0, clientWidth, menuHeight);
}

void QtWindow::SetMenuBar(const std::vector<native::MenuItem*>& items) {
    if (items.empty()) {
        delete window_->bar;
        window_->bar = nullptr;
        return;
    }
    if (!window_->bar) {
        window_->bar = new QMenuBar(window_);
        window_->bar->setNativeMenuBar(false);
    }
    window_->bar->clear();
    for (native::MenuItem* item : items) {
        window_->bar->addAction(ActionOf(*item));
    }
    window_->bar->setGeometry(0, 0, clientWidth_, window_->menuHeight);
    window_->bar->show();
}

void QtWindow::PaintNow() {
    if (!window_->isVisible()) return;
    // A new window's first paint reaches the screen only once the window system has exposed it.
    QWindow* handle = window_->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (handle && !handle->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    window_->repaint();
}

} // namespace

std::unique_ptr<native::Window> MakeWindow(native::WindowEvents& events) {
    return std::make_unique<QtWindow>(events);
}

QWidget* WindowOf(const TForm* form) {
    return form ? static_cast<QtWindow*>(form->NativeWindow())->Widget() : nullptr;
}

QWidget* ClientOf(const TForm* form) {
    return form ? static_cast<QtWindow*>(form->NativeWindow())->ClientWidget() : nullptr;
}

QWidget* WidgetOf(const TControl* control) {
    if (auto* form = dynamic_cast<const TForm*>(control)) return WindowOf(form);
    return control && control->NativeView() ? static_cast<QtView*>(control->NativeView())->Widget() : nullptr;
}

// ---- Keys -----------------------------------------------------------------------------------------------

Word KeyCode(const QKeyEvent& key) {
    const int k = key.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return Word(key.modifiers().testFlag(Qt::KeypadModifier) ? VK_NUMPAD0 + (k - Qt::Key_0) : k);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return Word(k);
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

TShiftStates ShiftOf(const QKeyEvent& key) {
    TShiftStates shift;
    if (key.modifiers().testFlag(Qt::ShiftModifier)) shift = shift << ssShift;
    if (key.modifiers().testFlag(Qt::ControlModifier)) shift = shift << ssCtrl;
    if (key.modifiers().testFlag(Qt::AltModifier)) shift = shift << ssAlt;
    return shift;
}

} // namespace vcl::qt
