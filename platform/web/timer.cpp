// The browser front end's timers: intervals of the page, each tick calling back into the program.
#include "webfrontend.h"

namespace vcl::web {

namespace {

IdMap<native::TimerEvents>& Timers() {
    static IdMap<native::TimerEvents> timers;
    return timers;
}

int gNextTimer = 1;

class WebTimer : public native::Timer {
  public:
    explicit WebTimer(native::TimerEvents& events) : id_(gNextTimer++) { Timers().Add(id_, &events); }
    ~WebTimer() override {
        Stop();
        Timers().Remove(id_);
    }
    void Start(int intervalMs) override {
        Stop();
        handle_ = StartTimer(id_, intervalMs);
    }
    void Stop() override {
        StopTimer(handle_);
        handle_ = 0;
    }

  private:
    int id_;
    int handle_ = 0;
};

} // namespace

std::unique_ptr<native::Timer> MakeTimer(native::TimerEvents& events) {
    return std::make_unique<WebTimer>(events);
}

} // namespace vcl::web

extern "C" {

// A tick of a timer. It runs also while a handler waits in a modal loop, as the desktop's timers do.
void hc_timer(int id) {
    const vcl::web::NoWaiting scope;
    if (vcl::native::TimerEvents* const events = vcl::web::Timers().Find(id)) events->NativeTick();
}
}
