// Announcements and roles for assistive technology (see access.h).
#include "access.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace vcl::qt {

namespace {

constexpr char kRoleProperty[] = "hcAccessibleRole";
constexpr char kAnnouncerName[] = "hc-announcer";

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void ExposeAs(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, int(role));
}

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
        announcer = new QWidget(window);
        announcer->setObjectName(QString::fromLatin1(kAnnouncerName));
        ExposeAs(announcer, QAccessible::Notification);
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
