#pragma once

// Web requests over Boost.Beast. The requests run on a worker thread of
// the factory's own (started with the first request), each with its own
// deadline and size limit; https checks the server's certificate against
// the system's authorities and the host name the address names; redirects
// are not followed (an update server answers directly). The answer reaches
// the caller on the main (Qt) thread through its event loop.
//
// A request still running when the factory goes (at the program's end) is
// dropped without an answer.

#include <memory>

#include "QMHttpRequestFactory.h"

class QObject;

class QPHttpRequestFactory : public QMHttpRequestFactory {
public:
    // Made on the main thread: answers are delivered to it.
    QPHttpRequestFactory();
    ~QPHttpRequestFactory() override;
    QPHttpRequestFactory(const QPHttpRequestFactory&) = delete;
    QPHttpRequestFactory& operator=(const QPHttpRequestFactory&) = delete;

    using QMHttpRequestFactory::Post;
    void Post(const std::string& address, const QMHttpHeaders& headers, const std::string& body, int32_t deadlineMs,
              size_t mostBytes, Done done) override;

private:
    struct Worker;
    // What answers are queued to on the main thread; it outlives the worker,
    // so nothing is queued to it after it went.
    std::unique_ptr<QObject> fReceiver;
    std::unique_ptr<Worker> fWorker;
};
