// Keys typed into the real program's window, as a writer meets them: the
// program `quillmate` is started with a script of about 200 pages on the
// X server named by DISPLAY (run it under xvfb-run), the caret is placed
// at the start (Ctrl+Home), in the middle (Edit > Go To, the middle page)
// or at the end (Ctrl+End) through the program's own keys, and 1,000 keys
// (the letters and blanks of a sentence) go in through XTEST, one at a
// time. Each key is timed from its press to the next drawing on the main
// window that the X server reports (DAMAGE); before the next key the
// window is left until it has drawn nothing for a moment (a writer's pause
// between keys, in which the program's idle work runs).
//
// Counters: the median, 99th-percentile and slowest key in milliseconds,
// how many keys took over 16 ms (one frame at 60 Hz) and the number of the
// slowest key. The iteration time is the median key.
//
// The script: QM_WINDOW_KEYS_SCRIPT names a file; else the program-saved
// bench/data/script-200.qmx when present; else the generated 200-page
// screenplay saved through the program's own document format.
// QM_WINDOW_KEYS_COUNT changes the number of keys, QM_WINDOW_KEYS_GAP_MS the
// quiet time awaited between keys (default 20 ms); QM_WINDOW_KEYS_LIST=<ms>
// lists the keys slower than that, with the time of their press;
// QM_WINDOW_KEYS_PLACE_QUIET_MS the quiet time awaited at each step of
// placing the caret (default 300 ms; longer under a profiler, whose find
// window comes up slowly). QM_WINDOW_KEYS_PROGRAM
// names another build of the program (one from before a change) or a
// wrapper that starts it (a profiler).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/qp_window_keys_bench

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMBenchSupport.h"
#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMExitHandlers.h"
#include "QMFileSpec.h"
#include "QMMultiPageText.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXMLFactory.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "ScriptStyles.h"
#include "TxGraphicsPlatform.h"

// Xlib last: its macros (Status, Bool, None) clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>


namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// A private folder for one run (home, settings, runtime folder, the
// script's copy), removed at its end.
class BenchFolder : public qmbench::ChildFolder {
public:
    BenchFolder() : qmbench::ChildFolder("qm-window-keys") {}
};

// The generated screenplay saved through the program's document format,
// on the Qt device with the program's fonts.
void SaveGeneratedScript(const std::filesystem::path& path, int32_t pages) {
    QPGraphicsPlatform platform{72};
    QPFileSystemFactory files;
    QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
    TxSetGraphicsPlatform(&platform);
    QMFileSystemFactory::SetInstance(&files);
    QMXMLFactory::SetInstance(new QMXercesXMLFactory);
    QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
    {
        QMTxEngineScope engine;
        QMBuildDefaultElement();
        PageBreakRules::Register();
        auto document = std::make_unique<QMSPDocument>();
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        auto& text = dynamic_cast<QMMultiPageText&>(*document->GetText());
        text.SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
        text.SuspendDrawing();
        InsertParagraphs(text, document->GetScript().GetElementList(), GenerateScreenplay(pages));
        text.ResumeDrawing(QMRedraw::kNo);
        QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->SaveToFile(
            QMFileSpec::QMFileSpecFromPath(path.string()));
    }
    QMXMLDocumentFactory::DestroyInstance();
    QMXMLFactory::DestroyInstance();
    QMFileSystemFactory::SetInstance(nullptr);
    QMExitHandlers::RunAll();
    TxSetGraphicsPlatform(nullptr);
}

// The script the keys go into, copied into the run's folder.
std::filesystem::path ScriptInto(const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder / "Bench Script.qmx";
    const char* named = std::getenv("QM_WINDOW_KEYS_SCRIPT");
    std::filesystem::path source = named && *named ? named : QM_SOURCE_DIR "/bench/data/script-200.qmx";
    std::error_code error;
    if (std::filesystem::exists(source, error)) {
        std::filesystem::copy_file(source, copy, error);
    } else {
        SaveGeneratedScript(copy, 200);
    }
    return copy;
}

std::vector<std::string> ChildEnvironment(const std::filesystem::path& folder) {
    return qmbench::ChildEnvironment(folder, "xcb");
}

const char* Program() {
    const char* other = std::getenv("QM_WINDOW_KEYS_PROGRAM");
    return other && *other ? other : QM_QUILLMATE_PROGRAM;
}

// The program started on a file; killed at the end (its folder, with any
// recovery copy, goes with the run).
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& file, const std::vector<std::string>& env) {
        std::vector<char*> envp;
        for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const std::string path = file.string();
        char* argv[] = {const_cast<char*>(Program()), const_cast<char*>(path.c_str()), nullptr};
        if (posix_spawn(&fPid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) fPid = 0;
    }
    // Asked to end first (a profiler started in its place writes its
    // data), then ended.
    ~RunningProgram() {
        if (fPid <= 0) return;
        kill(fPid, SIGTERM);
        int status = 0;
        for (int tries = 0; tries < 100; ++tries) {
            if (waitpid(fPid, &status, WNOHANG) == fPid) return;
            usleep(50000);
        }
        kill(fPid, SIGKILL);
        waitpid(fPid, &status, 0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    pid_t Pid() const { return fPid; }
    bool Running() {
        int status = 0;
        return fPid > 0 && waitpid(fPid, &status, WNOHANG) == 0;
    }

private:
    pid_t fPid = 0;
};

// A connection of this benchmark to the X server: finds the program's main
// window, follows its drawing and types into it.
class XSide {
public:
    XSide() : fDisplay(XOpenDisplay(nullptr)) {
        int error = 0, major = 0, minor = 0;
        fUsable = fDisplay && XDamageQueryExtension(fDisplay, &fDamageEvent, &error) &&
                  XTestQueryExtension(fDisplay, &error, &error, &major, &minor);
        if (fUsable) {
            fNameAtom = XInternAtom(fDisplay, "_NET_WM_NAME", False);
            fUtf8Atom = XInternAtom(fDisplay, "UTF8_STRING", False);
        }
    }
    // Closing the connection frees the damage object (its window may be
    // gone by then).
    ~XSide() {
        if (fDisplay) XCloseDisplay(fDisplay);
    }
    XSide(const XSide&) = delete;
    XSide& operator=(const XSide&) = delete;
    bool Usable() const { return fUsable; }

    // The viewable top-level window titled "Quillmate - [<name>]" (by its
    // title alone: the program may run under a wrapper of another process).
    Window FindMainWindow(const std::string& name) {
        Window root = DefaultRootWindow(fDisplay), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(fDisplay, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(fDisplay, children[i], &attributes) || attributes.map_state != IsViewable) continue;
            if (NameOf(children[i]) == "Quillmate - [" + name + "]") found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    void Follow(Window window) {
        fWindow = window;
        fDamage = XDamageCreate(fDisplay, window, XDamageReportRawRectangles);
        XSync(fDisplay, False);
    }

    // A screenshot of the screen into QM_WINDOW_KEYS_SHOTS (a folder), when set:
    // the screen, not the main window alone, whose grab leaves the windows
    // standing over it (the navigator palette) black on a bare X server.
    void Screenshot(const std::string& name) {
        const char* folder = std::getenv("QM_WINDOW_KEYS_SHOTS");
        if (!folder || !*folder) return;
        const std::string command = std::string("import -window root '") + folder + "/" + name + ".png'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "no screenshot %s\n", name.c_str());
    }

    void Focus() {
        XRaiseWindow(fDisplay, fWindow);
        XSetInputFocus(fDisplay, fWindow, RevertToParent, CurrentTime);
        XSync(fDisplay, False);
    }

    // A key with the modifiers held (keysym names, such as "Control_L").
    void Key(const char* name, const std::vector<const char*>& held = {}) {
        for (const char* modifier : held) XTestFakeKeyEvent(fDisplay, Code(modifier), True, CurrentTime);
        const KeyCode code = Code(name);
        XTestFakeKeyEvent(fDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(fDisplay, code, False, CurrentTime);
        for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(fDisplay, Code(*it), False, CurrentTime);
        XFlush(fDisplay);
    }

    // Waits for the window's next drawing; false after `timeout`.
    bool NextDrawing(Clock::duration timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        while (true) {
            while (XPending(fDisplay)) {
                XEvent event;
                XNextEvent(fDisplay, &event);
                if (event.type == fDamageEvent + XDamageNotify &&
                    reinterpret_cast<XDamageNotifyEvent&>(event).drawable == fWindow)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd watch{ConnectionNumber(fDisplay), POLLIN, 0};
            poll(&watch, 1, int(std::min<long long>(left, 1000)));
        }
    }

    // Waits until the window has drawn nothing for `quiet`, at most `limit`.
    void Settle(Clock::duration quiet, Clock::duration limit) {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end && NextDrawing(quiet)) {
        }
    }

private:
    KeyCode Code(const char* name) { return XKeysymToKeycode(fDisplay, XStringToKeysym(name)); }

    std::string NameOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(fDisplay, window, fNameAtom, 0, 256, False, fUtf8Atom, &type, &format, &items, &after,
                               &data) == Success &&
            data)
            name.assign(reinterpret_cast<char*>(data), items);
        if (data) XFree(data);
        return name;
    }

    Display* fDisplay;
    bool fUsable = false;
    int fDamageEvent = 0;
    Atom fNameAtom = 0, fUtf8Atom = 0;
    Window fWindow = 0;
    Damage fDamage = 0;
};

// The keysym names of a sentence's letters and blanks, typed in turn.
std::vector<const char*> SentenceKeys() {
    const std::string sentence = "the quick brown fox jumps over the lazy dog and runs home ";
    std::vector<const char*> keys;
    static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                           "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    for (char c : sentence) keys.push_back(c == ' ' ? "space" : kLetters[c - 'a']);
    return keys;
}

enum class Place { kStart, kMiddle, kEnd };

void PlaceCaret(XSide& x, Place place, int middlePage) {
    const auto quiet = std::chrono::milliseconds(EnvInt("QM_WINDOW_KEYS_PLACE_QUIET_MS", 300));
    const auto limit = std::chrono::seconds(10) + 4 * quiet;
    switch (place) {
        case Place::kStart: x.Key("Home", {"Control_L"}); break;
        case Place::kEnd: x.Key("End", {"Control_L"}); break;
        case Place::kMiddle: {
            // Edit > Go To: the page box of the find window, the page, Return;
            // Escape closes the window and gives the script the keys again.
            x.Key("g", {"Control_L"});
            x.Settle(quiet, limit);
            for (char digit : std::to_string(middlePage)) {
                const char name[2] = {digit, 0};
                x.Key(name);
            }
            x.Key("Return");
            x.Settle(quiet, limit);
            x.Key("Escape");
            break;
        }
    }
    x.Settle(quiet, limit);
}

void TypeAt(benchmark::State& state, Place place) {
    XSide x;
    if (!std::getenv("DISPLAY") || !x.Usable()) {
        state.SkipWithError("no X server with XTEST and DAMAGE: run under xvfb-run -a");
        return;
    }
    BenchFolder folder;
    const std::filesystem::path script = ScriptInto(folder.Path());
    RunningProgram program(script, ChildEnvironment(folder.Path()));
    Window window = 0;
    for (int tries = 0; tries < 600 && !window && program.Running(); ++tries) {
        window = x.FindMainWindow(script.filename().string());
        if (!window) usleep(50000);
    }
    if (!window) {
        state.SkipWithError("the program showed no window with the script");
        return;
    }
    x.Follow(window);
    x.Focus();
    // The start's own drawing and idle work first.
    x.Settle(std::chrono::milliseconds(1000), std::chrono::seconds(20));
    static const char* const kPlaceNames[] = {"start", "middle", "end"};
    const std::string placeName = kPlaceNames[int(place)];
    PlaceCaret(x, place, EnvInt("QM_WINDOW_KEYS_MIDDLE_PAGE", 100));
    x.Screenshot("window-keys-" + placeName + "-placed");

    const int count = EnvInt("QM_WINDOW_KEYS_COUNT", 1000);
    const auto gap = std::chrono::milliseconds(EnvInt("QM_WINDOW_KEYS_GAP_MS", 20));
    const std::vector<const char*> sentence = SentenceKeys();
    std::vector<double> times;
    std::vector<Clock::time_point> presses;
    times.reserve(size_t(count));
    int missed = 0;
    for (auto _ : state) {
        times.clear();
        presses.clear();
        missed = 0;
        for (int i = 0; i < count; ++i) {
            const Clock::time_point pressed = Clock::now();
            presses.push_back(pressed);
            x.Key(sentence[size_t(i) % sentence.size()]);
            if (!x.NextDrawing(std::chrono::seconds(2))) {
                ++missed;
                times.push_back(2000.0);
            } else {
                times.push_back(Milliseconds(Clock::now() - pressed));
            }
            x.Settle(gap, std::chrono::seconds(2));
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        state.SetIterationTime(sorted[sorted.size() / 2] / 1000.0);
    }
    x.Screenshot("window-keys-" + placeName + "-typed");
    if (times.empty()) return;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const auto slowest = std::max_element(times.begin(), times.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[size_t(std::ceil(0.99 * double(sorted.size()))) - 1];
    state.counters["max_ms"] = *slowest;
    state.counters["slowest_key"] = double(slowest - times.begin() + 1);
    state.counters["over_16ms"] = double(std::count_if(times.begin(), times.end(), [](double t) { return t > 16.0; }));
    state.counters["no_drawing"] = missed;
    // The slow keys with the time of their press on the steady clock (in
    // microseconds, as a trace of the program's own would give it).
    if (const char* list = std::getenv("QM_WINDOW_KEYS_LIST")) {
        const double over = std::atof(list);
        for (size_t i = 0; i < times.size(); ++i) {
            if (times[i] <= over) continue;
            const auto at = std::chrono::duration_cast<std::chrono::microseconds>(presses[i].time_since_epoch());
            std::fprintf(stderr, "key %zu pressed at %lld us: %.2f ms\n", i + 1, static_cast<long long>(at.count()),
                         times[i]);
        }
    }
    if (!program.Running()) state.SkipWithError("the program ended while keys were typed");
}

void BM_WindowKeysAtStart(benchmark::State& state) { TypeAt(state, Place::kStart); }
void BM_WindowKeysInMiddle(benchmark::State& state) { TypeAt(state, Place::kMiddle); }
void BM_WindowKeysAtEnd(benchmark::State& state) { TypeAt(state, Place::kEnd); }

}  // namespace

BENCHMARK(BM_WindowKeysAtStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowKeysInMiddle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowKeysAtEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
