#pragma once

// Collects what the program logs while it lives, in place of the usual
// sink, so a test can check what a writer would have been told.

#include <string>
#include <string_view>
#include <vector>

#include "QMLog.h"

class QMLogCapture {
public:
    QMLogCapture() {
        fOld = QMLog::SetSink([this](std::string_view m) { fLines.emplace_back(m); });
    }
    ~QMLogCapture() { QMLog::SetSink(fOld); }
    QMLogCapture(const QMLogCapture&) = delete;
    QMLogCapture& operator=(const QMLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return fLines; }

private:
    QMLog::Sink fOld;
    std::vector<std::string> fLines;
};
