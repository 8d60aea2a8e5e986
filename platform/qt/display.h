// Starting Qt where there may be no graphical display.
#pragma once

#include <QApplication>

#include <memory>

namespace hc::qt {

// Makes the application object. When Qt can reach no window system (no DISPLAY, a dead or malformed one, a
// platform that cannot start, or the platform plugin of the window system asked for is not installed), prints
// one line naming what is missing and how to run the program, and exits with status 1 instead of Qt's abort.
// What Qt says while it starts is passed on once it has started.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, const char* program);

} // namespace hc::qt
