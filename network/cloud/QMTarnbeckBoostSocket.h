#pragma once

// The cloud connection over Boost.Asio, plain or TLS. Every wait has a
// deadline, and what the server may send is bounded, so a server that
// never answers, answers a drop at a time or announces a huge body ends
// the exchange with an empty response instead of holding the worker:
//
//   connect (and the TLS handshake)   connectMs, 5 seconds
//   the whole exchange after it       exchangeMs
//   a header block                    at most mostHeaderBytes
//   a body                            at most mostBodyBytes

#include <chrono>
#include <memory>
#include <string>

#include "QMTarnbeckServerAddress.h"
#include "QMTarnbeckSocket.h"
#include "QMTarnbeckSocketFactory.h"

struct QMTarnbeckLimits {
    int connectMs = 5000;
    int exchangeMs = 60000;
    size_t mostHeaderBytes = 1 << 20;
    size_t mostBodyBytes = size_t(64) << 20;
};

class QMTarnbeckBoostSocket : public QMTarnbeckSocket {
public:
    QMTarnbeckBoostSocket(const QMTarnbeckServerAddress& server, const QMTarnbeckLimits& limits);
    ~QMTarnbeckBoostSocket() override;

    QMTarnbeckData& GetResponseData() override { return fResponse; }
    int GetStatus() const override { return fStatus; }
    bool IsOpen() const override;
    void Write(const std::string& bytes) override;
    std::string ReadUntil(const std::string& delimiter) override;
    std::string Read(int32_t count) override;

    // Resolves, connects and, for TLS, shakes hands within the connect
    // deadline. False when the name could not be resolved (status stays 0);
    // otherwise the status tells whether the connection stands.
    bool Connect();
    // Whether the request may travel on this connection: a password never
    // goes over a plain connection, except to this computer when allowed.
    bool MaySend(const QMTarnbeckData& request) const;
    // The connection goes to this computer.
    bool IsLoopback() const;
    // Why the exchange failed, for the log; empty while nothing failed.
    const std::string& GetFailure() const { return fFailure; }
    QMTarnbeckFault GetFault() const override { return fFault; }
    // The first failure of the exchange: what the writer is told, and why
    // for the log.
    void Fail(QMTarnbeckFault fault, std::string why);

private:
    // An answer that ended before it was whole: at the deadline, or with
    // the connection; `nothing` when not a byte of it came.
    void FailShort(bool timedOut, bool nothing);

public:

private:
    struct Impl;
    std::unique_ptr<Impl> fImpl;
    QMTarnbeckData fResponse;
    int fStatus = kNotConnected;
    std::string fFailure;
    QMTarnbeckFault fFault = QMTarnbeckFault::kNone;
};

class QMTarnbeckBoostSocketFactory : public QMTarnbeckSocketFactory {
public:
    explicit QMTarnbeckBoostSocketFactory(QMTarnbeckLimits limits = {}) : fLimits(limits) {}

    void SendRequest(const QMTarnbeckServerAddress& server, const QMTarnbeckData& request,
                     Callback callback) override;

    // The worker's whole run, on the calling thread; SendRequest runs it on
    // a thread of its own.
    static void RunRequest(const QMTarnbeckServerAddress& server, const QMTarnbeckLimits& limits,
                           const QMTarnbeckData& request, const Callback& callback);

private:
    QMTarnbeckLimits fLimits;
};
