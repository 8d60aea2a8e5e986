// Timers over QTimer.
#include "Components.h"

#include <QTimer>

namespace vcl {

class TimerDriver {
public:
    QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), driver_(std::make_unique<TimerDriver>()) {
    driver_->timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&driver_->timer, &QTimer::timeout, [this] { Fire(); });
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::Restart() {
    driver_->timer.stop();
    if (enabled_ && interval_ > 0) driver_->timer.start(interval_);
}

} // namespace vcl
