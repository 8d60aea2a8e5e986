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

    bool DecodeBmp(const std::uint8_t* data, std::size_t size, native::DecodedPicture& into) override {
        return qt::DecodeBmp(data, size, into);
    }
    bool ReadResource(const String& name, std::vector<std::uint8_t>& into) override {
        return qt::ReadResource(name, into);
    }
    int ShowBox(TBoxKind kind, const String& caption, const String& text,
                const std::vector<String>& buttons) override {
        return qt::ShowBox(kind, caption, text, buttons);
    }
    bool StartHelpViewer(const String& file, int command, int data) override;
    void EndHelpViewers() override;
    void PublishVersion(const TVersionInfo& info) override;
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

void QtFrontEnd::PublishVersion(const TVersionInfo& info) {
    QCoreApplication::setApplicationVersion(Q(info.ProductVersion));
    auto* app = QCoreApplication::instance();
    app->setProperty("fileVersion", Q(info.FileVersion));
    app->setProperty("comments", Q(info.Comments));
    app->setProperty("locale", Q(info.Locale));
    app->setProperty("codePage", info.CodePage);
}

} // namespace

} // namespace vcl::qt

namespace vcl::native {

FrontEnd& Platform() {
    static qt::QtFrontEnd frontEnd;
    return frontEnd;
}

} // namespace vcl::native
