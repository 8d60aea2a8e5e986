// What a timer does on every front end: its handler and its settings; the front end drives the ticks.
#include "Components.h"

namespace vcl {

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

} // namespace vcl
