/*
 * Checks a POST's host, path and header lines, hands it to the program's request factory and keeps
 * the outcome as text. Connect has to succeed before Send, and Send works once per object.
 * Refusals and answers land in a state block shared with the factory's callback, so an answer
 * arriving after the request is destroyed still finds the block and is dropped.
 */
#include "QMHttpRequest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

// The fields the request itself sets; a caller's header may not change them.
constexpr std::array<std::string_view, 6> kOwnFields = {"host", "content-length", "transfer-encoding", "connection",
                                                        "user-agent", "expect"};

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

bool IsServer(const std::string& host) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!host.starts_with(scheme)) continue;
        const std::string_view server = std::string_view(host).substr(scheme.size());
        return !server.empty() && server.find_first_of("/?#@ \t\r\n") == std::string_view::npos;
    }
    return false;
}

std::string JoinLines(const std::string& text) {
    std::string joined;
    for (const char c : text)
        if (c != '\r' && c != '\n') joined.push_back(c);
    return joined;
}

}  // namespace

QMHttpRequest::QMHttpRequest(std::string host, std::string path, std::string headers, std::string body)
    : fHost(std::move(host)), fPath(std::move(path)), fHeaders(std::move(headers)), fBody(std::move(body)) {}

QMHttpRequest::~QMHttpRequest() { fState->alive = false; }

std::optional<QMHttpHeaders> QMHttpRequest::ParseHeaders(const std::string& lines) {
    QMHttpHeaders fields;
    size_t start = 0;
    // With <=, empty input still makes one pass over an empty line, giving an empty list rather
    // than nullopt.
    while (start <= lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        std::string_view line = std::string_view(lines).substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
        const std::string name(line.substr(0, colon));
        // A space is no token character, so "Name : v" is refused.
        if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return IsTokenChar(c); })) return std::nullopt;
        const std::string value = Trimmed(line.substr(colon + 1));
        // The explicit length 3 keeps the NUL in the set. A carriage return inside the line is
        // caught here, as only a trailing one was removed.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return std::nullopt;
        if (std::find(kOwnFields.begin(), kOwnFields.end(), Lower(name)) != kOwnFields.end()) return std::nullopt;
        fields.emplace_back(name, value);
    }
    return fields;
}

bool QMHttpRequest::Connect() {
    // A repeated Connect that fails withdraws the earlier success.
    fConnected = false;
    if (QMHttpRequestFactory::Instance() == nullptr) {
        fState->response = "this program makes no web requests";
        return false;
    }
    if (!IsServer(fHost)) {
        fState->response = "\"" + fHost + "\" is not an http or https server";
        return false;
    }
    if (!fPath.starts_with("/") || fPath.find_first_of(" \t\r\n") != std::string::npos) {
        fState->response = "\"" + fPath + "\" is not a path on the server";
        return false;
    }
    std::optional<QMHttpHeaders> fields = ParseHeaders(fHeaders);
    if (!fields) {
        fState->response = "the request's header lines are not fields of their own";
        return false;
    }
    fFields = std::move(*fields);
    fConnected = true;
    return true;
}

bool QMHttpRequest::Send(int32_t deadlineMs, size_t mostBytes, Done done) {
    QMHttpRequestFactory* factory = QMHttpRequestFactory::Instance();
    if (!fConnected || fSent || factory == nullptr) return false;
    fSent = true;
    // Set before Post because the factory may answer during the call, as the base Post does; set
    // afterwards, the request would stay waiting and lose its response.
    fState->waiting = true;
    fState->response.clear();
    factory->Post(fHost + fPath, fFields, fBody, deadlineMs, mostBytes,
                  [state = fState, done = std::move(done)](const QMHttpAnswer& answer) {
                      // Drops answers for a destroyed request and any second answer.
                      if (!state->alive || !state->waiting) return;
                      state->waiting = false;
                      state->response = answer.received ? JoinLines(answer.body) : answer.failure;
                      // Runs last, so done can read the response and may even destroy the request:
                      // the callback touches only its captured state.
                      if (done) done(answer.received);
                  });
    return true;
}
