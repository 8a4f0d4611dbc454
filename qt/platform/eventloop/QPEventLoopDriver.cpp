#include "QPEventLoopDriver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <exception>
#include <limits>
#include <string>

#include "QMApp.h"
#include "QMException.h"
#include "QMIdleHandler.h"
#include "QMLog.h"
#include "QMMainThreadQueue.h"
#include "QMSystemTimers.h"
#include "QMTimeHandler.h"
#include "QPIdleActionInvokers.h"
#include "QPKeyboard.h"

namespace {

// How soon the idle step is called again while it wants more. A message
// loop would call it back to back; a short pause keeps the processor free
// and is far below the shortest idle interval (250 ms).
constexpr int kIdleRepeatMs = 10;

QPEventLoopDriver* gCurrent = nullptr;

// Input starts a new idle period; timer ticks, mouse moves, painting and
// the loop's own wake-ups do not.
bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// Work of the core runs inside Qt's event handlers, which must not be left
// by an exception: what a step throws is logged and the loop goes on.
template <class Work>
bool RunGuarded(const char* what, Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        QMLog::Warning(std::string(what) + " failed: " + failure.what());
    } catch (...) {
        QMLog::Warning(std::string(what) + " failed.");
    }
    return false;
}

// Any thread: asks the main thread to deliver the queued hand-offs. The
// request goes to the application object, which outlives every worker, so
// it never reaches a driver that is gone.
void WakeMainThread() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (gCurrent != nullptr) {
                gCurrent->DeliverHandOffsNow();
            }
        },
        Qt::QueuedConnection);
}

// Starts `wake` for the time that is due next, or stops it when nothing is.
void WakeAt(QTimer& wake, std::optional<int32_t> dueIn) {
    if (dueIn) {
        wake.start(*dueIn);
    } else {
        wake.stop();
    }
}

}  // namespace

QPEventLoopDriver::QPEventLoopDriver() {
    if (QCoreApplication::instance() == nullptr) {
        throw QMException("The event loop driver needs the Qt application object", 0);
    }
    if (gCurrent != nullptr) {
        throw QMException("An event loop driver is installed already", 0);
    }
    gCurrent = this;

    fTimerWake.setSingleShot(true);
    fTimerWake.setTimerType(Qt::PreciseTimer);
    connect(&fTimerWake, &QTimer::timeout, this, [this] { TimerFired(); });
    fIdleTimer.setSingleShot(true);
    connect(&fIdleTimer, &QTimer::timeout, this, [this] { IdleFired(); });
    fHandlerWake.setSingleShot(true);
    fHandlerWake.setTimerType(Qt::PreciseTimer);
    connect(&fHandlerWake, &QTimer::timeout, this, [this] { ScheduleIdle(IdleStart::kContinuePeriod); });

    QCoreApplication::instance()->installEventFilter(this);
    QPKeyState::Install();
    QMSystemTimers::SetChangeHandler([this] { ArmTimer(); });
    QMTimeHandler::SetChangeHandler([this] { ArmHandlerWake(); });
    QMMainThreadQueue::SetWakeHandler(&WakeMainThread);

    ArmTimer();
    ScheduleIdle(IdleStart::kNewPeriod);
    if (QMMainThreadQueue::HasPending()) {
        WakeMainThread();
    }
}

QPEventLoopDriver::~QPEventLoopDriver() {
    QMMainThreadQueue::SetWakeHandler(nullptr);
    QMTimeHandler::SetChangeHandler(nullptr);
    QMSystemTimers::SetChangeHandler(nullptr);
    QPKeyState::Uninstall();
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    gCurrent = nullptr;
}

QPEventLoopDriver* QPEventLoopDriver::Current() { return gCurrent; }

bool QPEventLoopDriver::eventFilter(QObject* watched, QEvent* event) {
    if (IsInput(event->type())) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            QPKeyState::Track(static_cast<const QKeyEvent&>(*event));
        }
        ScheduleIdle(IdleStart::kNewPeriod);
    }
    return QObject::eventFilter(watched, event);
}

void QPEventLoopDriver::ArmTimer() { WakeAt(fTimerWake, QMSystemTimers::NextDueIn()); }

// The idle step runs time handlers: wake it for the next one's time.
void QPEventLoopDriver::ArmHandlerWake() { WakeAt(fHandlerWake, QMTimeHandler::NextDueIn()); }

// What a timer did (a caret moved by a blink's owner, a script changed by
// a session's poll) shows in the command states and panes: one idle pass
// follows each tick, continuing the idle period rather than starting one.
void QPEventLoopDriver::TimerFired() {
    RunGuarded("A timer", [] { QMSystemTimers::DispatchDue(); });
    ArmTimer();
    ScheduleIdle(IdleStart::kContinuePeriod);
}

void QPEventLoopDriver::ScheduleIdle(IdleStart start) {
    if (start == IdleStart::kNewPeriod) {
        ++fIdlePeriod;
        fIdleCount = 0;
        fIdleTimer.start(0);
    } else if (!fIdleTimer.isActive()) {
        fIdleTimer.start(0);
    }
}

void QPEventLoopDriver::IdleFired() {
    // What input changed is painted before the idle work starts: the
    // windows' pending repaints go first, so a key's drawing never waits
    // behind the work the key started.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const int32_t count = fIdleCount;
    if (fIdleCount < std::numeric_limits<int32_t>::max()) {
        ++fIdleCount;
    }
    if (RunIdleCall(count)) {
        fIdleTimer.start(kIdleRepeatMs);
    }
    ArmHandlerWake();
}

bool QPEventLoopDriver::RunIdleCall(int32_t idleCount) {
    bool wantsMore = false;
    RunGuarded("The idle step", [&] {
        if (QMApp* app = QMApp::GetApp()) {
            wantsMore = app->OnIdle(idleCount);
            return;
        }
        // Without an application object the core's idle step runs as the
        // application's own would.
        QMMainThreadQueue::Drain();
        QMTimeHandler::RunDue();
        QMIdleHandler::RunAll();
        if (idleCount == 0) {
            fIdleStart = QMProcessClock::Now();
            QPBaseIdleActionInvoker::ResetAll();
        }
        const int32_t elapsed = QMProcessClock::Elapsed(QMProcessClock::Now(), fIdleStart);
        wantsMore = QPBaseIdleActionInvoker::TickAll(elapsed < 0 ? 0 : elapsed);
    });
    return wantsMore;
}

void QPEventLoopDriver::DeliverHandOffsNow() {
    if (!RunGuarded("Delivering a worker's result", [] { QMMainThreadQueue::Drain(); }) &&
        QMMainThreadQueue::HasPending()) {
        WakeMainThread();  // the rest waits for the next turn of the loop
    }
    // What the observers posted for later goes out in this idle period.
    ScheduleIdle(IdleStart::kContinuePeriod);
}
