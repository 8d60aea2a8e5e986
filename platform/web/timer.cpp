// Timers as intervals of the page; each tick calls back into the program.
#include "Components.h"

#include <emscripten.h>

namespace vcl {

namespace {

// clang-format off
EM_JS(int, js_start_timer, (void* timer, int interval), { return Module.desk.startTimer(timer, interval); });
EM_JS(void, js_stop_timer, (int handle), { Module.desk.stopTimer(handle); });
// clang-format on

} // namespace

class TimerDriver {
public:
    int handle = 0;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), driver_(std::make_unique<TimerDriver>()) { Restart(); }

TTimer::~TTimer() { js_stop_timer(driver_->handle); }

void TTimer::Restart() {
    js_stop_timer(driver_->handle);
    driver_->handle = enabled_ && interval_ > 0 ? js_start_timer(this, interval_) : 0;
}

} // namespace vcl

extern "C" {

// A tick of a timer. It runs also while a handler waits in a modal loop, as the desktop's timers do.
EMSCRIPTEN_KEEPALIVE void hc_timer(vcl::TTimer* timer) { timer->Fire(); }
}
