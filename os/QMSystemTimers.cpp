#include "QMSystemTimers.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Timer {
    int32_t interval;
    QMClockValue due;
    QMSystemTimers::Callback callback;
};

// Ordered by id, which is also creation order.
std::map<unsigned, Timer>& Timers() {
    static std::map<unsigned, Timer> timers;
    return timers;
}

unsigned gNextId = 1;

std::function<void()>& ChangeHandler() {
    static std::function<void()> handler;
    return handler;
}

void TimersChanged() {
    // A copy: the handler may replace itself.
    if (std::function<void()> handler = ChangeHandler()) {
        handler();
    }
}

}  // namespace

namespace QMSystemTimers {

unsigned SetTimer(int32_t intervalMs, Callback callback) {
    if (intervalMs < 0 || !callback) {
        return 0;
    }
    const unsigned id = gNextId++;
    if (gNextId == 0) {
        gNextId = 1;
    }
    const QMClockValue now = QMProcessClock::Now();
    Timers()[id] = Timer{intervalMs, now + static_cast<QMClockValue>(intervalMs), std::move(callback)};
    TimersChanged();
    return id;
}

void KillTimer(unsigned id) {
    if (Timers().erase(id) != 0) {
        TimersChanged();
    }
}

int DispatchDue() {
    const QMClockValue now = QMProcessClock::Now();

    // Which timers fire is decided before any callback runs, so a callback
    // that sets a timer with interval 0 cannot keep this call going.
    std::vector<std::pair<QMClockValue, unsigned>> due;
    for (const auto& [id, timer] : Timers()) {
        if (QMProcessClock::HasReached(now, timer.due)) {
            due.emplace_back(timer.due, id);
        }
    }
    std::stable_sort(due.begin(), due.end(), [now](const auto& a, const auto& b) {
        return QMProcessClock::Elapsed(now, a.first) > QMProcessClock::Elapsed(now, b.first);
    });

    int ran = 0;
    for (const auto& entry : due) {
        auto found = Timers().find(entry.second);
        if (found == Timers().end()) {
            continue;  // killed by an earlier callback
        }
        Timer& timer = found->second;
        timer.due += static_cast<QMClockValue>(timer.interval);
        if (QMProcessClock::HasReached(now, timer.due)) {
            timer.due = now + static_cast<QMClockValue>(std::max<int32_t>(timer.interval, 1));
        }
        // The callback may kill its own timer, so it runs from a copy.
        Callback callback = timer.callback;
        callback(entry.second);
        ++ran;
    }
    return ran;
}

std::optional<int32_t> NextDueIn() {
    if (Timers().empty()) {
        return std::nullopt;
    }
    const QMClockValue now = QMProcessClock::Now();
    int32_t soonest = INT32_MAX;
    for (const auto& [id, timer] : Timers()) {
        soonest = std::min(soonest, std::max<int32_t>(0, QMProcessClock::Elapsed(timer.due, now)));
    }
    return soonest;
}

void SetChangeHandler(std::function<void()> handler) { ChangeHandler() = std::move(handler); }

}  // namespace QMSystemTimers
