#pragma once

// One connection to the cloud service, serving one request. The worker
// thread that owns it connects, writes the request, reads the response into
// GetResponseData and hands the socket to the request's callback.

#include <string>

#include "QMTarnbeckData.h"

// What went wrong with an exchange that brought no usable answer, so that
// the writer can be told what happened rather than that a password was
// wrong.
enum class QMTarnbeckFault {
    kNone,
    kNoAnswer,           // the server stayed silent until the deadline
    kConnectionLost,     // the connection ended in the middle of the answer
    kNotUnderstood,      // the answer is no answer of the protocol, or too large
    kRefusedPlain,       // not sent: the password never goes over a plain connection
    kRefusedPlainLocal,  // not sent: the same, to a server on this computer
};

class QMTarnbeckSocket {
public:
    enum Status { kNotConnected = 0, kConnected = 1, kFailed = -1 };

    virtual ~QMTarnbeckSocket() = default;

    // Why the exchange brought no usable answer; kNone while nothing failed.
    virtual QMTarnbeckFault GetFault() const { return QMTarnbeckFault::kNone; }

    virtual QMTarnbeckData& GetResponseData() = 0;
    virtual int GetStatus() const = 0;
    virtual bool IsOpen() const = 0;
    // Writes all the bytes; an error ends the connection.
    virtual void Write(const std::string& bytes) = 0;
    // Reads until the delimiter has arrived; answers everything received,
    // with what came after the delimiter in the same reads. A failed read
    // answers what had arrived.
    virtual std::string ReadUntil(const std::string& delimiter) = 0;
    // Reads until at least `count` bytes have arrived and answers them; a
    // count of 0 or less reads nothing. A failed read answers nothing.
    virtual std::string Read(int32_t count) = 0;
};
