#pragma once

// Stands between the script's stream of change and selection notifications
// (several per keystroke) and the navigator: keeps at most one waiting
// "buffered" notification that stands for all of them, and posts it at idle
// time, at most four times a second, and only once the current script's
// scene list is up to date. A script or text change outranks a selection
// change, which outranks a refresh request; a pane, document, save or undo
// notification drops what waits, since the navigator handles those itself,
// except that a change of the script outlasts a pane's activation and a save
// (after which the navigator does not list the script again).

#include <cstdint>
#include <memory>
#include <string>

#include "QMObserver.h"
#include "QMPeriodicAction.h"

class QMPeriodicActionInvoker;

class QMRebuildNavigator : public QMPeriodicAction, public QMObserver {
public:
    static constexpr double kRunsPerSecond = 4.0;

    QMRebuildNavigator();
    ~QMRebuildNavigator() override;
    QMRebuildNavigator(const QMRebuildNavigator&) = delete;
    QMRebuildNavigator& operator=(const QMRebuildNavigator&) = delete;

    void Perform() override;
    bool IsReady() override { return fPending != nullptr || fSkipNextChange; }
    void Notify(const QMNotification& notification) override;

    void Enqueue(const std::string& name, const void* sender, int32_t priority);
    // The name of the waiting notification; empty when none waits.
    std::string GetPendingName() const { return fPending ? fPending->name : std::string(); }
    static bool IsCurrentScriptSubject(const void* sender);

private:
    struct Entry {
        std::string name;
        const void* sender = nullptr;
        int32_t priority = 0;
    };
    std::unique_ptr<QMPeriodicActionInvoker> fInvoker;
    std::unique_ptr<Entry> fPending;
    bool fSkipNextChange = false;
};
