#pragma once

// A progress display. It registers with the program's notification centre
// for the three progress messages when it is made and unregisters when it
// is destroyed, so it follows every job that reports progress while it
// lives. The dialogs implement the display operations.

#include <cstdint>
#include <string>
#include <utility>

#include "QMObserver.h"

class QMProgressInterface : public QMObserver {
public:
    QMProgressInterface();
    ~QMProgressInterface() override;

    void Notify(const QMNotification& notification) override;

    // range: lower bound, upper bound.
    virtual void SetRange(std::pair<int32_t, int32_t> range) = 0;
    virtual void Increment(int32_t steps) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetPosition(int32_t position) = 0;
    // The default fills the display: position 100.
    virtual void Stop();

    // Sets range and text before a job starts.
    void Begin(const std::string& text, std::pair<int32_t, int32_t> range);

    void RegisterForProgressMessages();
    void UnregisterFromProgressMessages();
};
