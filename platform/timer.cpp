// What a timer does on every front end: its handler and its settings; the front end drives the ticks.
#include "Components.h"

namespace vcl {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), native_(native::Platform().CreateTimer(*this)) {
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::Fire() {
    if (OnTimer) OnTimer(this);
}

void TTimer::SetInterval(int v) {
    interval_ = v;
    Restart();
}

void TTimer::SetEnabled(bool v) {
    enabled_ = v;
    Restart();
}

void TTimer::Restart() {
    native_->Stop();
    if (enabled_ && interval_ > 0) native_->Start(interval_);
}

} // namespace vcl
