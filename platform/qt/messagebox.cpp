// The message box: icon, text and a centred row of buttons in a modal dialog, centred on the screen.
// QMessageBox is not used: it draws in Qt's default font and wraps any text wider than 500 pixels, where
// the program's platform uses its Japanese message font and lets a box grow to most of the screen first.
#include "Forms.h"
#include "placement.h"
#include "qtfrontend.h"
#include "windowstate.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace vcl::qt {

namespace {

// The box's own class, exposed to assistive technology as an alert.
class AlertBox final : public QDialog {
  public:
    using QDialog::QDialog;
};

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

QStyle::StandardPixmap IconFor(TBoxKind kind) {
    switch (kind) {
    case TBoxKind::Information: return QStyle::SP_MessageBoxInformation;
    case TBoxKind::Warning: return QStyle::SP_MessageBoxWarning;
    case TBoxKind::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case TBoxKind::Error: return QStyle::SP_MessageBoxCritical;
    case TBoxKind::Plain: break;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

int ShowBox(TBoxKind kind, const String& caption, const String& text,
                  const std::vector<String>& buttons) {
    // An alert, so that a screen reader speaks its text as it opens, not only its title and button.
    qt::ExposeAs<AlertBox, QAccessible::AlertMessage>();
    AlertBox box(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(Q(caption));
    // The Japanese message font, the windows' own face at 12 pixels.
    const TFont messageFont;
    box.setFont(ToQFont(messageFont));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);

    auto* grid = new QGridLayout(&box);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setHorizontalSpacing(kMargin);
    grid->setVerticalSpacing(kMargin);
    int textColumn = 0;
    int iconWidth = 0;
    if (const QStyle::StandardPixmap icon = IconFor(kind); icon != QStyle::SP_CustomBase) {
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto* iconLabel = new QLabel(&box);
        iconLabel->setPixmap(box.style()->standardIcon(icon, nullptr, &box).pixmap(side, side));
        grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
        textColumn = 1;
        iconWidth = side + kMargin;
    }

    // The text stands on one line until it would pass most of the screen's width; only then it wraps.
    auto* label = new QLabel(Q(text), &box);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    const int mostText = screen.width() * 3 / 4 - iconWidth - 2 * kMargin;
    if (label->sizeHint().width() > mostText) {
        label->setWordWrap(true);
        label->setFixedWidth(mostText);
    }
    grid->addWidget(label, 0, textColumn, Qt::AlignVCenter | Qt::AlignLeft);
    grid->setColumnStretch(textColumn, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    std::vector<QPushButton*> made;
    for (const String& b : buttons) {
        auto* button = new QPushButton(Q(b), &box);
        button->setMinimumSize(kButtonWidth, kButtonHeight);
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &made, button] {
            box.done(int(std::find(made.begin(), made.end(), button) - made.begin()));
        });
        made.push_back(button);
        row->addWidget(button);
    }
    row->addStretch();
    grid->addLayout(row, 1, 0, 1, textColumn + 1);
    // The first button is the default one; Escape and the close box answer with it as well.
    made.front()->setDefault(true);
    made.front()->setFocus();

    // At least as wide as the caption needs, with room for the title bar's icon and buttons, so that the
    // window manager does not elide it. It draws the caption in the desktop's own face, bold, which is the
    // application's default font here, not the box's.
    QFont captionFont = QGuiApplication::font();
    captionFont.setBold(true);
    // The room is a caption height each for the icon and three buttons, and three for the padding around
    // the caption and the frame.
    const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(Q(caption)) +
                             7 * NonClientMetrics::kCaption;
    const QSize natural = box.sizeHint();
    // Never maximised: a Wayland compositor may be asked to by the title bar Qt draws there.
    auto* normal = new qt::NormalState(box);
    normal->SetBorder(false, true);
    normal->Fix(QSize(std::max(natural.width(), captionWidth), natural.height()));
    // The frame centred, as the window manager draws it around the box.
    box.move(qt::CentredFrame(box, box.size(), screen));
    qt::SetOwner(box, true);
    const int chosen = box.exec();
    return chosen > 0 && std::size_t(chosen) < made.size() ? chosen : 0;
}

} // namespace vcl::qt
