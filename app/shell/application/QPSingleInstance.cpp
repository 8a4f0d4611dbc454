/*
 * Lets a newly started program pass its file to one already running, or become the one that others
 * reach. Begin first acts as a client on the socket and listens on it only when nobody is there.
 * From then on Accept, driven by the event loop, reads a request from each connection, answers it
 * and gives the path to the handler. Paths that arrive before SetHandler wait in fWaiting.
 */
#include "QPSingleInstance.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "QMLog.h"
#include "QMSingleInstanceMessage.h"

namespace {

// A client that has not sent its whole request by then is dropped.
constexpr int kRequestTimeoutMs = 5000;

std::string Absolute(const std::string& file) {
    // An empty name means that no file was given and must stay empty.
    if (file.empty()) return file;
    std::error_code error;
    // Resolved here because the running program may have another current folder: started in
    // "/home/w", "../a.qmx" is sent as "/home/a.qmx".
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.lexically_normal().string();
}

}  // namespace

QPSingleInstance::QPSingleInstance() = default;

QPSingleInstance::~QPSingleInstance() {
    if (fServer) fServer->close();
}

void QPSingleInstance::SetHandler(Handler handler) {
    fHandler = std::move(handler);
    if (!fHandler) return;
    // The list is emptied before the first call, so each path is delivered once even if the
    // handler calls SetHandler again.
    const std::vector<std::string> waiting = std::move(fWaiting);
    fWaiting.clear();
    for (const std::string& path : waiting) fHandler(path);
}

void QPSingleInstance::Stop() {
    if (fServer) fServer->close();
    fServer.reset();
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
                // Returns without listening: something holds the socket, and Listen could remove
                // its file from under it.
                return Start::kNoAnswer;
            case HandOver::kNobody: break;
        }
        if (Listen(problem)) return Start::kFirst;
    }
    return Start::kAlone;
}

QPSingleInstance::HandOver QPSingleInstance::TryHandOver(const std::string& file) {
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(fSocketPath));
    // Connecting may use a third of the time; the clock already runs, so the wait for the answer
    // gets only what remains of the whole.
    if (!socket.waitForConnected(kAnswerWaitMs / 3)) return HandOver::kNobody;
    const std::string request = QMSingleInstanceMessage::EncodeRequest(file);
    socket.write(request.data(), qint64(request.size()));
    QByteArray answer;
    while (answer.size() < qsizetype(QMSingleInstanceMessage::kAnswer.size())) {
        const qint64 left = kAnswerWaitMs - clock.elapsed();
        // The answer may come in pieces. A closed connection also ends the wait, so a refused
        // request is reported as kNoAnswer without using up the time.
        if (left <= 0 || !socket.waitForReadyRead(int(left))) break;
        answer += socket.readAll();
    }
    const bool taken = answer.startsWith(QByteArray::fromStdString(std::string(QMSingleInstanceMessage::kAnswer)));
    return taken ? HandOver::kTaken : HandOver::kNoAnswer;
}

bool QPSingleInstance::Listen(std::string& problem) {
    fServer = std::make_unique<QLocalServer>();
    // Must precede listen, which applies the access rights when it creates the socket.
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(fSocketPath);
    if (!fServer->listen(name)) {
        // Nobody answered on it: a file left by a copy that ended abruptly.
        QLocalServer::removeServer(name);
        if (!fServer->listen(name)) {
            problem = fSocketPath + ": " + fServer->errorString().toStdString();
            fServer.reset();
            return false;
        }
    }
    connect(fServer.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    return true;
}

void QPSingleInstance::Accept() {
    // One signal can stand for several connections, so all that are pending are taken.
    while (QLocalSocket* socket = fServer->nextPendingConnection()) {
        auto reader = std::make_shared<QMSingleInstanceMessage::RequestReader>();
        // With the socket as context, the timer's call is dropped once the socket is deleted.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The lambda shares ownership of the reader, which thus keeps a partial request between
        // calls for as long as the connection exists.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
            using State = QMSingleInstanceMessage::RequestReader::State;
            const QByteArray bytes = socket->readAll();
            const State state = reader->Feed(std::string_view(bytes.constData(), size_t(bytes.size())));
            if (state == State::kBad) {
                QMLog::Warning("a request on " + fSocketPath + " was refused: " + reader->GetProblem());
                socket->abort();
            } else if (state == State::kComplete) {
                socket->write(QMSingleInstanceMessage::kAnswer.data(), qint64(QMSingleInstanceMessage::kAnswer.size()));
                // Sent before the handler runs, since opening a document could outlast the
                // client's wait. The answer therefore says that the request arrived, not that the
                // file was opened.
                socket->flush();
                socket->disconnectFromServer();
                if (fHandler) {
                    fHandler(reader->GetPath());
                } else {
                    fWaiting.push_back(reader->GetPath());
                }
            }
        });
    }
}
