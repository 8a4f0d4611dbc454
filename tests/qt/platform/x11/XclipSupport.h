#pragma once

// Talking to another program through the shared clipboard: xclip on the
// virtual X server that main.cpp runs the tests on.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps this process's event loop turning (it serves the selection to the
// other process) until the condition holds or five seconds pass.
bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

enum class QMOwner { kWaitForExit, kStaysInBackground };

// Runs xclip with the arguments and the bytes on its input; answers its output.
QByteArray Xclip(const QStringList& arguments, const QByteArray& input = {},
                 QMOwner owner = QMOwner::kWaitForExit) {
    QProcess process;
    // An xclip that offers data forks and keeps serving it: its pipes must
    // not hold the output open.
    if (owner == QMOwner::kStaysInBackground) process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
    EXPECT_TRUE(process.waitForStarted(5000));
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

}  // namespace
