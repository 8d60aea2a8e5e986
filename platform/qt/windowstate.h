// Keeping a window that offers no maximise button out of the maximised and full-screen states.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace vcl::qt {

// Watches one top-level window (its child): where the window system maximises it or makes it full screen
// anyway, asks for the normal state back at once. A Wayland compositor may do so, and the title bar Qt draws
// there has a maximise button whatever the window's flags say. Wayland requires a maximised window to take
// the size the compositor gives it (keeping its own size is a protocol error, which ends the program), so a
// fixed size yields from the moment the state is asked for until the normal state is back.
class NormalState : public QObject {
  public:
    explicit NormalState(QWidget& window);

    // Whether the window offers a maximise button (then it may be maximised), and whether its size is fixed.
    void SetBorder(bool maximizable, bool fixedSize);
    // The fixed size: the window's size and constraints, taken again once the normal state is back.
    void Fix(QSize size);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void StateChanged(Qt::WindowState state);

    QWidget& window_;
    QSize fixed_;
    bool maximizable_ = false, fixedSize_ = false;
    bool yielding_ = false, restoring_ = false;
};

} // namespace vcl::qt
