/*
 * Sends an empty POST to a web address and turns whatever comes of it into one QMHttpAnswer,
 * holding either the body or a reason. Post starts the reply and returns; three handlers on that
 * reply then share one Exchange. The deadline and the running size check only note a failure and
 * abort, while the finished handler judges the outcome and calls Finish.
 */
#include "QPHttpRequestFactory.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// One request from its start to the call of `done`, which happens once.
struct Exchange {
    QMHttpRequestFactory::Done done;
    // Inclusive: with 100, a body of 100 bytes passes and one of 101 fails.
    size_t mostBytes = 0;
    std::string failure;  // set when the exchange was cut short on purpose
    bool finished = false;

    void Finish(QMHttpAnswer answer) {
        if (finished) return;
        finished = true;
        done(answer);
    }
};

}  // namespace

QPHttpRequestFactory::QPHttpRequestFactory() : fManager(new QNetworkAccessManager) {}

QPHttpRequestFactory::~QPHttpRequestFactory() { delete fManager; }

void QPHttpRequestFactory::Post(const std::string& address, int32_t deadlineMs, size_t mostBytes, Done done) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A refused address is answered before Post returns, the others later from the event loop, so
    // `done` must cope with both.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        done({false, {}, "is not a web address"});
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
    QNetworkReply* reply = fManager->post(request, QByteArray());
    auto exchange = std::make_shared<Exchange>();
    exchange->done = std::move(done);
    exchange->mostBytes = mostBytes;

    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, exchange, deadlineMs] {
        // Set before abort(), which emits finished: that handler needs the reason to tell this cut
        // from a network error.
        exchange->failure = "did not answer within " + std::to_string(deadlineMs / 1000) + " seconds";
        reply->abort();
    });
    deadline->start(deadlineMs);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, exchange] {
        // Nothing reads the body before the end, so bytesAvailable counts all that came so far.
        if (size_t(reply->bytesAvailable()) <= exchange->mostBytes) return;
        exchange->failure = "answered more than " + std::to_string(exchange->mostBytes) + " bytes";
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, exchange] {
        // Deferred, as the reply is still emitting its signal and is read further below.
        reply->deleteLater();
        if (!exchange->failure.empty()) return exchange->Finish({false, {}, exchange->failure});
        if (reply->error() != QNetworkReply::NoError)
            return exchange->Finish({false, {}, "could not be asked: " + reply->errorString().toStdString()});
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An unfollowed redirect such as 302 arrives here without a network error and is refused
        // by its status.
        if (status < 200 || status > 299)
            return exchange->Finish({false, {}, "answered with the status " + std::to_string(status)});
        const QByteArray body = reply->readAll();
        if (size_t(body.size()) > exchange->mostBytes)
            return exchange->Finish({false, {}, "answered more than " + std::to_string(exchange->mostBytes) + " bytes"});
        exchange->Finish({true, body.toStdString(), {}});
    });
}
