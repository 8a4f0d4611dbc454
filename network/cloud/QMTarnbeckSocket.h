#pragma once

// One connection to the cloud service, serving one request. The worker
// thread that owns it connects, writes the request, reads the response into
// GetResponseData and hands the socket to the request's callback.

#include <string>

#include "QMTarnbeckData.h"

class QMTarnbeckSocket {
public:
    enum Status { kNotConnected = 0, kConnected = 1, kFailed = -1 };

    virtual ~QMTarnbeckSocket() = default;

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
