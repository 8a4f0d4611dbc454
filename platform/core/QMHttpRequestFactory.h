#pragma once

// Creates HTTP requests. Held program-wide. A request never blocks the
// caller: the answer (or why there is none) arrives later, on the main
// thread, through the callback.

#include <cstdint>
#include <functional>
#include <string>

#include "QMAbstractSingleton.h"

struct QMHttpAnswer {
    bool received = false;   // a complete answer with a success status came
    std::string body;        // its body, when received
    std::string failure;     // why nothing usable came, when not received
};

class QMHttpRequestFactory : public QMAbstractSingleton<QMHttpRequestFactory> {
public:
    using Done = std::function<void(const QMHttpAnswer&)>;

    // Sends a POST with an empty body to `address` (an http or https
    // address). Whatever happens, `done` is called exactly once on the
    // main thread, at the latest `deadlineMs` after the call; an answer
    // longer than `mostBytes` counts as no answer.
    virtual void Post(const std::string& address, int32_t deadlineMs, size_t mostBytes, Done done) {
        (void)address, (void)deadlineMs, (void)mostBytes;
        done({false, {}, "this program makes no web requests"});
    }
};

// Registered while the program has no requests.
class QMNullHttpRequestFactory : public QMHttpRequestFactory {};
