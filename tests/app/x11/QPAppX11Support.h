#pragma once

// What the window tests share: whether an X server runs them, waiting while
// the event loop turns, xdotool, and starting the real program.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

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
    int ExitCode() const { return fProcess.exitStatus() == QProcess::NormalExit ? fProcess.exitCode() : -1; }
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

private:
    QProcess fProcess;
    QByteArray fErrors;
};

}  // namespace qmtest

#define QM_NEEDS_X_SERVER() \
    if (!qmtest::gHaveServer) GTEST_SKIP() << "needs xvfb-run and xdotool"
