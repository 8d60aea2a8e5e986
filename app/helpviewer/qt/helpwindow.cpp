// The help viewer's window: a text browser confined to the help file's own topics.
#include "helpwindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <unistd.h>

namespace hc::help {

namespace {

// The help file is outside input, so the browser reads nothing but the file itself: an image or
// style sheet it names is not loaded (one naming /dev/zero would never finish). The answer must not
// be a null variant, or the document reads the file itself.
class TopicBrowser final : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return QByteArray(); }
};

bool inFirstBlock(const QTextDocument* doc, const QString& anchor) {
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().anchorNames().contains(anchor)) return true;
    }
    return false;
}

QFont helpFont() {
    QFont font;
    // The game's own font first; on Linux the IPA or VL fonts stand in for it.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent), pages_(new QStackedWidget(this)), browser_(new TopicBrowser(this)),
      messagePage_(new QWidget(this)), messageText_(new QLabel(messagePage_)) {
    setWindowTitle(QStringLiteral("HueCracker ヘルプ"));
    setFont(helpFont());
    resize(640, 480);
    const QString iconResource = QStringLiteral(":/icon/huecracker-32.png");
    setWindowIcon(QFile::exists(iconResource) ? QIcon(iconResource)
                                              : QIcon::fromTheme(QStringLiteral("huecracker")));

    // Links may only move between the topics of the one file.
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(12);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
            browser_->scrollToAnchor(url.fragment());
    });

    auto* icon = new QLabel(messagePage_);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    // The name in the message comes from the command line; it must not be read as markup.
    messageText_->setTextFormat(Qt::PlainText);
    messageText_->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"), messagePage_);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(icon);
    messageRow->addWidget(messageText_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(close);
    auto* messageLayout = new QVBoxLayout(messagePage_);
    messageLayout->setContentsMargins(24, 24, 24, 24);
    messageLayout->addLayout(messageRow);
    messageLayout->addStretch();
    messageLayout->addLayout(buttonRow);

    pages_->addWidget(browser_);
    pages_->addWidget(messagePage_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

LoadStatus HelpWindow::open(const QString& name, const QStringList& folders) {
    const auto path = locateHelpFile(name, folders);
    const HelpText help = path ? loadHelpFile(*path) : HelpText{LoadStatus::NotFound, {}};
    const auto shown = help.status == LoadStatus::Ok ? showableText(help.text) : std::nullopt;
    const LoadStatus status = help.status == LoadStatus::Ok && !shown ? LoadStatus::NotText : help.status;
    if (status != LoadStatus::Ok) {
        showMessage(statusMessage(status, name));
        return status;
    }
    if (shown->html)
        browser_->setHtml(shown->text);
    else
        browser_->setPlainText(shown->text);
    messageText_->clear();
    pages_->setCurrentWidget(browser_);
    showContents();
    return LoadStatus::Ok;
}

void HelpWindow::showContents() {
    // A contents topic that heads the file is shown from the very top, margin and all; a file
    // without the anchor opens at the top as well.
    const QString anchor = QString::fromLatin1(kContentsAnchor);
    browser_->verticalScrollBar()->setValue(0);
    if (!inFirstBlock(browser_->document(), anchor)) browser_->scrollToAnchor(anchor);
}

void HelpWindow::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    showContents();
}

namespace {

// "COMMAND DATA" as the game writes it: two decimal numbers, the second perhaps negative.
bool isCommand(const QByteArray& line) {
    const qsizetype space = line.indexOf(' ');
    if (space <= 0) return false;
    const auto digits = [](QByteArrayView v) {
        return !v.isEmpty() && v.size() <= 11 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    QByteArrayView data = QByteArrayView(line).sliced(space + 1);
    if (data.startsWith('-')) data = data.sliced(1);
    return digits(QByteArrayView(line).first(space)) && digits(data);
}

} // namespace

CommandPipe::CommandPipe(int fd, std::function<void()> command, std::function<void()> closed, int pauseMs)
    : fd_(fd), command_(std::move(command)), closed_(std::move(closed)),
      notifier_(new QSocketNotifier(fd, QSocketNotifier::Read)), rest_(new QTimer) {
    rest_->setSingleShot(true);
    rest_->setInterval(pauseMs);
    QObject::connect(rest_, &QTimer::timeout, [this] { notifier_->setEnabled(true); });
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { readAvailable(); });
}

CommandPipe::~CommandPipe() {
    delete rest_;
    delete notifier_;
}

void CommandPipe::readAvailable() {
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    ++reads_;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        notifier_->setEnabled(false);
        if (closed_) closed_();
        return;
    }
    // A command is a whole line; only lines that are commands count.
    bool command = false;
    for (const char c : std::string_view(buffer, std::size_t(n))) {
        if (c == '\n') {
            command = command || (!overlong_ && isCommand(line_));
            line_.clear();
            overlong_ = false;
        } else if (overlong_ || line_.size() >= kMaxCommandLine) {
            overlong_ = true;
            line_.clear();
        } else {
            line_.append(c);
        }
    }
    if (command && command_) command_();
    // A full buffer is an input that comes faster than any game writes: the next read waits.
    if (n == ssize_t(sizeof buffer)) {
        notifier_->setEnabled(false);
        rest_->start();
    }
}

QString HelpWindow::message() const {
    return messageText_->text();
}

void HelpWindow::showMessage(const QString& text) {
    browser_->clear();
    messageText_->setText(text);
    pages_->setCurrentWidget(messagePage_);
    // A line of text needs no room for reading.
    resize(440, 160);
}

} // namespace hc::help
