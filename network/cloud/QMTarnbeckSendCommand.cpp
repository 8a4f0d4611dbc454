/*
 * Carries one request from the main thread to the socket's worker thread and back, then deletes
 * itself. The response and fault are written in OnSocket before the notifier is woken and read in
 * OnComplete afterwards, and that order is what keeps the two threads apart. Each command must be
 * made with new and executed once, since OnComplete takes ownership of it.
 */
#include "QMTarnbeckSendCommand.h"

#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMNotifyMainThreadFactory.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckSocket.h"
#include "QMTarnbeckSocketFactory.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVocabulary.h"

QMTarnbeckSendCommand::QMTarnbeckSendCommand(std::string sentText)
    : fSentText(std::move(sentText)), fResultText(QMTarnbeckText::kConnectionError) {
    // Without a factory the notifier stays null, and Send then fails the request at once.
    if (QMNotifyMainThreadFactory* factory = QMNotifyMainThreadFactory::Instance())
        fNotifier = factory->CreateNotifier(this);
}

QMTarnbeckSendCommand::~QMTarnbeckSendCommand() = default;

// A notification without a message is the wake-up; those that carry one are ignored.
void QMTarnbeckSendCommand::Notify(const QMNotification& notification) {
    if (notification.GetMessage() == nullptr) OnComplete();
}

void QMTarnbeckSendCommand::Execute() {
    // Counted before the notification goes out, so its observers already see a request pending.
    ++sPending;
    PostCommandSent();
    PrepareRequest();
    // Must stay last: when nothing can carry the request, the object is already deleted on return.
    Send();
}

void QMTarnbeckSendCommand::Send() {
    const QMTarnbeckData request = BuildRequest();
    QMTarnbeckSocketFactory* factory = QMTarnbeckSocketFactory::Instance();
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    if (!factory || !manager || !fNotifier) {
        // Nothing can carry the request: it fails at once, as unreachable.
        fResponse = QMTarnbeckData();
        fResponse.AddField(QMTarnbeck::kAction, QMTarnbeck::kCannotConnect);
        OnComplete();
        return;
    }
    // The raw pointer stays valid because only OnComplete deletes the object, and on this path it
    // waits for the wake-up from OnSocket.
    factory->SendRequest(manager->GetServer(), request, [this](QMTarnbeckSocket* socket) { OnSocket(socket); });
}

void QMTarnbeckSendCommand::OnSocket(QMTarnbeckSocket* socket) {
    if (socket) {
        fResponse = socket->GetResponseData();
        fFault = socket->GetFault();
    } else {
        fResponse = QMTarnbeckData();
        fResponse.AddField(QMTarnbeck::kAction, QMTarnbeck::kCannotConnect);
    }
    // Touch no member after this, as the main thread may already be deleting the object.
    fNotifier->Notify();
}

void QMTarnbeckSendCommand::OnFailure() {
    // Connected, but the request was refused here: say so, and why.
    const bool refused = fFault == QMTarnbeckFault::kRefusedPlain || fFault == QMTarnbeckFault::kRefusedPlainLocal;
    SetResultText(refused ? QMTarnbeckText::FaultText(fFault) : QMTarnbeckText::kCouldNotConnect);
    if (QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance()) manager->HandleConnectionFailure();
}

void QMTarnbeckSendCommand::PostCommandSent() {
    QMNotificationCenter::Instance()->PostNamedMessageWithInfo(QMNotificationNames::kTarnbeckCommandSent, fSentText,
                                                               nullptr);
}

void QMTarnbeckSendCommand::PostCommandComplete() {
    QMNotificationCenter::Instance()->PostNamedMessageWithInfo(QMNotificationNames::kTarnbeckCommandComplete,
                                                               fResultText, nullptr);
}

void QMTarnbeckSendCommand::OnComplete() {
    // The request goes when this ends, also when a step throws.
    std::unique_ptr<QMTarnbeckSendCommand> self(this);
    // No longer pending, also when a step throws.
    struct CountDown {
        bool done = false;
        void operator()() {
            // The done flag lets the call below and the destructor share one decrement: two
            // pending become one, not zero.
            if (!done && sPending > 0) --sPending;
            done = true;
        }
        ~CountDown() { (*this)(); }
    } countDown;
    if (fResponse.GetAction() == QMTarnbeck::kCannotConnect) {
        OnFailure();
    } else {
        // What went wrong comes first; a request that finds its own answer
        // in the response says better.
        if (fFault == QMTarnbeckFault::kNone && fResponse.GetAction().empty()) fFault = QMTarnbeckFault::kNotUnderstood;
        if (fFault != QMTarnbeckFault::kNone) SetResultText(QMTarnbeckText::FaultText(fFault));
        // Also runs for answers with a fault, so each override has to check the action itself.
        OnSuccess();
    }
    // Lowered before the completion is posted, so observers that ask IsRequestPending no longer
    // count this request.
    countDown();
    PostCommandComplete();
    AfterComplete();
}
