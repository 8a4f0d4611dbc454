/*
 * Passes edits both ways between the attached text and the controller's session. For a local edit,
 * AllowEdit checks control and has Send pack the selection and the current token before the edit
 * runs. For a received one, HandlePacket gives those same two parts to ReplayEditCommand with
 * fReplaying set, so that AllowEdit lets the replayed edit through without sending it back.
 */
#include "QMSPTextCollabCommandDelegate.h"

#include <exception>

#include "QMBaseToken.h"
#include "QMCollabController.h"
#include "QMCollabPacket.h"
#include "QMEditOperationNames.h"
#include "QMIStream.h"
#include "QMLog.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMSPText.h"
#include "QMSPTextReplay.h"
#include "QMScopedValue.h"

// Makes the attached text forget this delegate, as its pointer would dangle afterwards.
QMSPTextCollabCommandDelegate::~QMSPTextCollabCommandDelegate() { SetText(nullptr); }

void QMSPTextCollabCommandDelegate::SetText(QMSPText* text) {
    if (fText != nullptr && fText != text) fText->SetCommandDelegate(nullptr);
    fText = text;
}

bool QMSPTextCollabCommandDelegate::AllowEdit() {
    const QMBaseToken* token = GetCurrentToken();
    if (!fController.IsSessionStarted()) return false;
    // Asked before the replay test, so typefill depends on control even while an edit is being
    // replayed.
    if (token != nullptr && token->GetName() == QMEditOperationNames::kTypefillEnabled)
        return fController.HasControl();
    // A replayed edit runs and is never sent on.
    if (fReplaying) return true;
    if (!fController.HasControl()) return false;
    if (!IsForwarding() && token != nullptr && token->IsForward()) Send();
    return true;
}

void QMSPTextCollabCommandDelegate::Send() {
    QMMemObject block(0, 256);
    {
        QMOStream out(block);
        out.WriteRange(fText->GetSelectionRange());
        out.WriteObject(*GetCurrentToken());
    }
    fController.SendPacket(QMCollabPacket(std::string(QMCollabCommands::kCommand), block, 2));
}

void QMSPTextCollabCommandDelegate::Detach() {
    // Cleared before EndSession, so that whatever it calls back here finds no text.
    fText = nullptr;
    fController.EndSession();
}

bool QMSPTextCollabCommandDelegate::HandlePacket(const QMCollabPacket& packet) {
    if (!packet.Is(QMCollabCommands::kCommand) || fText == nullptr) return false;
    const QMScopedValue<bool> replaying(fReplaying, true);
    const std::string& bytes = packet.GetArgument();
    QMMemObject block(static_cast<int32_t>(bytes.size()), 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    QMIStream in(block);
    in.Rewind();
    try {
        std::string why;
        const QMReplayResult result = ReplayEditCommand(*fText, in, &why);
        if (result == QMReplayResult::kRefused)
            QMLog::Warning("Collaboration: an edit this copy does not replay was ignored");
        else if (result == QMReplayResult::kOutside)
            QMLog::Warning("Collaboration: refused an edit outside this copy's script: " + why);
    } catch (const std::exception& error) {
        // The stream's and the text engine's failures alike: a damaged
        // record changes nothing.
        QMLog::Warning(std::string("Collaboration: a damaged edit was ignored: ") + error.what());
    }
    // True for a refused or damaged edit as well: the packet was a command and has been dealt
    // with.
    return true;
}
