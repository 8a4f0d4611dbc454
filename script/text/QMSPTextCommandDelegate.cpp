#include "QMSPTextCommandDelegate.h"

#include "QMBaseToken.h"
#include "QMOStream.h"

void QMBaseToken::Write(QMOStream& out) const { out.WriteString(fName); }

const QMBaseToken* QMSPTextCommandDelegate::Unregister(const QMBaseToken& token) {
    const QMBaseToken* previous = fCurrent;
    if (fCurrent == &token) {
        fCurrent = nullptr;
        fForwarding = false;
    }
    return previous;
}

bool QMSPTextCommandDelegate::Register(const QMBaseToken& token) {
    if (fCurrent == nullptr || !fCurrent->IsForward()) fCurrent = &token;
    if (!AllowEdit()) {
        // A refused nested edit leaves the outer edit current, so that the
        // outer edit's own unregistering still ends the forwarding.
        if (fCurrent == &token) {
            fCurrent = nullptr;
            fForwarding = false;
        }
        return false;
    }
    if (!fForwarding) fForwarding = token.IsForward();
    return true;
}
