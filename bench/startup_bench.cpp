// Start-up benchmark: runs the game under an X server and timestamps, as the events arrive, the mapping
// of its first window (the splash) and of its main window ("HueCracker"), reads the CPU time it used until
// then, and its memory a while later. With --instructions it runs the program once under callgrind instead
// and prints the instructions executed until the main window is mapped.
// Usage: startup-bench [--instructions] PROGRAM [RUNS [SETTLE_MS]]   (inside the game's picture folder, with
// DISPLAY set). SETTLE_MS (2000 unless told) is the wait before the memory is read; a smoke test needs none.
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

// The CPU time the process has used, in ms: the first field of /proc/PID/schedstat, in nanoseconds.
double CpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = -1;
    in >> ns;
    return ns < 0 ? -1 : ns / 1e6;
}

struct Run {
    double splash = -1, main = -1, cpu = -1;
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
            if (WindowName(dpy, e.xmap.window) == "HueCracker") {
                run.main = at;
                run.cpu = CpuMs(pid);
            }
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

// Runs the program once under callgrind, dumps its counts once the main window is mapped and returns the
// instructions executed until then, or -1.
double InstructionsToMainWindow(Display* dpy, const char* program) {
    char folder[] = "/tmp/startup-bench-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    const std::string out = std::string(folder) + "/callgrind.out";
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string outArg = "--callgrind-out-file=" + out;
        execlp("valgrind", "valgrind", "--tool=callgrind", "-q", outArg.c_str(), program,
               static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    while (!mapped && Clock::now() < deadline) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && WindowName(dpy, e.xmap.window) == "HueCracker") mapped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
    double instructions = -1;
    if (mapped) {
        const std::string dump = "callgrind_control --dump=main " + std::to_string(pid) + " >/dev/null 2>&1";
        if (std::system(dump.c_str()) == 0) {
            // The dump's "summary:" line holds the instructions executed so far.
            std::ifstream in(out + ".1");
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
                    instructions = std::atof(line.c_str() + line.find(':') + 1);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // STARTUP_BENCH_KEEP names a file to keep the dump in, for callgrind_annotate.
    if (const char* keep = std::getenv("STARTUP_BENCH_KEEP"))
        std::system(("cp " + out + ".1 '" + keep + "'").c_str());
    std::system(("rm -rf " + std::string(folder)).c_str());
    return instructions;
}

} // namespace

int main(int argc, char** argv) {
    const bool instructions = argc > 1 && std::strcmp(argv[1], "--instructions") == 0;
    if (instructions) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--instructions] PROGRAM [RUNS [SETTLE_MS]]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    const int settleMs = argc > 3 ? std::atoi(argv[3]) : 2000;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    if (instructions) {
        const double n = InstructionsToMainWindow(dpy, argv[1]);
        XCloseDisplay(dpy);
        if (n < 0) {
            std::fprintf(stderr, "callgrind gave no count\n");
            return 1;
        }
        std::printf("instructions to the main window: %.1f M\n", n / 1e6);
        return 0;
    }
    std::vector<double> splash, main, cpu, rss, anon;
    bool allShown = true;
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(dpy, argv[1], settleMs);
        std::printf("run %2d: splash %7.1f ms  main %7.1f ms  CPU %6.1f ms  VmRSS %6.1f MiB  RssAnon %5.1f MiB\n",
                    i + 1, r.splash, r.main, r.cpu, r.rss / 1024.0, r.anon / 1024.0);
        allShown = allShown && r.splash >= 0 && r.main >= 0;
        splash.push_back(r.splash);
        main.push_back(r.main);
        cpu.push_back(r.cpu);
        rss.push_back(r.rss / 1024.0);
        anon.push_back(r.anon / 1024.0);
    }
    std::printf("median over %d runs: splash mapped %.1f ms, main window mapped %.1f ms, CPU to main window "
                "%.1f ms, VmRSS %.1f MiB, RssAnon %.1f MiB\n",
                runs, Median(splash), Median(main), Median(cpu), Median(rss), Median(anon));
    XCloseDisplay(dpy);
    // A run whose windows never appeared is a failed start, which makes this usable as a smoke test.
    return allShown ? 0 : 1;
}
