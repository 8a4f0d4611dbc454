#pragma once

// The "Error!" box for an error that reached the window layer unhandled
// (from a command, or from any event the application delivers). Abort
// writes the workspace (the open documents, for the next start), offers
// recovery copies of the modified documents (QMUnhandledError) and
// then ends the event loop with kAbortExitCode; Retry and Ignore go on
// with everything open. An error met while the box is up is only logged.

#include <exception>
#include <string>

#include "QMUnhandledError.h"

namespace QPUnhandledErrorBox {

inline constexpr int kAbortExitCode = 3;

// `during` says what was being done ("running command 32820").
QMUnhandledError::Choice Show(std::exception_ptr error, const std::string& during);

}  // namespace QPUnhandledErrorBox
