// Start-up benchmark: runs the game under an X server and timestamps, as the events arrive, the mapping
// of its first window (the splash) and of its main window, then reads its memory two seconds later.
// Usage: startup-bench GAME [RUNS [SETTLE_MS]]   (run inside the game's picture folder, with DISPLAY set)
// SETTLE_MS (2000 unless told) is the wait before the memory is read; a smoke test needs none.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string WindowName(Display* dpy, Window w) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(dpy, w, &name) && name) result = name;
    if (name) XFree(name);
    return result;
}

// A field of /proc/PID/status in kB.
long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Run {
    double splash = -1, main = -1;
    long rss = -1, anon = -1;
};

Run RunOnce(Display* dpy, const char* game, int settleMs) {
    Run run;
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(game, game, static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(10);
    while (run.main < 0 && Clock::now() < deadline) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type != MapNotify) continue;
            const double at = Ms(Clock::now() - start);
            if (run.splash < 0) run.splash = at;
            if (WindowName(dpy, e.xmap.window) == "HueCracker") run.main = at;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    run.rss = StatusKb(pid, "VmRSS:");
    run.anon = StatusKb(pid, "RssAnon:");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME [RUNS [SETTLE_MS]]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    const int settleMs = argc > 3 ? std::atoi(argv[3]) : 2000;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    std::vector<double> splash, main, rss, anon;
    bool allShown = true;
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(dpy, argv[1], settleMs);
        std::printf("run %2d: splash %7.1f ms  main %7.1f ms  VmRSS %6.1f MiB  RssAnon %5.1f MiB\n", i + 1, r.splash,
                    r.main, r.rss / 1024.0, r.anon / 1024.0);
        allShown = allShown && r.splash >= 0 && r.main >= 0;
        splash.push_back(r.splash);
        main.push_back(r.main);
        rss.push_back(r.rss / 1024.0);
        anon.push_back(r.anon / 1024.0);
    }
    std::printf("median over %d runs: splash mapped %.1f ms, main window mapped %.1f ms, VmRSS %.1f MiB, "
                "RssAnon %.1f MiB\n",
                runs, Median(splash), Median(main), Median(rss), Median(anon));
    XCloseDisplay(dpy);
    // A run whose windows never appeared is a failed start, which makes this usable as a smoke test.
    return allShown ? 0 : 1;
}
