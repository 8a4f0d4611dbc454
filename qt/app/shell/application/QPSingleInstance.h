#pragma once

// One running copy per user. The first start listens on the user's local
// socket (QMSingleInstanceMessage::SocketPath, made user-only); a later
// start connects, hands over its file path (made absolute) or an empty one,
// waits for the running copy's answer and ends without a window. The
// running copy opens the file and comes to the front (the handler given to
// Listen).
//
// A socket file that nobody answers on is left over from a copy that
// ended abruptly: it is removed and this start becomes the first. Both
// ends talk only to a process of this user (QMSingleInstanceSocket).

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMSingleInstanceSocket.h"

class QSocketNotifier;

class QPSingleInstance : public QObject {
public:
    enum class Start {
        kFirst,       // listening: this copy runs
        kHandedOver,  // the running copy took the request: end now
        kNoAnswer,    // a running copy took no request in time: end, with the reason
        kAlone,       // no private socket could be had: run without the guard
    };
    using Handler = std::function<void(const std::string& path)>;

    // How long a second start waits for the running copy, in all.
    static constexpr int kAnswerWaitMs = 1500;

    QPSingleInstance();
    ~QPSingleInstance() override;

    // `file` is the path to hand over when a copy runs already (may be
    // empty). `problem` says what went wrong for kNoAnswer and kAlone.
    Start Begin(const std::string& file, std::string& problem);

    // The running copy's side: called for each request, on the main thread.
    // Requests taken before there is a handler wait for it, so that a file
    // handed over while the running copy still starts is not lost.
    void SetHandler(Handler handler);
    // Stops listening (the socket file goes): a later start becomes the
    // running copy rather than hand its file to one that is ending.
    void Stop();

    const std::string& GetSocketPath() const { return fSocketPath; }

private:
    enum class HandOver { kTaken, kNobody, kNoAnswer };

    HandOver TryHandOver(const std::string& file);
    bool Listen(std::string& problem);
    void Accept();
    void Serve(QMSocketDescriptor connection);

    std::string fSocketPath;
    QMSocketDescriptor fListener;
    std::unique_ptr<QSocketNotifier> fListening;
    Handler fHandler;
    std::vector<std::string> fWaiting;
};
