// The layer's real entry with a main sequence that shows a centred window twice and a message box twice on
// the X display it is given, and prints where each stood: the client area's and the frame's rectangles on
// the screen. A window manager (openbox in the test) adds the frames. Exits 1 unless the window stood at
// the same place both times, its frame's corner where the form's centring put it, and each box's frame
// centred on the screen.
#include "Dialogs.h"
#include "Forms.h"
#include "Menus.h"
#include "QtNative.h"
#include "Vcl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// Runs events until done() holds, for at most five seconds; whether it came to hold.
template <class Done> bool WaitFor(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Shown, and framed by the window manager: the frame it added is known to Qt.
bool Framed(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && handle->isExposed() && w->frameGeometry() != w->geometry();
}

bool Gone(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return !handle || !handle->isExposed();
}

int gFailures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++gFailures;
    }
}

std::pair<QRect, QRect> Print(const char* what, const QWidget* w) {
    const QRect c = w->geometry(), f = w->frameGeometry();
    std::printf("%s client %d %d %d %d frame %d %d %d %d\n", what, c.x(), c.y(), c.width(), c.height(), f.x(),
                f.y(), f.width(), f.height());
    std::fflush(stdout);
    return {c, f};
}

// Within a pixel of the screen's centre, as halving an odd size leaves it.
bool Centred(const QRect& frame, QSize screen) {
    return std::abs(2 * frame.x() + frame.width() - screen.width()) <= 1 &&
           std::abs(2 * frame.y() + frame.height() - screen.height()) <= 1;
}

// Prints the active modal box once the window manager has framed it and it stands centred (or five seconds
// have passed), then closes it.
void ReportBox(const char* what, QSize screen, std::vector<std::pair<QRect, QRect>>& seen) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [=, &seen] {
        QWidget* box = QApplication::activeModalWidget();
        const bool settled = box && Framed(box) && Centred(box->frameGeometry(), screen);
        if (!settled && clock->elapsed() < 5000) return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        Check(box != nullptr, what);
        if (!box) return;
        seen.push_back(Print(what, box));
        box->close();
    });
    poll->start(10);
}

} // namespace

void ProgramMain() {
    const QSize screen(Screen->Width, Screen->Height);
    std::printf("screen %d %d\n", screen.width(), screen.height());
    TForm* form = new TForm(nullptr);
    form->Caption = "GOOD!";
    form->BorderStyle = bsDialog;
    form->ClientWidth = 300;
    form->ClientHeight = 200;
    form->Position = poScreenCenter;
    auto* menu = new TMainMenu(form);
    form->Menu = menu;
    // Drawn in while hidden, as the victory window's timer does.
    form->Canvas->Brush->Color = clBlack;
    form->Canvas->FillRect(Rect(0, 0, 300, 200));
    std::vector<std::pair<QRect, QRect>> windows, boxes;
    for (const char* show : {"window1", "window2"}) {
        form->Show();
        QWidget* window = vcl::qt::WindowOf(form);
        WaitFor([&] { return Framed(window) && window->frameGeometry().topLeft() == QPoint(form->Left, form->Top); });
        windows.push_back(Print(show, window));
        Check(windows.back().second.topLeft() == QPoint(form->Left, form->Top), "the frame's corner at Left, Top");
        Check(windows.back().first != windows.back().second, "a frame around the window (is openbox running?)");
        form->Hide();
        Check(WaitFor([&] { return Gone(window); }), "the window hidden");
    }
    Check(windows[0] == windows[1], "the window shown again where it stood the first time");
    // Over the window, as the game's boxes stand over its main window.
    form->Show();
    Check(WaitFor([&] { return Framed(vcl::qt::WindowOf(form)); }), "the window shown again");
    for (const char* show : {"box1", "box2"}) {
        ReportBox(show, screen, boxes);
        ShowMessage("チップを４つ選択して下さい。");
    }
    Check(boxes.size() == 2, "both boxes seen");
    for (const auto& [client, frame] : boxes) Check(Centred(frame, screen), "the box's frame centred");
    delete form;
    std::exit(gFailures ? 1 : 0);
}
