// The conformance suite's driver on the Qt front end (offscreen): the input goes in as Qt's window system
// events, and what the platform shows is read from the widgets, Qt's modal stack and its accessibility.
#include "Platform.h"
#include "QtNative.h"
#include "driver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace conformance {

namespace {

using namespace vcl;

QString Q(const String& s) { return QString::fromStdString(s); }
String S(const QString& s) { return s.toStdString(); }

Qt::Key QtKey(Word key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return Qt::Key(key);
    switch (key) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_DELETE: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

// The box the layer shows now: the window of Qt's modal stack that assistive technology knows as an alert.
QWidget* ShownDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    QAccessibleInterface* a = modal ? QAccessible::queryAccessibleInterface(modal) : nullptr;
    return a && a->role() == QAccessible::AlertMessage ? modal : nullptr;
}

std::vector<QPushButton*> Buttons(QWidget* box) {
    const QList<QPushButton*> found = box->findChildren<QPushButton*>();
    return std::vector<QPushButton*>(found.begin(), found.end());
}

QAccessibleInterface* Accessible(const TControl& control) {
    return QAccessible::queryAccessibleInterface(qt::WidgetOf(&control));
}

// A click as the window system reports it: to the top-level window under the point, which Qt's modal rule
// may refuse.
void ClickAt(QWidget* widget, QPoint at) {
    if (at.isNull()) at = widget->rect().center();
    QWindow* window = widget->window()->windowHandle();
    if (!window) return;
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
}

class QtDriver : public Driver {
  public:
    void Settle() override {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        // A button pressed by its access key is shown down a moment before it is clicked.
        const auto pressing = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
                    if (b->isDown()) return true;
            return false;
        };
        if (pressing()) (void)QTest::qWaitFor([&] { return !pressing(); }, 2000);
        // A box or menu just shown is active once the window system says so.
        QWidget* front = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                           : QApplication::activeModalWidget();
        if (front && !front->isActiveWindow()) (void)QTest::qWaitForWindowActive(front, 2000);
    }
    // As the window system reports keys: to the window with the focus, Qt's shortcuts tried first.
    void PressKey(Word key, TShiftStates shift) override {
        Qt::KeyboardModifiers modifiers;
        if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
        if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
        if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
        Qt::Key code = QtKey(key);
        // The window system sends Shift+Tab as Backtab.
        if (code == Qt::Key_Tab && shift.Contains(ssShift)) code = Qt::Key_Backtab;
        // The offscreen platform gives the focus back to no window as a menu closes; a desktop's window
        // system gives it to the active window.
        QWindow* window = QGuiApplication::focusWindow();
        if (!window && QApplication::activeWindow()) window = QApplication::activeWindow()->windowHandle();
        if (!window) return;
        // Letters, digits and the space carry their text, as typed; with Ctrl held they carry none.
        const bool typed = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE;
        const QString text = typed && !modifiers.testFlag(Qt::ControlModifier)
                                 ? QString(key == VK_SPACE ? QChar(' ') : QChar(key).toLower())
                                 : QString();
        QTest::sendKeyEvent(QTest::Click, window, code, text, modifiers);
    }
    void ClickControl(const TControl& control) override { ClickAt(qt::WidgetOf(&control), {}); }
    void ClickWindow(const TForm& form, int x, int y) override { ClickAt(qt::ClientOf(&form), QPoint(x, y)); }
    void ClickBoxButton(int index) override {
        if (QWidget* box = ShownDialog()) {
            ClickAt(Buttons(box).at(std::size_t(index)), {});
        }
    }
    bool HasFocus(const TControl& control) override {
        return QApplication::focusWidget() && QApplication::focusWidget() == qt::WidgetOf(&control);
    }
    bool IsActive(const TForm& form) override { return QApplication::activeWindow() == qt::WindowOf(&form); }
    bool TakesInput(const TForm& form) override {
        QWidget* window = qt::WindowOf(&form);
        QWidget* modal = QApplication::activeModalWidget();
        return window->isVisible() && window->isEnabled() && (!modal || modal == window);
    }
    std::optional<ShownBox> Box() override {
        QWidget* box = ShownDialog();
        if (!box) return std::nullopt;
        ShownBox shown;
        shown.caption = S(box->windowTitle());
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty()) shown.text += (shown.text.empty() ? "" : "\n") + S(label->text());
        int i = 0;
        for (QPushButton* button : Buttons(box)) {
            const QPoint at = button->mapTo(box, QPoint(0, 0));
            shown.buttons.push_back(
                {S(button->text()), TRect{at.x(), at.y(), at.x() + button->width(), at.y() + button->height()}});
            if (button->hasFocus()) shown.focused = i;
            ++i;
        }
        return shown;
    }
    // The widget as Qt paints it, at the screen's pixel ratio.
    std::optional<std::uint32_t> PixelAt(const TControl& control, int x, int y) override {
        QWidget* widget = qt::WidgetOf(&control);
        if (!widget) return std::nullopt;
        const QImage shown = widget->grab().toImage();
        if (!shown.valid(x, y)) return std::nullopt;
        return shown.pixel(x, y) & 0xFFFFFFu;
    }
    String AccessibleName(const TControl& control) override {
        QAccessibleInterface* a = Accessible(control);
        return a ? S(a->text(QAccessible::Name)) : String();
    }
    String AccessibleDescription(const TControl& control) override {
        QAccessibleInterface* a = Accessible(control);
        return a ? S(a->text(QAccessible::Description)) : String();
    }
    // The window's notification child carries the words last announced (Qt before 6.8 has no
    // announcement event).
    String LastAnnouncement(const TForm& form) override {
        QWidget* announcer = qt::WindowOf(&form)->findChild<QWidget*>(QStringLiteral("hc-announcer"));
        if (!announcer) return {};
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
        return a ? S(a->text(QAccessible::Name)) : String();
    }
};

} // namespace

Driver& TheDriver() {
    static QtDriver driver;
    return driver;
}

} // namespace conformance
