// The pictures built into the program, as Qt resources.
#include "qtfrontend.h"

#include <QFile>


namespace vcl::qt {

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    QFile file(QString::fromStdString(name));
    if (!name.starts_with(":/") || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    into.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace vcl::qt
