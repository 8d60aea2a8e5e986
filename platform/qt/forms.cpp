// Windows, the application object and the screen over Qt top-level widgets.
#include "Forms.h"
#include "Platform.h"
#include "Vcl.h"
#include "frontend.h"
#include "qtbridge.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>

namespace vcl {

// ---- Qt widgets behind a form ---------------------------------------------------------------------------

// The client area: shows the form's retained canvas and reports clicks on it.
class FormClient : public QWidget {
public:
    FormClient(TForm* form, QWidget* parent) : QWidget(parent), form_(form) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRect dirty = event->rect();
        const detail::Surface& surface = form_->surface_;
        const QRect drawn = dirty & QRect(0, 0, surface.Width(), surface.Height());
        if (!drawn.isEmpty()) qt::DrawSurface(p, drawn, surface);
        const QRegion rest = QRegion(dirty) - QRegion(drawn);
        for (const QRect& r : rest) p.fillRect(r, qt::ToQColor(form_->color_));
    }
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click) form_->Click();
    }

public:
    qt::PendingRepaint repaint{this};

private:
    TForm* form_;
    bool pressed_ = false;
};

namespace {

// The layer's code of a key, or 0 for a key it has none for.
Word KeyCode(const QKeyEvent& key) {
    const int k = key.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return Word(key.modifiers().testFlag(Qt::KeypadModifier) ? VK_NUMPAD0 + (k - Qt::Key_0) : k);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return Word(k);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

TShiftStates ShiftOf(const QKeyEvent& key) {
    TShiftStates shift;
    if (key.modifiers().testFlag(Qt::ShiftModifier)) shift = shift << ssShift;
    if (key.modifiers().testFlag(Qt::ControlModifier)) shift = shift << ssCtrl;
    if (key.modifiers().testFlag(Qt::AltModifier)) shift = shift << ssAlt;
    return shift;
}

} // namespace

// The top-level window: the menu bar, when the menu has items, above the client area.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) { QCoreApplication::instance()->installEventFilter(this); }
    QMenuBar* bar = nullptr;
    QEventLoop* modalLoop = nullptr;

protected:
    // KeyPreview: the form sees a key pressed anywhere in it before the control with the focus does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !form_->KeyPreview || !form_->OnKeyDown) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this) return false;
        // The application's filters see a key again at each parent it is passed on to; only its first
        // receiver, the focus widget or else the window itself, counts.
        QWidget* focus = QApplication::focusWidget();
        if (widget != (focus && focus->window() == this ? focus : this)) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        Word code = KeyCode(key);
        if (code == 0) return false;
        form_->OnKeyDown(form_, code, ShiftOf(key));
        return code == 0;
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        form_->CloseRequested();
    }
    void showEvent(QShowEvent* event) override {
        if (!event->spontaneous()) form_->Shown();
    }
    void hideEvent(QHideEvent* event) override {
        if (!event->spontaneous() && modalLoop) modalLoop->quit();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!PassToMainMenu(event)) QWidget::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent*) override {
        // Only a sizeable border lets the player change the size; follow it with the client area.
        if (form_->borderStyle_ != bsSizeable) return;
        const int menu = form_->MenuHeight();
        form_->clientWidth_ = width();
        form_->clientHeight_ = std::max(height() - menu, 0);
        form_->client_->setGeometry(0, menu, form_->clientWidth_, form_->clientHeight_);
        if (bar) bar->setGeometry(0, 0, width(), menu);
    }

private:
    // A key that nothing in this window used (its own shortcuts and controls come first) goes to the main
    // window's menu, as long as the main window takes input: no modal window is open.
    bool PassToMainMenu(QKeyEvent* event) {
        TForm* main = Application ? Application->MainForm() : nullptr;
        if (!main || main == form_ || !main->menu_ || !main->window_->isEnabled() ||
            QApplication::activeModalWidget())
            return false;
        const QKeySequence pressed(
            QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
        TMenuItem* item = FindShortCut(main->menu_->Items, pressed);
        if (!item) return false;
        item->Click();
        return true;
    }
    static TMenuItem* FindShortCut(TMenuItem* parent, const QKeySequence& pressed) {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* child = parent->Items(i);
            if (TShortCut(child->ShortCut).key != 0 && child->Action()->isEnabled() &&
                child->Action()->shortcut() == pressed)
                return child;
            if (TMenuItem* found = FindShortCut(child, pressed)) return found;
        }
        return nullptr;
    }

    TForm* form_;
};

// ---- TForm ----------------------------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    // A form is a window to assistive technology, so a screen reader says its name when it comes up.
    qt::ExposeAs<FormWindow, QAccessible::Window>();
    window_ = new FormWindow(this);
    client_ = new FormClient(this, window_);
    AttachWidget(window_);
    visible_ = false;
    qt::ApplyFont(window_, *Font);
    surface_.OnChanged = [this](const TRect& r) { client_->repaint.Add(r); };
    ApplyWindowFlags();
    ApplyGeometry();
}

TForm::~TForm() {
    DestroyComponents();
    if (Application && Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

QWidget* TForm::ClientWidget() const { return client_; }
QWidget* TForm::Window() const { return window_; }

int TForm::MenuHeight() const { return window_->bar ? NonClientMetrics::kMenuBar : 0; }

int TForm::GetLeft() const { return window_->x(); }
void TForm::SetLeft(int v) { window_->move(v, window_->y()); }
int TForm::GetTop() const { return window_->y(); }
void TForm::SetTop(int v) { window_->move(window_->x(), v); }

void TForm::ApplyGeometry() {
    const int menu = MenuHeight();
    const QSize size(clientWidth_, clientHeight_ + menu);
    if (borderStyle_ == bsSizeable) {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(size);
    } else {
        window_->setFixedSize(size);
    }
    client_->setGeometry(0, menu, clientWidth_, clientHeight_);
    if (window_->bar) window_->bar->setGeometry(0, 0, clientWidth_, menu);
    if (surface_.Width() > 0) surface_.Resize(clientWidth_, clientHeight_, color_);
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags f;
    const bool system = borderIcons_.Contains(biSystemMenu);
    switch (borderStyle_) {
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
        if (borderIcons_.Contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_.Contains(biMaximize) && borderStyle_ == bsSizeable) f |= Qt::WindowMaximizeButtonHint;
        break;
    }
    if (window_->windowFlags() == f) return;
    const bool shown = window_->isVisible();
    const QPoint at = window_->pos();
    window_->setWindowFlags(f);
    window_->move(at);
    if (shown) window_->show();
}

namespace {

// Shortcuts work while the window is active, also with every menu closed.
void AddShortcuts(QWidget* window, TMenuItem* item) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (TShortCut(child->ShortCut).key != 0) window->addAction(child->Action());
        AddShortcuts(window, child);
    }
}

} // namespace

void TForm::RebuildMenuBar() {
    if (!menu_ || menu_->Items->Count() == 0) {
        delete window_->bar;
        window_->bar = nullptr;
    } else {
        if (!window_->bar) {
            window_->bar = new QMenuBar(window_);
            window_->bar->setNativeMenuBar(false);
        }
        window_->bar->clear();
        for (int i = 0; i < menu_->Items->Count(); ++i) window_->bar->addAction(menu_->Items->Items(i)->Action());
        AddShortcuts(window_, menu_->Items);
        window_->bar->show();
    }
    ApplyGeometry();
}

bool TForm::GetVisible() const { return window_->isVisible(); }
void TForm::CaptionChanged() { window_->setWindowTitle(qt::Q(caption_)); }
void TForm::ColorChanged() { client_->update(); }
void TForm::FontChanged() { qt::ApplyFont(window_, *Font); }

void TForm::ApplyTabOrder() {
    std::vector<QWidget*> chain;
    for (TControl* c : TabOrdered())
        if (c->Widget() && (c->Widget()->focusPolicy() & Qt::TabFocus)) chain.push_back(c->Widget());
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm::Show() {
    if (window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    PrepareShow();
    window_->show();
}

int TForm::ShowModal() {
    ModalResult = 0;
    window_->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    window_->modalLoop = &loop;
    if (window_->isVisible()) loop.exec();
    window_->modalLoop = nullptr;
    window_->setWindowModality(Qt::NonModal);
    return ModalResult;
}

void TForm::Hide() { window_->hide(); }

void TForm::Release() {
    // Deleted from the event loop, never from inside one of the window's own events; a window that went
    // another way first (the application ending) is not deleted twice.
    QPointer<QWidget> alive = window_;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, alive] {
        if (alive) delete this;
    });
}

void TForm::Update() {
    if (!window_->isVisible()) return;
    // A new window's first paint reaches the screen only once the window system has exposed it.
    QWindow* handle = window_->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (handle && !handle->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    window_->repaint();
}

// ---- TApplication ---------------------------------------------------------------------------------------

void TApplication::Run() {
    if (mainForm_ && !terminated_) mainForm_->Show();
    if (!terminated_) QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

namespace detail {

namespace {

// The running help viewers, one per help file. Each reads further commands from the pipe on its standard
// input and ends when the pipe closes: when the program stops the layer, or when the process ends at all.
std::map<QString, std::unique_ptr<QProcess>>& HelpViewers() {
    static std::map<QString, std::unique_ptr<QProcess>> viewers;
    return viewers;
}

} // namespace

void EndHelpViewers() {
    for (auto& [file, viewer] : HelpViewers()) {
        viewer->closeWriteChannel();
        if (!viewer->waitForFinished(2000)) {
            viewer->kill();
            viewer->waitForFinished();
        }
    }
    HelpViewers().clear();
}

bool StartHelpViewer(const String& file, int command, int data) {
    const QByteArray line = QByteArray::number(command) + ' ' + QByteArray::number(data) + '\n';
    std::unique_ptr<QProcess>& viewer = HelpViewers()[QDir::current().absoluteFilePath(qt::Q(file))];
    // A viewer still open on the file is asked to come to the front; one whose window was closed has ended.
    if (viewer && viewer->state() == QProcess::Running && !viewer->waitForFinished(0))
        return viewer->write(line) == line.size();
    // The viewer is a program of its own beside the game; it is started with plain arguments, no shell.
    viewer = std::make_unique<QProcess>();
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    viewer->setWorkingDirectory(QDir::currentPath());
    viewer->start(QCoreApplication::applicationDirPath() + QStringLiteral("/huecracker-help"),
                  {QStringLiteral("--commands-on-stdin"), qt::Q(file), QString::number(command),
                   QString::number(data)});
    return viewer->waitForStarted();
}

void PublishVersion(const TVersionInfo& info) {
    QCoreApplication::setApplicationVersion(qt::Q(info.ProductVersion));
    auto* app = QCoreApplication::instance();
    app->setProperty("fileVersion", qt::Q(info.FileVersion));
    app->setProperty("comments", qt::Q(info.Comments));
    app->setProperty("locale", qt::Q(info.Locale));
    app->setProperty("codePage", info.CodePage);
}

std::pair<int, int> NativeScreenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? std::pair{s->geometry().width(), s->geometry().height()} : std::pair{0, 0};
}

} // namespace detail

// ---- Start and stop -------------------------------------------------------------------------------------

void StartPlatform() {
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, qt::ToQColor(clBtnFace));
    palette.setColor(QPalette::Button, qt::ToQColor(clBtnFace));
    palette.setColor(QPalette::Base, qt::ToQColor(clWindow));
    palette.setColor(QPalette::WindowText, qt::ToQColor(clWindowText));
    palette.setColor(QPalette::ButtonText, qt::ToQColor(clWindowText));
    palette.setColor(QPalette::Highlight, qt::ToQColor(clNavy));
    QApplication::setPalette(palette);
    // On a screen of more than one device pixel per logical pixel the pictures are drawn at twice the
    // pixels; at 1.25 to 1.75 the window system scales them down smoothly.
    detail::SetPixelScale(qApp->devicePixelRatio() > 1.0 ? 2 : 1);
    if (const QIcon icon = qt::WindowIcon(qApp->devicePixelRatio()); !icon.isNull())
        QApplication::setWindowIcon(icon);
    Application = new TApplication(nullptr);
    Screen = new TScreen;
}

} // namespace vcl
