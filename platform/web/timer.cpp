// The browser front end's timers: intervals of the page, each tick calling back into the program.
#include "webfrontend.h"

#include <unordered_map>

namespace vcl::web {

namespace {

std::unordered_map<int, native::TimerEvents*>& Timers() {
    static std::unordered_map<int, native::TimerEvents*> timers;
    return timers;
}

int gNextTimer = 1;

class WebTimer : public native::Timer {
  public:
    explicit WebTimer(native::TimerEvents& events) : id_(gNextTimer++) { Timers()[id_] = &events; }
    ~WebTimer() override {
        Stop();
        Timers().erase(id_);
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
    if (const auto it = vcl::web::Timers().find(id); it != vcl::web::Timers().end()) it->second->NativeTick();
}
}
