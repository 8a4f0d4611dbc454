#pragma once

// One web request of the core: a POST of a body with extra header lines to
// a path on a host, whose whole answer is wanted as text. Made, connected,
// sent once and dropped:
//
//   QMHttpRequest request("https://updates.example", "/v", "", "");
//   if (request.Connect()) request.Send(8000, 4096, [&](bool ok) { ... request.GetResponse() ... });
//
// The exchange goes through the program's request factory
// (QMHttpRequestFactory) and never blocks: the answer arrives on the main
// thread, at the latest at the deadline. A request dropped before its
// answer came hears nothing more.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QMHttpRequestFactory.h"

class QMHttpRequest {
public:
    // Called once with whether an answer came; GetResponse then holds it.
    using Done = std::function<void(bool answered)>;

    // `host`: the scheme and server ("https://updates.example", a port
    // allowed), without a path; `path` from its "/"; `headers`: header
    // lines "Name: value", separated by line breaks (empty for none).
    QMHttpRequest(std::string host, std::string path, std::string headers, std::string body);
    virtual ~QMHttpRequest();
    QMHttpRequest(const QMHttpRequest&) = delete;
    QMHttpRequest& operator=(const QMHttpRequest&) = delete;

    // Whether the request can go out: a request factory is bound, the host
    // is an http or https server, the path starts with "/" and every header
    // line is a field of its own (a name, ":", a value without line
    // breaks; none of the fields the request sets itself). When not, the
    // response says why.
    bool Connect();
    // Sends the POST after a Connect that answered true; false (and `done`
    // never called) otherwise, or when it was sent already.
    bool Send(int32_t deadlineMs, size_t mostBytes, Done done);
    // The answer's text with its line breaks taken out (lines joined);
    // after a failure, why nothing came; empty before.
    std::string GetResponse() const { return fState->response; }
    bool IsWaiting() const { return fState->waiting; }

    // The header lines as fields; none when a line is not a field of its
    // own.
    static std::optional<QMHttpHeaders> ParseHeaders(const std::string& lines);

private:
    struct State {
        std::string response;
        bool waiting = false;
        bool alive = true;  // false once the request is dropped
    };

    std::string fHost;
    std::string fPath;
    std::string fHeaders;
    std::string fBody;
    QMHttpHeaders fFields;
    bool fConnected = false;
    bool fSent = false;
    // Shared with the factory's callback, which may come after the request went.
    std::shared_ptr<State> fState = std::make_shared<State>();
};
