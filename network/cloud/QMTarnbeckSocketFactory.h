#pragma once

// Sends one request to the cloud service on a worker thread of its own and
// hands the socket, with the response inside, to a callback on that
// thread. Held program-wide; QMTarnbeckBoostSocketFactory is the one that
// talks to a server.

#include <functional>

#include "QMAbstractSingleton.h"
#include "QMTarnbeckData.h"
#include "QMTarnbeckServerAddress.h"

class QMTarnbeckSocket;

class QMTarnbeckSocketFactory : public QMAbstractSingleton<QMTarnbeckSocketFactory> {
public:
    // Called once on the worker thread: with the socket (its status and
    // response tell how the exchange went), or with null when the server's
    // name could not be resolved. It must copy what it needs: the socket
    // is destroyed when it returns.
    using Callback = std::function<void(QMTarnbeckSocket*)>;

    // Returns at once.
    virtual void SendRequest(const QMTarnbeckServerAddress& server, const QMTarnbeckData& request,
                             Callback callback) {
        (void)server, (void)request;
        callback(nullptr);
    }
};

// Registered while the program has no cloud connection: every request
// fails as if the server could not be found.
class QMNullTarnbeckSocketFactory : public QMTarnbeckSocketFactory {};
