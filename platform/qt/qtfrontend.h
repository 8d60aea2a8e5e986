// The Qt front end's adapters of the layer's native interface, for its own sources only.
#pragma once

#include "Forms.h"
#include "QtNative.h"
#include "native.h"
#include "qtbridge.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace vcl::qt {

// Set on a window that is an alert (a message box), which assistive technology reads out whole as it shows.
inline constexpr char kAlertProperty[] = "hcAlert";

// A widget that shows a surface and reports clicks: the left button pressed and released on it.
class SurfaceWidget : public QWidget {
  public:
    explicit SurfaceWidget(std::function<void()> clicked, QWidget* parent = nullptr)
        : QWidget(parent), clicked_(std::move(clicked)) {}
    const detail::Surface* surface = nullptr;
    PendingRepaint repaint{this};

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void()> clicked_;
    bool pressed_ = false;
};

// A view over one widget, which it owns unless a parent widget deleted it first.
class QtView : public native::View {
  public:
    QtView(QWidget* widget, native::ViewEvents* events);
    ~QtView() override;

    QWidget* Widget() const { return widget_; }
    // The widget children are placed on.
    virtual QWidget* ClientWidget() const { return widget_; }

    void SetParent(View* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const String&) override {}
    void SetFont(const TFont& font) override;
    void SetAccessibleText(const String& name, const String& description) override;
    void Announce(const String& words) override;
    void SetFocus() override;
    // The view a widget belongs to, or nullptr.
    static QtView* Of(QWidget* widget);

  protected:
    native::ViewEvents* events_;

  private:
    QPointer<QWidget> widget_;
    bool visible_ = true;
    bool ownFont_ = false;
};

std::unique_ptr<native::View> MakeView(native::ViewKind kind, native::ViewEvents& events);
std::unique_ptr<native::Window> MakeWindow(native::WindowEvents& events);
std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events);
std::unique_ptr<native::Timer> MakeTimer(native::TimerEvents& events);

// The action behind a menu item.
QAction* ActionOf(native::MenuItem& item);

// The layer's code of a key, or 0 for a key it has none for; and the modifiers held.
Word KeyCode(const class QKeyEvent& key);
TShiftStates ShiftOf(const class QKeyEvent& key);

// The services of the front end.
bool ReadResource(const String& name, std::vector<std::uint8_t>& into);
// The style's icon of a message box of the kind, on no background; none for the plain box.
native::GlyphImage BoxIcon(TBoxKind kind);

} // namespace vcl::qt
