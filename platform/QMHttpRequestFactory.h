#pragma once

// Creates HTTP requests. Held program-wide. A request never blocks the
// caller: the answer (or why there is none) arrives later, on the main
// thread, through the callback. The core asks through QMHttpRequest.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QMAbstractSingleton.h"

struct QMHttpAnswer {
    bool received = false;   // a complete answer with a success status came
    std::string body;        // its body, when received
    std::string failure;     // why nothing usable came, when not received
};

// Extra header fields of a request, name and value, in order; checked by
// QMHttpRequest (no line breaks, no field the request sets itself).
using QMHttpHeaders = std::vector<std::pair<std::string, std::string>>;

class QMHttpRequestFactory : public QMAbstractSingleton<QMHttpRequestFactory> {
public:
    using Done = std::function<void(const QMHttpAnswer&)>;

    // Sends a POST of `body` with the extra `headers` to `address` (an
    // http or https address). Whatever happens, `done` is called exactly
    // once on the main thread, at the latest `deadlineMs` after the call;
    // an answer longer than `mostBytes` counts as no answer.
    virtual void Post(const std::string& address, const QMHttpHeaders& headers, const std::string& body,
                      int32_t deadlineMs, size_t mostBytes, Done done) {
        (void)address, (void)headers, (void)body, (void)deadlineMs, (void)mostBytes;
        done({false, {}, "this program makes no web requests"});
    }
    // A POST with an empty body and no extra fields.
    void Post(const std::string& address, int32_t deadlineMs, size_t mostBytes, Done done) {
        Post(address, {}, {}, deadlineMs, mostBytes, std::move(done));
    }
};

// Registered while the program has no requests.
class QMNullHttpRequestFactory : public QMHttpRequestFactory {};
