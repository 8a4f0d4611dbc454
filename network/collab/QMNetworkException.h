#pragma once

// A failure on a collaboration connection: bytes no packet may have. The
// socket that meets one drops the connection that sent them; nothing
// past the socket sees the exception, the session learns of it as a
// closed connection.

#include <cstdint>
#include <string>

#include "QMException.h"

class QMNetworkException : public QMException {
public:
    explicit QMNetworkException(std::string message, int32_t code = 0) : QMException(std::move(message), code) {}
};
