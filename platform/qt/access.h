// Announcements to assistive technology.
#pragma once

#include <QString>

class QWidget;

namespace vcl::qt {

// Tells assistive technology the words as a notification of the window of `near`. Qt 6.8 and later send
// an announcement event. Before that a reader hears nothing of a change of a description unless it is on
// the object with the focus, so each window has a hidden 1 x 1 child of the notification role that draws
// nothing: it takes the words as its name and is hidden and shown again, which a reader speaks.
void Announce(QWidget* near, const QString& text);

// The window's notification child, once something was announced in it; for tests.
QWidget* Announcer(QWidget* window);

} // namespace vcl::qt
