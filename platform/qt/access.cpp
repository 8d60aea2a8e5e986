// Announcements to assistive technology (see access.h).
#include "access.h"
#include "qtbridge.h"

#include <QWidget>

namespace vcl::qt {

namespace {

constexpr char kAnnouncerName[] = "hc-announcer";

// The notification child of a window; a class of its own so that it alone takes the notification role.
class NotificationWidget final : public QWidget {
  public:
    using QWidget::QWidget;
};

} // namespace

QWidget* Announcer(QWidget* window) {
    return window ? window->findChild<QWidget*>(QString::fromLatin1(kAnnouncerName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void Announce(QWidget* near, const QString& text) {
    if (!near) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(near, text);
    QAccessible::updateAccessibility(&event);
#else
    QWidget* window = near->window();
    QWidget* announcer = Announcer(window);
    if (!announcer) {
        ExposeAs<NotificationWidget, QAccessible::Notification>();
        announcer = new NotificationWidget(window);
        announcer->setObjectName(QString::fromLatin1(kAnnouncerName));
        // It draws nothing, takes no click and no focus: the window looks and works as without it.
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setGeometry(0, 0, 1, 1);
        announcer->hide();
    }
    announcer->setAccessibleName(text);
    announcer->hide();
    announcer->show();
#endif
}

} // namespace vcl::qt
