#pragma once

// What the window tests share: whether an X server runs them, waiting while
// the event loop turns, xdotool, and starting the real program.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace qmtest {

// Set by the test main: the tests run on a (virtual) X server.
inline bool gHaveServer = false;

// Turns the event loop until the condition holds or `ms` pass.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs xdotool; its output, trimmed.
inline QString Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000)) process.kill();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The visible main windows: "Quillmate", or "Quillmate - " and the active
// document's title.
inline QStringList VisibleMainWindows() {
    const QString found =
        Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Quillmate( - .*)?$")});
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

// The visible main window of that title ("Quillmate - [name]"), or empty.
inline QString MainWindowTitled(const QString& title) {
    for (const QString& window : VisibleMainWindows())
        if (Xdotool({QStringLiteral("getwindowname"), window}) == title) return window;
    return {};
}

// How long a test waits for the real program's main window to show: a
// sanitized program started beside many other window tests on a loaded
// machine may take most of a minute.
inline constexpr int kProgramStartMs = 90000;


// Control+S into the window; true once the file was written again (its
// time is first set a day back, so any write moves it on).
inline bool SaveThroughTheKeyboard(const QString& window, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
    const auto before = fs::last_write_time(file);
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("sleep"),
             QStringLiteral("0.3"), QStringLiteral("key"), QStringLiteral("ctrl+s")});
    return WaitFor([&] { return fs::last_write_time(file) != before; }, 20000);
}

// File > Exit through the keyboard: the menu's access keys, as a writer
// would type them.
inline void ExitThroughTheFileMenu(const QString& window) {
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("sleep"),
             QStringLiteral("0.3"), QStringLiteral("key"), QStringLiteral("alt+f"), QStringLiteral("sleep"),
             QStringLiteral("0.5"), QStringLiteral("key"), QStringLiteral("x")});
}

// The exit code of a program that has ended normally, else -1. In the
// sanitized build the leak check runs as the program ends; where that
// check's own tracer fails while it stops the program's threads (it then
// says "LeakSanitizer has encountered a fatal error" and exits with 1,
// having checked nothing), the program's own exit is what counts. A leak
// found still fails.
inline int ExitCodeOf(const QProcess& process, const std::string& errors) {
    if (process.exitStatus() != QProcess::NormalExit) return -1;
    if (process.exitCode() == 1 && errors.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
        errors.find("LeakSanitizer: detected memory leaks") == std::string::npos)
        return 0;
    return process.exitCode();
}

// The real program, started with `arguments`; its output is collected.
class Program {
public:
    explicit Program(const QStringList& arguments = {},
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
        : Program(QStringLiteral(QM_QUILLMATE_PROGRAM), arguments, environment) {}
    // Another program (this test program again, say).
    Program(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
        fProcess.setProgram(program);
        fProcess.setArguments(arguments);
        fProcess.setProcessEnvironment(environment);
        fProcess.start();
        EXPECT_TRUE(fProcess.waitForStarted(10000));
    }
    ~Program() {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.kill();
            fProcess.waitForFinished(5000);
        }
    }

    // Waits for it to end (false when it does not within `ms`).
    bool Finished(int ms) {
        return WaitFor([this] { return fProcess.state() == QProcess::NotRunning; }, ms);
    }
    int ExitCode() { return ExitCodeOf(fProcess, Errors()); }
    // Ends it at once, as kill -9 does: nothing of it runs any more.
    void Kill() {
        fProcess.kill();
        fProcess.waitForFinished(10000);
    }
    std::string Output() { return fProcess.readAllStandardOutput().toStdString(); }
    std::string Errors() {
        fErrors += fProcess.readAllStandardError();
        return fErrors.toStdString();
    }
    // What a program that has not shown its window is doing: its error
    // output, the names of the windows on the screen and, where gdb is
    // installed, every thread's stack.
    std::string Diagnosis() {
        std::string why = Errors();
        why += "\nwindows shown:";
        const QString shown = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                       QStringLiteral(".")});
        for (const QString& window : shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            why += " \"" + Xdotool({QStringLiteral("getwindowname"), window}).toStdString() + "\"";
        if (fProcess.state() == QProcess::NotRunning) return why + "\nthe program has ended";
        QProcess gdb;
        gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(fProcess.processId()),
                                          QStringLiteral("-batch"), QStringLiteral("-ex"),
                                          QStringLiteral("thread apply all bt 30")});
        if (!gdb.waitForStarted(5000)) return why + "\n(no gdb for the program's stacks)";
        if (!gdb.waitForFinished(60000)) gdb.kill();
        return why + "\n" + gdb.readAllStandardOutput().toStdString();
    }

private:
    QProcess fProcess;
    QByteArray fErrors;
};

// The visible main window of that title once it shows, or empty.
inline QString WaitForMainWindowTitled(const QString& title, int ms = kProgramStartMs) {
    QString window;
    WaitFor([&] { return !(window = MainWindowTitled(title)).isEmpty(); }, ms);
    return window;
}

// The same for the program started to show it; when it does not show,
// the test fails with what the program was doing.
inline QString WaitForMainWindowTitled(const QString& title, Program& program) {
    const QString window = WaitForMainWindowTitled(title);
    if (window.isEmpty()) ADD_FAILURE() << "no window \"" << title.toStdString() << "\"\n" << program.Diagnosis();
    return window;
}

}  // namespace qmtest

#define QM_NEEDS_X_SERVER() \
    if (!qmtest::gHaveServer) GTEST_SKIP() << "needs xvfb-run and xdotool"
