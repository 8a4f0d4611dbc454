#pragma once

// Helpers for tests that run the Qt event loop: run it for a while, run it
// until something happened, and a shown window to send input to.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qptest {

// Runs the event loop for `ms` milliseconds.
inline void RunLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` answers true or `ms` have passed;
// answers whether `done` came true.
inline bool RunLoopUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        RunLoopFor(5);
    }
    return done();
}

// A shown top-level widget that has the keyboard focus.
class InputWindow : public QWidget {
public:
    InputWindow() {
        setFocusPolicy(Qt::StrongFocus);
        resize(200, 100);
        show();
        activateWindow();
        setFocus();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(this);
    }
};

}  // namespace qptest
