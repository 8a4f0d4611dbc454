/*
 * Supplies the defaults for sockets, the local address and a chat window that shows nothing, and
 * owns the controller. The script commands reach the session through a query object registered
 * here, which looks the factory up at each call and answers false when there is none. Asking about
 * a session does not create a controller; only GetController does.
 */
#include "QMCollabFactory.h"

#include "QMAsioNetworkSocket.h"
#include "QMCollabChatDialog.h"
#include "QMCollabController.h"
#include "QMSPCommandServices.h"
#include "QMSPDocument.h"

namespace {

// What the script commands ask: whether a session shares a document.
class CollabSessionQuery : public QMLiveSessionQuery {
public:
    bool IsSessionRunning() const override {
        QMCollabFactory* factory = QMCollabFactory::Instance();
        return factory != nullptr && factory->IsSessionActive();
    }
    bool IsSessionDocument(const QMDocument& document) const override {
        QMCollabFactory* factory = QMCollabFactory::Instance();
        return factory != nullptr && factory->IsSessionDocument(&document);
    }
};

}  // namespace

QMCollabFactory::QMCollabFactory() {
    // An existing query is kept, so making a second factory does not replace it.
    if (QMLiveSessionQuery::Instance() == nullptr) QMLiveSessionQuery::SetInstance(new CollabSessionQuery);
}

QMCollabFactory::~QMCollabFactory() = default;

QMCollabController& QMCollabFactory::GetController() {
    if (!fController) fController = std::make_unique<QMCollabController>();
    return *fController;
}

std::unique_ptr<QMNetworkSocketImp> QMCollabFactory::CreateSocketImp(QMNetworkSocket* owner) {
    return QMAsioNetworkSocket::Make(owner);
}

std::string QMCollabFactory::GetLocalAddress() { return QMLocalHostAddress(); }

std::unique_ptr<QMCollabChatDialog> QMCollabFactory::CreateChatDialog(QMCollabChatController& chat) {
    return std::make_unique<QMNullCollabChatDialog>(&chat);
}

bool QMCollabFactory::IsSessionActive() { return fController && fController->IsSessionActive(); }

bool QMCollabFactory::IsSessionDocument(const QMDocument* document) {
    // The null check matters: a controller without a document would otherwise match a null
    // argument. The cast compares both as QMDocument pointers.
    return fController && document != nullptr &&
           static_cast<const QMDocument*>(fController->GetDocument()) == document;
}

bool QMCollabFactory::CanStartSession() {
    QMCollabFactory* factory = Instance();
    // Without a factory no session can be running, so the answer is true.
    return factory == nullptr || !factory->IsSessionActive();
}
