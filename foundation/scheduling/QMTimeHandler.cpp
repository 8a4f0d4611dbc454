#include "QMTimeHandler.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "QMEvent.h"
#include "QMException.h"

namespace {

struct Record {
    QMTimeHandler* handler;
    QMClockValue due;
    int32_t interval;
    int32_t quietDelay;
    // Set when the handler was scheduled again while its own call ran.
    bool rescheduled = false;
};

// While a pass runs, the schedule keeps its shape: removals and additions
// wait in the pending lists and are applied when the pass ends.
struct Schedule {
    std::vector<Record> records;
    std::vector<Record> pendingAdditions;
    std::vector<QMTimeHandler*> pendingRemovals;
    bool busy = false;
};

std::function<void()>& ChangeHandler() {
    static std::function<void()> handler;
    return handler;
}

void TellChange() {
    if (ChangeHandler()) ChangeHandler()();
}

Schedule& TheSchedule() {
    static Schedule schedule;
    return schedule;
}

auto FindRecord(std::vector<Record>& records, const QMTimeHandler* handler) {
    return std::find_if(records.begin(), records.end(), [handler](const Record& r) { return r.handler == handler; });
}

bool IsPendingRemoval(const Schedule& schedule, const QMTimeHandler* handler) {
    return std::find(schedule.pendingRemovals.begin(), schedule.pendingRemovals.end(), handler) !=
           schedule.pendingRemovals.end();
}

// After a record's call: a one-time record goes, a repeating one moves on by
// whole intervals until it lies at or after now. Answers whether the record
// stays.
bool Advance(Record& record, QMClockValue now) {
    if (record.rescheduled) {
        record.rescheduled = false;
        return true;
    }
    if (record.interval == 0) {
        return false;
    }
    const int64_t late = std::max<int64_t>(0, QMProcessClock::Elapsed(now, record.due));
    const int64_t steps = std::max<int64_t>(1, (late + record.interval - 1) / record.interval);
    record.due += static_cast<QMClockValue>(steps * record.interval);
    return true;
}

}  // namespace

QMTimeHandler::~QMTimeHandler() { Unschedule(this); }

void QMTimeHandler::Schedule(QMTimeHandler* handler, QMClockValue due, int32_t interval, int32_t quietDelay) {
    if (interval < 0 || quietDelay < 0) {
        throw QMException("A time handler needs an interval and a quiet delay of 0 or more, not " +
                              std::to_string(interval) + " and " + std::to_string(quietDelay),
                          0);
    }
    if (handler == nullptr) {
        return;
    }
    // Whichever way the record is kept below, the loop learns of it.
    struct Told {
        ~Told() { TellChange(); }
    } told;
    ::Schedule& schedule = TheSchedule();
    if (auto found = FindRecord(schedule.records, handler); found != schedule.records.end()) {
        found->due = due;
        found->interval = interval;
        found->quietDelay = quietDelay;
        if (schedule.busy) {
            // Scheduling after an unschedule in the same pass wins.
            found->rescheduled = true;
            std::erase(schedule.pendingRemovals, handler);
        }
        return;
    }
    if (schedule.busy) {
        if (auto found = FindRecord(schedule.pendingAdditions, handler); found != schedule.pendingAdditions.end()) {
            *found = Record{handler, due, interval, quietDelay};
            return;
        }
        std::erase(schedule.pendingRemovals, handler);
        schedule.pendingAdditions.push_back(Record{handler, due, interval, quietDelay});
        return;
    }
    schedule.records.push_back(Record{handler, due, interval, quietDelay});
}

void QMTimeHandler::Unschedule(QMTimeHandler* handler) {
    ::Schedule& schedule = TheSchedule();
    if (schedule.busy) {
        std::erase_if(schedule.pendingAdditions, [handler](const Record& r) { return r.handler == handler; });
    }
    auto found = FindRecord(schedule.records, handler);
    if (found == schedule.records.end()) {
        return;
    }
    if (schedule.busy) {
        if (!IsPendingRemoval(schedule, handler)) {
            schedule.pendingRemovals.push_back(handler);
        }
    } else {
        schedule.records.erase(found);
    }
}

bool QMTimeHandler::IsScheduled(const QMTimeHandler* handler) {
    ::Schedule& schedule = TheSchedule();
    if (FindRecord(schedule.records, handler) != schedule.records.end()) {
        return !IsPendingRemoval(schedule, handler);
    }
    return FindRecord(schedule.pendingAdditions, handler) != schedule.pendingAdditions.end();
}

void QMTimeHandler::RunDue() {
    ::Schedule& schedule = TheSchedule();
    if (schedule.busy) {
        return;
    }
    const QMClockValue now = QMProcessClock::Now();
    schedule.busy = true;
    schedule.pendingAdditions.clear();
    schedule.pendingRemovals.clear();

    // Ends the pass, also when a handler throws: the schedule must not stay
    // busy, or no handler would ever be called again.
    struct EndPass {
        ::Schedule& schedule;
        ~EndPass() {
            schedule.busy = false;
            const auto removals = std::move(schedule.pendingRemovals);
            const auto additions = std::move(schedule.pendingAdditions);
            schedule.pendingRemovals.clear();
            schedule.pendingAdditions.clear();
            for (QMTimeHandler* handler : removals) {
                std::erase_if(schedule.records, [handler](const Record& r) { return r.handler == handler; });
            }
            for (const Record& record : additions) {
                if (auto found = FindRecord(schedule.records, record.handler); found != schedule.records.end()) {
                    *found = record;
                } else {
                    schedule.records.push_back(record);
                }
            }
        }
    } endPass{schedule};

    const QMClockValue lastInput = QMEvent::GetLastEventClock();
    // Records are only added or removed by the pass itself, so indexes stay
    // valid across the calls.
    size_t i = 0;
    while (i < schedule.records.size()) {
        Record& record = schedule.records[i];
        const bool quiet = record.quietDelay == 0 || QMProcessClock::Elapsed(now, lastInput) >= record.quietDelay;
        if (!quiet || !QMProcessClock::HasReached(now, record.due) || IsPendingRemoval(schedule, record.handler)) {
            ++i;
            continue;
        }
        QMTimeHandler* handler = record.handler;
        record.rescheduled = false;
        try {
            if (handler->fElapsed) handler->fElapsed();
        } catch (...) {
            // The record counts as run, so a throwing one-time handler is not
            // called again on every idle step.
            if (!Advance(schedule.records[i], now)) {
                schedule.records.erase(schedule.records.begin() + static_cast<std::ptrdiff_t>(i));
            }
            throw;
        }
        if (Advance(schedule.records[i], now)) {
            ++i;
        } else {
            schedule.records.erase(schedule.records.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::optional<int32_t> QMTimeHandler::NextDueIn() {
    const ::Schedule& schedule = TheSchedule();
    const QMClockValue now = QMProcessClock::Now();
    const QMClockValue lastInput = QMEvent::GetLastEventClock();
    std::optional<int32_t> soonest;
    auto consider = [&](const Record& record) {
        if (IsPendingRemoval(schedule, record.handler)) return;
        int64_t wait = std::max<int64_t>(0, QMProcessClock::Elapsed(record.due, now));
        if (record.quietDelay > 0)
            wait = std::max<int64_t>(wait, int64_t{record.quietDelay} - QMProcessClock::Elapsed(now, lastInput));
        const auto in = static_cast<int32_t>(std::min<int64_t>(wait, INT32_MAX));
        if (!soonest || in < *soonest) soonest = in;
    };
    for (const Record& record : schedule.records) consider(record);
    for (const Record& record : schedule.pendingAdditions) consider(record);
    return soonest;
}

void QMTimeHandler::SetChangeHandler(std::function<void()> handler) { ChangeHandler() = std::move(handler); }
