// Benchmark of the victory window: the time of one tick of each effect, and the hidden window's idle CPU.
// Each tick is timed for its own drawing and together with the repaint of what it changed, on a shown window.
//
//   victory-bench [--dir RUNTIME_DIR] [--runs N] [--save PNG_DIR] [--idle SECONDS]
#include "Platform.h"
#include "Seams.h"
#include "Win.h"
#include "QtNative.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    QString dir = QStringLiteral(HC_RUNTIME_DIR);
    int runs = 20;
    QString save;
    int idleSeconds = 0;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--dir")
            o.dir = QString::fromLocal8Bit(argv[i + 1]);
        else if (flag == "--runs")
            o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--save")
            o.save = QString::fromLocal8Bit(argv[i + 1]);
        else if (flag == "--idle")
            o.idleSeconds = std::max(1, std::atoi(argv[i + 1]));
    }
    return o;
}

struct Summary {
    double median = 0, p99 = 0, worst = 0;
};

// The 99th percentile tells a slow tick from a tick that the machine interrupted.
Summary Summarise(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

void PrintRow(const char* name, int ticks, const Summary& d, const Summary& p) {
    std::printf("%-9s %5d | %6.3f %6.3f %6.3f | %6.3f %6.3f %6.3f\n", name, ticks, d.median, d.p99, d.worst,
                p.median, p.p99, p.worst);
}

double Milliseconds(qint64 ns) {
    return double(ns) / 1e6;
}

// Lets the window system expose the window and runs every pending repaint.
void Settle() {
    QWindow* handle = vcl::qt::WindowOf(Form2)->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (handle && !handle->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void SaveClient(const QString& file) {
    const vcl::raster::PixelView v = Form2->Canvas->View();
    const QImage image(reinterpret_cast<const uchar*>(v.bits), v.width, v.height, v.stride * 4,
                       QImage::Format_RGB32);
    if (!image.save(file)) std::fprintf(stderr, "could not write %s\n", qPrintable(file));
}

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    QApplication app(argc, argv);
    vcl::StartPlatform();
    vcl::seams::MessageRecorder boxes;
    if (!QDir::setCurrent(options.dir)) std::fprintf(stderr, "no directory %s\n", qPrintable(options.dir));
    vcl::Application->CreateForm(Form2);
    for (const auto& box : boxes.Records())
        std::printf("start-up reported: %s\n", box.text.c_str());

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    if (options.idleSeconds > 0) {
        // The hidden window as the game leaves it: the timer ticking on an idle effect machine.
        Form2->Timer1->Fire();
        const double before = ProcessCpuSeconds();
        QTimer::singleShot(options.idleSeconds * 1000, &app, &QCoreApplication::quit);
        QApplication::exec();
        const double used = ProcessCpuSeconds() - before;
        std::printf("idle, window hidden, %d s: %.3f %% of one core\n", options.idleSeconds,
                    100.0 * used / options.idleSeconds);
        vcl::StopPlatform();
        return 0;
    }

    // The bench drives the ticks itself.
    Form2->Timer1->Enabled = false;
    Form2->Show();
    Settle();
    std::printf("%d runs of each effect, times of one tick in ms\n", options.runs);

    const char* names[] = {"ring", "sweep", "dissolve", "slide"};
    std::printf("%-9s %5s | %-20s | %-20s\n", "", "", "drawing", "drawing and repaint");
    std::printf("%-9s %5s | %6s %6s %6s | %6s %6s %6s\n", "effect", "ticks", "median", "p99", "worst",
                "median", "p99", "worst");
    std::vector<double> clearDraw, clearTotal;
    for (int effect = 1; effect <= 4; ++effect) {
        std::vector<double> draw, total;
        int ticks = 0;
        for (int run = 0; run < options.runs; ++run) {
            Win::EffectState = vcl::Byte(effect);
            ticks = 0;
            bool clearing = true;
            while (Win::EffectState != 0) {
                QElapsedTimer t;
                t.start();
                Form2->Timer1->Fire();
                const qint64 drawn = t.nsecsElapsed();
                QCoreApplication::processEvents();
                const qint64 painted = t.nsecsElapsed();
                (clearing ? clearDraw : draw).push_back(Milliseconds(drawn));
                (clearing ? clearTotal : total).push_back(Milliseconds(painted));
                if (!clearing) ++ticks;
                clearing = false;
            }
        }
        PrintRow(names[effect - 1], ticks, Summarise(draw), Summarise(total));
        if (!options.save.isEmpty())
            SaveClient(QDir(options.save).filePath(QStringLiteral("victory-%1.png").arg(names[effect - 1])));
    }
    PrintRow("clearing", 1, Summarise(clearDraw), Summarise(clearTotal));

    vcl::StopPlatform();
    return 0;
}
