#pragma once

// The platform's progress display (a progress bar in the status bar or the
// ribbon) that a QMProgressUpdater drives, and the factory that makes one.
// Without a registered factory progress is simply not shown.

#include "QMAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

class QMProgressDisplay {
public:
    virtual ~QMProgressDisplay() = default;
    virtual void Start(const std::string& title, int32_t range) = 0;
    virtual void Show(int32_t position) = 0;
    // Back to 0 and hidden.
    virtual void Stop() = 0;
};

class QMProgressDisplayFactory : public QMAbstractSingleton<QMProgressDisplayFactory> {
public:
    virtual std::unique_ptr<QMProgressDisplay> CreateProgressDisplay() = 0;
};
