/*
 * Passes a later start's file path to the copy that already runs, over a local socket. Begin first
 * tries to connect as a client and listens itself only when nobody is there. On the listening side
 * a socket notifier leads through Accept and Serve to a QPSingleInstanceConnection, which reads
 * the request piece by piece from the event loop. The path then goes to the handler, or waits in
 * fWaiting until SetHandler brings one.
 */
#include "QPSingleInstance.h"

#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "QMLog.h"
#include "QMSingleInstanceMessage.h"

namespace {

namespace Socket = QMSingleInstanceSocket;
using Socket::Clock;

// A client that has not sent its whole request by then is dropped.
constexpr int kRequestTimeoutMs = 5000;

// The running copy may have another working directory, so a relative path is resolved here:
// "a/../b" given in /home/x becomes /home/x/b. Empty stays empty, as it means no file, and a path
// that cannot be resolved goes over as given.
std::string Absolute(const std::string& file) {
    if (file.empty()) return file;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.lexically_normal().string();
}

// One later start's connection on the running copy's side: reads its
// request as the bytes arrive, answers a complete one and hands its path
// on; a bad or slow one is dropped. Goes once its connection is done.
class QPSingleInstanceConnection : public QObject {
public:
    using Done = std::function<void(const std::string& path)>;

    QPSingleInstanceConnection(QObject* parent, QMSocketDescriptor connection, std::string socketPath, Done done)
        : QObject(parent),
          fConnection(std::move(connection)),
          fNotifier(fConnection.Get(), QSocketNotifier::Read, this),
          fSocketPath(std::move(socketPath)),
          fDone(std::move(done)) {
        connect(&fNotifier, &QSocketNotifier::activated, this, [this] { Read(); });
        // Counts from the start of the connection, not from its last byte, so a client that sends
        // slowly gets no extra time.
        QTimer::singleShot(kRequestTimeoutMs, this, [this] { Finish(); });
    }

private:
    void Read() {
        using State = QMSingleInstanceMessage::RequestReader::State;
        std::string bytes;
        const bool open = Socket::ReadAvailable(fConnection.Get(), bytes);
        // The reader keeps its state between calls, so a request may come in pieces. That state is
        // judged before `open`, since a client may send its last bytes and close at once.
        const State state = fReader.Feed(bytes);
        if (state == State::kBad) {
            QMLog::Warning("a request on " + fSocketPath + " was refused: " + fReader.GetProblem());
            Finish();
        } else if (state == State::kComplete) {
            const auto deadline = Clock::now() + std::chrono::milliseconds(QPSingleInstance::kAnswerWaitMs);
            Socket::SendAll(fConnection.Get(), QMSingleInstanceMessage::kAnswer, deadline);
            // Answered first: the later start ends while this copy opens.
            const Done done = fDone;
            // Callback and path are copied out because Finish schedules this object's deletion
            // before the handler is called.
            const std::string path = fReader.GetPath();
            Finish();
            done(path);
        } else if (!open) {
            Finish();
        }
    }

    void Finish() {
        // The notifier stops before its descriptor closes. Deletion is deferred because this may
        // run inside a signal of fNotifier, which is a member.
        fNotifier.setEnabled(false);
        fConnection.Close();
        deleteLater();
    }

    // Must stay ahead of fNotifier, which is built from this descriptor and has to be destroyed
    // before it.
    QMSocketDescriptor fConnection;
    QSocketNotifier fNotifier;
    std::string fSocketPath;
    QMSingleInstanceMessage::RequestReader fReader;
    Done fDone;
};

}  // namespace

QPSingleInstance::QPSingleInstance() = default;

QPSingleInstance::~QPSingleInstance() { Stop(); }

void QPSingleInstance::SetHandler(Handler handler) {
    fHandler = std::move(handler);
    if (!fHandler) return;
    // The list is moved out first, so that a handler calling back into this object cannot change
    // the list being walked.
    const std::vector<std::string> waiting = std::move(fWaiting);
    fWaiting.clear();
    for (const std::string& path : waiting) fHandler(path);
}

void QPSingleInstance::Stop() {
    // Only a listening copy may remove the socket file. One that handed its file over has
    // fSocketPath set too, and would otherwise delete the running copy's socket on destruction.
    if (!fListener.IsOpen()) return;
    fListening.reset();
    fListener.Close();
    ::unlink(fSocketPath.c_str());
}

QPSingleInstance::Start QPSingleInstance::Begin(const std::string& file, std::string& problem) {
    const auto path = QMSingleInstanceMessage::SocketPath(problem);
    if (!path) return Start::kAlone;
    fSocketPath = *path;
    // Two tries: a copy that starts at the same moment may take the socket
    // between this one's look and its own listening.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (TryHandOver(Absolute(file))) {
            case HandOver::kTaken: return Start::kHandedOver;
            case HandOver::kNoAnswer:
                problem = "the running Quillmate did not answer";
                if (!file.empty()) problem += "; " + file + " was not opened";
                return Start::kNoAnswer;
            case HandOver::kNobody: break;
        }
        // When listening fails on the first try, the loop looks again and can hand the file to a
        // copy that took the socket meanwhile.
        if (Listen(problem)) return Start::kFirst;
    }
    return Start::kAlone;
}

QPSingleInstance::HandOver QPSingleInstance::TryHandOver(const std::string& file) {
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(kAnswerWaitMs);
    QMSocketDescriptor socket;
    // Connecting may use 1500 / 3 = 500 ms; sending and waiting share what is left of the 1500 ms.
    // A stranger on the socket counts as no answer, so this start does not try to listen in its
    // place.
    switch (Socket::Connect(fSocketPath, start + std::chrono::milliseconds(kAnswerWaitMs / 3), socket)) {
        case Socket::Reach::kNobody: return HandOver::kNobody;
        case Socket::Reach::kStranger: return HandOver::kNoAnswer;
        case Socket::Reach::kConnected: break;
    }
    if (!Socket::SendAll(socket.Get(), QMSingleInstanceMessage::EncodeRequest(file), deadline))
        return HandOver::kNoAnswer;
    std::string answer;
    // The answer may come in pieces. Either break still leaves what has arrived to the check
    // below.
    while (answer.size() < QMSingleInstanceMessage::kAnswer.size()) {
        if (!Socket::WaitReadable(socket.Get(), deadline)) break;
        if (!Socket::ReadAvailable(socket.Get(), answer)) break;
    }
    return answer.starts_with(QMSingleInstanceMessage::kAnswer) ? HandOver::kTaken : HandOver::kNoAnswer;
}

bool QPSingleInstance::Listen(std::string& problem) {
    fListener = Socket::Listen(fSocketPath, problem);
    if (!fListener.IsOpen()) return false;
    // It has no parent: fListening owns it, so Stop can delete it before the descriptor closes.
    fListening = std::make_unique<QSocketNotifier>(fListener.Get(), QSocketNotifier::Read);
    connect(fListening.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void QPSingleInstance::Accept() {
    // One activation can stand for several waiting connections, so they are taken until AcceptNext
    // returns a closed descriptor.
    for (;;) {
        QMSocketDescriptor connection = Socket::AcceptNext(fListener.Get());
        if (!connection.IsOpen()) return;
        Serve(std::move(connection));
    }
}

void QPSingleInstance::Serve(QMSocketDescriptor connection) {
    if (!Socket::PeerIsThisUser(connection.Get())) {
        QMLog::Warning("a connection on " + fSocketPath + " from another user was refused");
        return;
    }
    // Deletes itself when done. As a child it also goes with this object, which the callback
    // captures.
    new QPSingleInstanceConnection(this, std::move(connection), fSocketPath, [this](const std::string& path) {
        if (fHandler) {
            fHandler(path);
        } else {
            fWaiting.push_back(path);
        }
    });
}
