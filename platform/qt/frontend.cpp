// The Qt front end: the factory of its native objects and its services, over Qt 6 Widgets.
#include "qtfrontend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <map>
#include <memory>

namespace vcl::qt {

namespace {

class QtFrontEnd : public native::FrontEnd {
  public:
    void Start() override;
    std::unique_ptr<native::View> CreateView(native::ViewKind kind, native::ViewEvents& events) override {
        return MakeView(kind, events);
    }
    std::unique_ptr<native::Window> CreateWindow(native::WindowEvents& events) override {
        return MakeWindow(events);
    }
    std::unique_ptr<native::MenuItem> CreateMenuItem(native::MenuEvents& events) override {
        return MakeMenuItem(events);
    }
    std::unique_ptr<native::Timer> CreateTimer(native::TimerEvents& events) override {
        return MakeTimer(events);
    }

    void Run() override { QApplication::exec(); }
    void Quit() override { QCoreApplication::exit(0); }
    void RunLater(std::function<void()> task) override {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
    }

    bool ReadResource(const String& name, std::vector<std::uint8_t>& into) override {
        return qt::ReadResource(name, into);
    }
    bool StartHelpViewer(const String& file, int command, int data) override;
    void EndHelpViewers() override;
    native::GlyphImage BoxIcon(TBoxKind kind) override;
    // The window manager draws captions in the desktop's own face, bold, which is the application's
    // default font here, not the windows'.
    native::Size CaptionExtent(const String& caption) override {
        QFont captionFont = QGuiApplication::font();
        captionFont.setBold(true);
        return {QFontMetrics(captionFont).horizontalAdvance(Q(caption)), QFontMetrics(captionFont).height()};
    }
    native::Size ScreenSize() override {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? native::Size{s->geometry().width(), s->geometry().height()} : native::Size{};
    }
    native::Size TextExtent(const TFont& font, const String& text) override {
        const QFontMetrics fm(ToQFont(font));
        return {fm.horizontalAdvance(Q(text)), fm.height()};
    }

  private:
    // The running help viewers, one per help file. Each reads further commands from the pipe on its
    // standard input and ends when the pipe closes: when the program stops the layer, or when the process
    // ends at all.
    std::map<QString, std::unique_ptr<QProcess>> helpViewers_;
};

void QtFrontEnd::Start() {
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    palette.setColor(QPalette::Button, ToQColor(clBtnFace));
    palette.setColor(QPalette::Base, ToQColor(clWindow));
    palette.setColor(QPalette::WindowText, ToQColor(clWindowText));
    palette.setColor(QPalette::ButtonText, ToQColor(clWindowText));
    palette.setColor(QPalette::Highlight, ToQColor(clNavy));
    QApplication::setPalette(palette);
    // On a screen of more than one device pixel per logical pixel the pictures are drawn at twice the
    // pixels; at 1.25 to 1.75 the window system scales them down smoothly.
    detail::SetPixelScale(qApp->devicePixelRatio() > 1.0 ? 2 : 1);
    if (const QIcon icon = WindowIcon(qApp->devicePixelRatio()); !icon.isNull()) QApplication::setWindowIcon(icon);
}

void QtFrontEnd::EndHelpViewers() {
    for (auto& [file, viewer] : helpViewers_) {
        viewer->closeWriteChannel();
        if (!viewer->waitForFinished(2000)) {
            viewer->kill();
            viewer->waitForFinished();
        }
    }
    helpViewers_.clear();
}

bool QtFrontEnd::StartHelpViewer(const String& file, int command, int data) {
    const QByteArray line = QByteArray::number(command) + ' ' + QByteArray::number(data) + '\n';
    std::unique_ptr<QProcess>& viewer = helpViewers_[QDir::current().absoluteFilePath(Q(file))];
    // A viewer still open on the file is asked to come to the front; one whose window was closed has ended.
    if (viewer && viewer->state() == QProcess::Running && !viewer->waitForFinished(0))
        return viewer->write(line) == line.size();
    // The viewer is a program of its own beside the game; it is started with plain arguments, no shell.
    viewer = std::make_unique<QProcess>();
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    viewer->setWorkingDirectory(QDir::currentPath());
    viewer->start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/huecracker-help"),
        {QStringLiteral("--commands-on-stdin"), Q(file), QString::number(command), QString::number(data)});
    return viewer->waitForStarted();
}

// The style's icon of the kind at the size a message box shows, at the screen's pixel ratio.
native::GlyphImage QtFrontEnd::BoxIcon(TBoxKind kind) {
    QStyle::StandardPixmap which = QStyle::SP_CustomBase;
    switch (kind) {
    case TBoxKind::Information: which = QStyle::SP_MessageBoxInformation; break;
    case TBoxKind::Warning: which = QStyle::SP_MessageBoxWarning; break;
    case TBoxKind::Confirmation: which = QStyle::SP_MessageBoxQuestion; break;
    case TBoxKind::Error: which = QStyle::SP_MessageBoxCritical; break;
    case TBoxKind::Plain: return {};
    }
    QStyle* style = QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const int scale = detail::PixelScale();
    const QImage image = style->standardIcon(which)
                             .pixmap(QSize(side, side), qreal(scale))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32)
                             .scaled(side * scale, side * scale);
    if (image.isNull()) return {};
    native::GlyphImage icon{side * scale, scale, std::vector<std::uint32_t>(std::size_t(side * scale) * std::size_t(side * scale))};
    for (int y = 0; y < icon.side; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy_n(line, icon.side, icon.argb.begin() + std::ptrdiff_t(y) * icon.side);
    }
    return icon;
}

} // namespace

} // namespace vcl::qt

namespace vcl::native {

FrontEnd& Platform() {
    static qt::QtFrontEnd frontEnd;
    return frontEnd;
}

} // namespace vcl::native
