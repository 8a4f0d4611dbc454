#pragma once

// A web server on this computer's loopback address for the tests of the
// update check: it notes each request's first line and answers every
// request in the way the test chose. It runs on the test's event loop, so
// the test turns the loop (WaitFor) while the program asks it.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>

namespace qmtest {

class LocalHttpServer {
public:
    enum class Manner {
        kAnswer,   // 200 with the body
        kSilent,   // reads the request and never answers
        kHangUp,   // closes the connection without a word
    };

    explicit LocalHttpServer(Manner manner = Manner::kAnswer, QByteArray body = {})
        : fManner(manner), fBody(std::move(body)) {
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = fServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        fServer.listen(QHostAddress::LocalHost);
    }

    // "http://127.0.0.1:<port>"
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(fServer.serverPort()); }
    // The first lines of the requests so far ("POST /path HTTP/1.1").
    const QStringList& Requests() const { return fRequests; }

private:
    void Read(QTcpSocket& socket) {
        QByteArray& pending = fPending[&socket];
        pending += socket.readAll();
        if (!pending.contains("\r\n\r\n")) return;
        fRequests << QString::fromLatin1(pending.left(pending.indexOf("\r\n")));
        pending.clear();
        switch (fManner) {
            case Manner::kAnswer:
                socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(fBody.size()) + "\r\n\r\n" + fBody);
                socket.disconnectFromHost();
                break;
            case Manner::kSilent: break;
            case Manner::kHangUp: socket.abort(); break;
        }
    }

    QTcpServer fServer;
    Manner fManner;
    QByteArray fBody;
    QStringList fRequests;
    std::map<QTcpSocket*, QByteArray> fPending;
};

}  // namespace qmtest
