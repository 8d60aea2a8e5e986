// The real game on a Wayland compositor (Weston's headless backend in the test), with a start-up hook that
// asks of its windows what a compositor or its title bar may ask: the main window, the About box, a message
// box and "GOOD!", which have a fixed size, to be maximised (the main window also full screen); and checks
// the parents that keep the About box, the message box and "GOOD!" above the main window. A fixed-size window
// that kept its size in the maximised state would be a protocol error, and the compositor would end the
// connection (the program then exits with Qt's status, not 0). Prints what it saw; exits 1 on a failed check.
#include "Forms.h"
#include "QtNative.h"
#include "Vcl.h"
#include "Win.h"
#include "main.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace vcl;

namespace {

int gFailures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++gFailures;
}

// Handles events until the condition holds, at most 10 s.
bool WaitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

// Asks the window for a large state and waits until the compositor has given it (the window took the
// compositor's size) and the window has its normal state and own size back, then paints it again.
void AskLarge(QWidget* window, Qt::WindowState state, const char* what) {
    const QSize own = window->size();
    QWindow* handle = window->windowHandle();
    bool given = false;
    const auto watch =
        QObject::connect(handle, &QWindow::widthChanged, [&] { given |= window->size() != own; });
    handle->setWindowStates(state);
    const bool back =
        WaitFor([&] { return given && !(handle->windowStates() & kLarge) && window->size() == own; });
    QObject::disconnect(watch);
    std::printf("%s: %d x %d, states %d\n", what, window->width(), window->height(),
                int(handle->windowStates()));
    Check(back, what);
    // A commit in the normal state, answered by the compositor before the next step's configure.
    window->repaint();
}

QWindow* ParentOf(QWidget* w) {
    return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

// Runs once the modal window or box is up, checks it, then closes it.
void WhenModal(const char* what, const std::function<void(QWidget*)>& check) {
    QTimer::singleShot(0, [what, check] {
        QWidget* modal = nullptr;
        if (!WaitFor([&] {
                return (modal = QApplication::activeModalWidget()) && modal->windowHandle() &&
                       modal->windowHandle()->isExposed();
            })) {
            Check(false, what);
            return;
        }
        check(modal);
        modal->close();
    });
}

void Script() {
    QWidget* board = qt::WindowOf(Form1);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    const QSize own = board->size();
    AskLarge(board, Qt::WindowMaximized, "the main window asked to maximise keeps its size");
    AskLarge(board, Qt::WindowFullScreen, "the main window asked for full screen keeps its size");
    Check(board->size() == own, "the main window's size");

    WhenModal("the About box", [board](QWidget* about) {
        Check(ParentOf(about) == board->windowHandle(), "the About box stays above the main window");
        AskLarge(about, Qt::WindowMaximized, "the About box asked to maximise keeps its size");
    });
    qt::ActionOf(Form1->V1)->trigger();

    WhenModal("the message box", [board](QWidget* box) {
        Check(ParentOf(box) == board->windowHandle(), "the message box stays above the main window");
        AskLarge(box, Qt::WindowMaximized, "the message box asked to maximise keeps its size");
    });
    // Decide with no chip placed: the box that asks for four chips.
    Form1->BitBtn1->Click();

    Form2->Show();
    QWidget* victory = qt::WindowOf(Form2);
    Check(WaitFor([victory] { return victory->windowHandle() && victory->windowHandle()->isExposed(); }),
          "GOOD! is shown");
    Check(ParentOf(victory) == board->windowHandle(), "GOOD! stays above the main window");
    AskLarge(victory, Qt::WindowMaximized, "GOOD! asked to maximise keeps its size");
    Check(ParentOf(qt::WindowOf(Form1)) == nullptr, "the main window has no parent");
    std::exit(gFailures ? 1 : 0);
}

// Starts the script from the event loop once the main window is up (every window made, the loop running).
class Starter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && Form2 && Form1 &&
            qt::WindowOf(Form1)->windowHandle() == watched && static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, Script);
        }
        return false;
    }
};

const bool kRegistered = RegisterStartup([] { qApp->installEventFilter(new Starter); });

} // namespace
