#pragma once

// The program's warning log. Problems that the program gets over by
// itself (a damaged settings file, an unreadable string list) are not
// shown to the writer, but they must leave a trace: they go to standard
// error, one line each, unless a sink has been installed (tests install
// one to see what was logged).

#include <functional>
#include <string_view>

namespace QMLog {

using Sink = std::function<void(std::string_view message)>;

void Warning(std::string_view message);

// Replaces the sink and returns the one it replaces; an empty sink
// restores standard error.
Sink SetSink(Sink sink);

}  // namespace QMLog
