// The Windows front end's timers: SetTimer on the front end's hidden window, whose ticks every message loop
// dispatches, the modal ones included.
#include "winfrontend.h"

namespace vcl::win32 {

void AddTimer(UINT_PTR id, native::TimerEvents* events);

namespace {

UINT_PTR gNextTimer = 1;

class Win32Timer : public native::Timer {
  public:
    explicit Win32Timer(native::TimerEvents& events) : id_(gNextTimer++) { AddTimer(id_, &events); }
    ~Win32Timer() override {
        Stop();
        AddTimer(id_, nullptr);
    }
    void Start(int intervalMs) override { SetTimer(Parking(), id_, UINT(intervalMs), nullptr); }
    void Stop() override { KillTimer(Parking(), id_); }

  private:
    UINT_PTR id_;
};

} // namespace

std::unique_ptr<native::Timer> MakeTimer(native::TimerEvents& events) {
    return std::make_unique<Win32Timer>(events);
}

} // namespace vcl::win32
