// The Qt front end's timers.
#include "qtfrontend.h"

#include <QTimer>

namespace vcl::qt {

namespace {

class QtTimer : public native::Timer {
  public:
    explicit QtTimer(native::TimerEvents& events) {
        timer_.setTimerType(Qt::CoarseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [&events] { events.NativeTick(); });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }

  private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<native::Timer> MakeTimer(native::TimerEvents& events) {
    return std::make_unique<QtTimer>(events);
}

} // namespace vcl::qt
