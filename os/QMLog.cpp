#include "QMLog.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace {

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

QMLog::Sink& CurrentSink() {
    static QMLog::Sink sink;
    return sink;
}

}  // namespace

namespace QMLog {

void Warning(std::string_view message) {
    // A worker thread may log too, so the sink is used under a lock.
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(message);
        return;
    }
    std::string line = "quillmate: warning: ";
    line.append(message);
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace QMLog
