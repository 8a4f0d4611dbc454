// Starting the real program up to a ready core: the program is started as
// a writer starts it, runs its whole start-up (Qt's application object,
// the check for a running copy, every factory and manager bound, the
// application object and the program-wide objects) and ends right there,
// before its main window is made (QM_EXIT_AFTER_STARTUP, which only the
// benchmark build of the program reads). The time is the child's wall
// time from the start to its end; the counters are its CPU time and its
// peak resident memory.
//
// QM_STARTUP_PROGRAM names another build of the program to start instead
// (one built before a change, to compare both in one interleaved run).
//
// Each start runs in a private home, settings and runtime folder, so the
// writer's own settings are never read and no running copy answers. The
// "offscreen" case needs no X server; the X11 cases connect to the one
// named by DISPLAY (run the benchmark under `xvfb-run -a`) and are skipped
// without one.
//
// An X server resets itself whenever its last client leaves: it drops its
// resources, compiles its keyboard map again (running xkbcomp), reloads its
// GL driver and clears its screen, and the next client to connect waits
// until that is done. On a desktop the window manager and the panels stay
// connected, so the server never resets when the program ends; under a bare
// `xvfb-run` the program is the only client, and each start would wait for
// the reset the previous one caused. The "X11" case therefore keeps a
// connection of its own to the server, as a desktop does;
// QM_STARTUP_ALONE_ON_SERVER=1 leaves it out, to show what the reset costs.
//
// The "WindowMapped" cases run the whole program as a writer starts it,
// with no script (the start-up's new script) or with the benchmark script
// (bench/data/script-200.qmx) named on the command line, which opens
// before the window shows: the time is from the start to the X server's
// report that the program's main window is mapped (a dialog or a palette
// mapped before it does not count), seen through the held connection; the
// program is then ended. QM_STARTUP_SHOW_MAPS=1 lists every window the
// X server maps and unmaps in the program's first three seconds. With
// QM_MEMORY_SMAPS naming a folder, the program's /proc/<pid>/smaps is
// copied there ("window-mapped-empty", "window-mapped-script") as soon as
// its main window is reported mapped, to show what it holds then.
// A fresh private folder serves each start, so no earlier start's files
// (settings, the running-copy socket) are found.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QMBenchSupport.h"

namespace {

// Whether the program ends right after its start-up or runs on.
enum class StartupEnd { kAfterStartup, kRuns };

// The environment of the child: this one's, with the folders and the
// platform replaced.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& folder, const std::string& platform,
                                          StartupEnd end = StartupEnd::kAfterStartup) {
    if (end == StartupEnd::kAfterStartup)
        return qmbench::ChildEnvironment(folder, platform, {"QM_EXIT_AFTER_STARTUP=1"});
    return qmbench::ChildEnvironment(folder, platform);
}

struct StartupRun {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

const char* Program() {
    const char* other = std::getenv("QM_STARTUP_PROGRAM");
    return other && *other ? other : QM_QUILLMATE_PROGRAM;
}

StartupRun StartOnce(const std::vector<std::string>& env) {
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(Program()), nullptr};
    StartupRun run;
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, envp.data()) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

// A connection to the X server held from the first X11 case to the end of
// the benchmark program, so the server always has a client besides the
// program that is started. Held across the cases' runs, since a connection
// made while the server resets is closed by it. The connection is tried
// again for a while, in case a client that left just before is being
// cleaned up.
xcb_connection_t* ServerConnection() {
    static xcb_connection_t* const connection = [] {
        xcb_connection_t* tried = xcb_connect(nullptr, nullptr);
        for (int attempt = 0; attempt < 40 && xcb_connection_has_error(tried); ++attempt) {
            xcb_disconnect(tried);
            usleep(50000);
            tried = xcb_connect(nullptr, nullptr);
        }
        return tried;
    }();
    return connection;
}

bool HoldServerConnection() { return xcb_connection_has_error(ServerConnection()) == 0; }

void StartupToReadyCore(benchmark::State& state, const std::string& platform) {
    if (platform != "offscreen") {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no X server: run under xvfb-run -a");
            return;
        }
        const char* alone = std::getenv("QM_STARTUP_ALONE_ON_SERVER");
        if (!(alone && *alone) && !HoldServerConnection()) {
            state.SkipWithError("cannot connect to the X server named by DISPLAY");
            return;
        }
    }
    const qmbench::ChildFolder folder("qm-startup-bench");
    const std::vector<std::string> env = ChildEnvironment(folder.Path(), platform);
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const StartupRun run = StartOnce(env);
        if (!run.ok) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peak;
}

// The X server's atom of the name (0 when it has none).
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The process id the window carries in _NET_WM_PID, or 0.
uint32_t WindowProcess(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (reply && xcb_get_property_value_length(reply) == int(sizeof pid))
        std::memcpy(&pid, xcb_get_property_value(reply), sizeof pid);
    std::free(reply);
    return pid;
}

// Whether the window's _NET_WM_WINDOW_TYPE names the normal type first (the
// list is in order of preference, and Qt ends every list with the normal
// type): the main window's, never a dialog's (the reading progress shown
// while a script opens) nor a tool palette's (the navigator).
bool IsNormalWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t typeAtom, xcb_atom_t normalAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, typeAtom, XCB_ATOM_ATOM, 0, 16), nullptr);
    bool normal = false;
    if (reply && reply->format == 32) {
        const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        normal = count > 0 && types[0] == normalAtom;
    }
    std::free(reply);
    return normal;
}

// The window's WM_NAME, for QM_STARTUP_SHOW_MAPS.
std::string WindowName(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::string name;
    if (reply)
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    size_t(std::max(0, xcb_get_property_value_length(reply))));
    std::free(reply);
    return name;
}

// Starts the program (with the file, when one is named) and waits for the
// X server to map the program's main window (a top-level window of the
// program's process of the normal type); the time is from the start to
// that report. The program is then killed: its
// shutdown is not what is timed, and a killed start writes nothing.
// The program's memory map as it stands, copied for QM_MEMORY_SMAPS.
void CopyChildSmaps(pid_t child, const std::string& name) {
    const char* folder = std::getenv("QM_MEMORY_SMAPS");
    if (!folder) return;
    std::ifstream in("/proc/" + std::to_string(child) + "/smaps");
    std::ofstream(std::string(folder) + "/" + name) << in.rdbuf();
}

StartupRun StartUntilWindowMapped(xcb_connection_t* connection, const std::vector<std::string>& env,
                                  const std::string& file) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    static const xcb_atom_t pidAtom = InternAtom(connection, "_NET_WM_PID");
    static const xcb_atom_t typeAtom = InternAtom(connection, "_NET_WM_WINDOW_TYPE");
    static const xcb_atom_t normalAtom = InternAtom(connection, "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_flush(connection);
    while (xcb_generic_event_t* stale = xcb_poll_for_event(connection)) std::free(stale);

    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<std::string> arguments{Program()};
    if (!file.empty()) arguments.push_back(file);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    StartupRun run;
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    // Showing the maps, the program runs three seconds, to show what is
    // mapped and unmapped after the window that is timed.
    const bool showMaps = std::getenv("QM_STARTUP_SHOW_MAPS") != nullptr;
    const auto deadline = begin + std::chrono::seconds(showMaps ? 3 : 30);
    bool mapped = false, ended = false;
    int status = 0;
    rusage usage{};
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while ((showMaps || !mapped) && !ended && std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (showMaps && (event->response_type & 0x7f) == XCB_UNMAP_NOTIFY)
                std::fprintf(stderr, "%8.1f ms  window 0x%x unmapped\n", seconds * 1000,
                             reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                const uint32_t owner = WindowProcess(connection, map->window, pidAtom);
                const bool timed = !mapped && !map->override_redirect && owner == uint32_t(child) &&
                                   IsNormalWindow(connection, map->window, typeAtom, normalAtom);
                if (showMaps)
                    std::fprintf(stderr, "%8.1f ms  window 0x%x of process %u mapped%s%s: %s\n", seconds * 1000,
                                 map->window, owner, map->override_redirect ? " (override-redirect)" : "",
                                 timed ? " (timed)" : "", WindowName(connection, map->window).c_str());
                if (timed) {
                    run.wallSeconds = seconds;
                    mapped = true;
                    CopyChildSmaps(child, file.empty() ? "window-mapped-empty" : "window-mapped-script");
                }
            }
            std::free(event);
        }
        if (mapped && !showMaps) break;
        ended = wait4(child, &status, WNOHANG, &usage) == child;
        if (!ended) poll(&server, 1, 20);
    }
    if (!ended) {
        kill(child, SIGKILL);
        if (wait4(child, &status, 0, &usage) != child) return run;
    }
    run.ok = mapped && xcb_connection_has_error(connection) == 0;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

void StartupToWindowMapped(benchmark::State& state, const std::string& file) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: run under xvfb-run -a");
        return;
    }
    if (!HoldServerConnection()) {
        state.SkipWithError("cannot connect to the X server named by DISPLAY");
        return;
    }
    double cpu = 0, peak = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const qmbench::ChildFolder folder("qm-startup-bench");
        const StartupRun run =
            StartUntilWindowMapped(ServerConnection(), ChildEnvironment(folder.Path(), "xcb", StartupEnd::kRuns), file);
        if (!run.ok) {
            state.SkipWithError("the program's window was not mapped");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        times.push_back(run.wallSeconds * 1000.0);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2];
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peak;
}

void BM_StartupEmptyToWindowMappedX11(benchmark::State& state) { StartupToWindowMapped(state, std::string()); }
void BM_StartupWithScriptToWindowMappedX11(benchmark::State& state) {
    StartupToWindowMapped(state, QM_BENCH_SCRIPT_200);
}

void BM_StartupToReadyCoreOffscreen(benchmark::State& state) { StartupToReadyCore(state, "offscreen"); }
void BM_StartupToReadyCoreX11(benchmark::State& state) { StartupToReadyCore(state, "xcb"); }

}  // namespace

BENCHMARK(BM_StartupToReadyCoreOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupToReadyCoreX11)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupEmptyToWindowMappedX11)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_StartupWithScriptToWindowMappedX11)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
