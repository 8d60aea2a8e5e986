// The message box over QMessageBox, centred on the screen.
#include "frontend.h"
#include "qtbridge.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vcl::detail {

int ShowNativeBox(testing::BoxKind kind, const String& caption, const String& text,
                  const std::vector<String>& buttons) {
    QMessageBox box;
    box.setWindowTitle(qt::Q(caption));
    box.setText(qt::Q(text));
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case testing::BoxKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case testing::BoxKind::Information: box.setIcon(QMessageBox::Information); break;
    case testing::BoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case testing::BoxKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case testing::BoxKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    std::vector<QPushButton*> made;
    for (const String& b : buttons) made.push_back(box.addButton(qt::Q(b), QMessageBox::AcceptRole));
    box.setDefaultButton(made.front());
    box.setEscapeButton(made.front());
    box.adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->geometry();
        box.move(area.x() + (area.width() - box.width()) / 2, area.y() + (area.height() - box.height()) / 2);
    }
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return int(i);
    return 0;
}

} // namespace vcl::detail
