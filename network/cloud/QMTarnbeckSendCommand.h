#pragma once

// The base of every request to the cloud service. Made on the heap on the
// main thread and started with Execute; nobody keeps a pointer to it:
//
//   Execute (main)  pending count + 1, "Tarnbeck Command Sent", the
//                   request built and handed to the socket factory
//   OnSocket (worker) the response copied, the main thread woken
//   OnComplete (main) OnFailure ("cannot connect") or OnSuccess, pending
//                   count - 1, "Tarnbeck Command Complete" with the result
//                   text, AfterComplete, then the request deletes itself
//
// Windows follow requests only through the two notifications and
// IsRequestPending.

#include <memory>
#include <string>

#include "QMObserver.h"
#include "QMTarnbeckData.h"
#include "QMTarnbeckSocket.h"

class QMNotifyMainThread;
class QMTarnbeckSocket;

class QMTarnbeckSendCommand : public QMObserver {
public:
    explicit QMTarnbeckSendCommand(std::string sentText);
    ~QMTarnbeckSendCommand() override;

    // The main-thread wake-up after the exchange.
    void Notify(const QMNotification& notification) override;
    virtual void Execute();

    std::string GetSentText() const { return fSentText; }
    std::string GetResultText() const { return fResultText; }

    // Whether any request is between Execute and its completion.
    static bool IsRequestPending() { return sPending != 0; }
    static int GetPendingCount() { return sPending; }

protected:
    virtual void PrepareRequest() {}
    virtual QMTarnbeckData BuildRequest() = 0;
    // Worker thread.
    virtual void OnSocket(QMTarnbeckSocket* socket);
    virtual void OnFailure();
    virtual void OnSuccess() = 0;
    virtual void PostCommandSent();
    virtual void PostCommandComplete();
    virtual void AfterComplete() {}

    void SetResultText(std::string_view text) { fResultText = std::string(text); }
    const QMTarnbeckData& GetResponse() const { return fResponse; }
    // Why the exchange brought no usable answer (kNone when it did). An
    // answer without an action counts as not understood.
    QMTarnbeckFault GetFault() const { return fFault; }

private:
    void Send();
    void OnComplete();

    QMTarnbeckData fResponse;
    QMTarnbeckFault fFault = QMTarnbeckFault::kNone;
    std::shared_ptr<QMNotifyMainThread> fNotifier;
    std::string fSentText;
    std::string fResultText;

    static inline int sPending = 0;
};
