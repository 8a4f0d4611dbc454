/*
 * Runs one copy's side of a session, from the start dialogs to the closing of the connection.
 * StartSession makes the chat, starts a server when hosting, and joins through the client, so host
 * and guests share one path. Outgoing packets pass through SendPacket. The client calls
 * ProcessNextPacket for incoming ones, which updates fHasControl and fTransferred here before the
 * edit delegate and the chat see the packet. EndSession undoes all of it and keeps the old chat
 * until the next start.
 */
#include "QMCollabController.h"

#include <filesystem>

#include "QMAlert.h"
#include "QMCollabChatController.h"
#include "QMCollabChatDialog.h"
#include "QMCollabFactory.h"
#include "QMCollabPacket.h"
#include "QMCollabPassphrase.h"
#include "QMCollabTexts.h"
#include "QMDataStream.h"
#include "QMDialogTypes.h"
#include "QMException.h"
#include "QMLog.h"
#include "QMMemObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScopedValue.h"

namespace C = QMCollabCommands;

namespace {

QMCollabPacket Packet(std::string_view command, std::string argument, int32_t value) {
    return QMCollabPacket(std::string(command), std::move(argument), value);
}

}  // namespace

QMCollabController::QMCollabController() = default;

QMCollabController::~QMCollabController() {
    fDelegate.SetText(nullptr);
    fClient.Close();
    fChat.reset();
    fEndedChat.reset();
    fServer.reset();
}

std::string QMCollabController::GetVersionText() {
    QMCollabFactory* factory = QMCollabFactory::Instance();
    return factory != nullptr ? factory->GetVersionText() : std::string("9.0.2");
}

// With a session already active, the dialogs, server and connection are skipped and only the
// document changes. fTransferred is false again by then, so the next "session start" sends the new
// script.
bool QMCollabController::StartSession(bool isHost, QMSPDocument* document) {
    if (document == nullptr) return false;
    fDocument = document;
    fTransferred = false;
    fClient.ClearQueue();
    if (!fActive) {
        QMCollabFactory* factory = QMCollabFactory::Instance();
        if (factory == nullptr) return false;
        QMCollabSessionChoice choice;
        choice.userName = fUserName;
        if (isHost) {
            choice.address = QMNetworkAddress(factory->GetLocalAddress(), 0);
            if (!factory->RunStartSessionDialog(choice)) return false;
        } else if (!factory->RunJoinSessionDialog(choice)) {
            return false;
        }
        fIsHost = isHost;
        fHasControl = isHost;
        fAddress = choice.address;
        fUserName = choice.userName;
        fPassphrase = choice.passphrase;
        fClient.SetPassphrase(fPassphrase);
        fEndedChat.reset();
        fChat = std::make_unique<QMCollabChatController>(this, fUserName);
        // Checked before either side connects, because answering the challenge needs the OpenSSL
        // library.
        if (!QMCollabPassphrase::Ready()) {
            fActive = false;
        } else if (!isHost) {
            fActive = JoinServer();
        } else if (StartServer()) {
            // The host joins its own server as a client. If that fails, the listening server is
            // taken down again, so a failed start leaves none behind.
            fActive = JoinServer();
            if (!fActive) {
                fServer.reset();
                fClient.Close();
            }
        }
        if (!fActive) {
            fHasControl = false;
            ShowAlert(QMCollabText(QMCollabTexts::kCouldNotStart), "", kQMAlertButtonsOK, InformationDialogType());
            return false;
        }
        fChat->OpenChat(!isHost, fAddress.host, std::to_string(fAddress.port));
        // Only the host holds control at this point. Its own chat is told directly and nothing is
        // sent.
        if (fHasControl) fChat->HandlePacket(Packet(C::kChangeControl, fUserName, 1));
    }
    QMSPText& text = document->GetSPText();
    text.SetCommandDelegate(&fDelegate);
    fDelegate.SetText(&text);
    PostSessionChange();
    return true;
}

bool QMCollabController::StartServer() {
    if (!fIsHost) return false;
    if (!fServer) fServer = std::make_unique<QMCollabServer>(fPassphrase, GetVersionText(), fLimits);
    if (fServer->IsListening()) return false;
    // Where the host's dialog said, and nowhere else.
    if (!fServer->Listen(fAddress)) return false;
    // Port 0 lets the system choose one.
    if (fAddress.port == 0) fAddress.port = fServer->GetListeningAddress().port;
    return true;
}

// The order matters: the local address that SetHostConnection needs exists only once the
// connection is made. "add user" carries 2, so it is relayed to everybody but this copy.
bool QMCollabController::JoinServer() {
    if (!fClient.Connect(fAddress)) return false;
    // The host's server tells its own copy's connection from the guests'
    // by this end of it.
    if (fServer) fServer->SetHostConnection(fClient.GetSocket().GetLocalAddress());
    fClient.SendPacket(Packet(C::kAddUser, fUserName, 2));
    return true;
}

// The order of the steps is the protocol. "session start" is preceded by the title and script, so
// guests have the document when the start arrives. A request for control is dropped when this copy
// already holds it. After "update user" the holder names itself again, so the others know the
// holder by its current name. "disconnect" is handed to the client before EndSession closes it.
void QMCollabController::SendPacket(const QMCollabPacket& packet) {
    if (packet.Is(C::kSessionStart) && fDocument != nullptr && !fTransferred) SendDocument();
    if (!(packet.Is(C::kRequestControl) && fHasControl)) fClient.SendPacket(packet);
    if (packet.Is(C::kUpdateUser) && fHasControl) fClient.SendPacket(Packet(C::kChangeControl, fUserName, 2));
    if (packet.Is(C::kDisconnect)) EndSession();
}

void QMCollabController::SendDocument() {
    const bool hasWindow = fDocument->GetPlatformDocument() != nullptr;
    // The file's name only: where the host keeps it is none of the guests'
    // business.
    const std::string title =
        hasWindow ? std::filesystem::path(fDocument->GetPathName()).filename().string() : std::string();
    fClient.SendPacket(Packet(C::kDocumentTitle, title, 1));
    QMMemObject block(0, 256);
    {
        QMODataStream out(block);
        fDocument->Write(out);
    }
    // The value 2 keeps the script from coming back to the host, which would otherwise read its
    // own document over itself.
    fClient.SendPacket(QMCollabPacket(std::string(C::kDocument), block, 2));
    fTransferred = true;
    if (fChat) fChat->UpdateButtons();
    // Nobody else joins once the script is out.
    if (fServer) fServer->Close();
}

void QMCollabController::EndSession() {
    // Must come before the client closes. The host answers a release by taking control itself, so
    // control is not left with a guest who has gone.
    if (fHasControl && !fIsHost) fClient.SendPacket(Packet(C::kReleaseControl, "", 1));
    fDelegate.SetText(nullptr);
    fClient.Close();
    if (fServer) fServer->Close();
    fActive = false;
    fHasControl = false;
    fTransferred = false;
    fPassphrase.clear();
    fClient.SetPassphrase({});
    if (fChat) {
        fChat->GetWindow().Close();
        fEndedChat = std::move(fChat);
    }
    fServer.reset();
    fDocument = nullptr;
    PostSessionChange();
}

void QMCollabController::HostConnectionLost() {
    // Makes up the "session end" packet locally, since the server can no longer send one. After
    // EndSession fChat is null and nothing more is reported.
    if (fChat) fChat->HandlePacket(Packet(C::kSessionEnd, "", 1));
}

void QMCollabController::ReceiveDocument(const std::string& bytes) {
    if (fDocument == nullptr) return;
    try {
        // The flag is true while the script is read, and is set for good only after the read
        // succeeds. A script that throws leaves the session not started.
        const QMScopedValue<bool> transferred(fTransferred, true);
        fDocument->ReadFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
    } catch (const QMException& error) {
        QMLog::Warning(std::string("Collaboration: the host's script could not be read: ") + error.what());
        return;
    }
    fTransferred = true;
    if (fChat) fChat->UpdateButtons();
    if (fDocument->GetPlatformDocument() != nullptr) fDocument->UpdateAllViews();
}

// False means that nothing was handled, that the versions differ, that the session ended on the
// way, or that the chat answered false.
bool QMCollabController::ProcessNextPacket() {
    if (!fActive) return false;
    const QMCollabPacket packet = fClient.TakeNextPacket();
    if (packet.IsInvalid()) return false;
    const std::string& argument = packet.GetArgument();
    if (packet.Is(C::kDocument)) {
        ReceiveDocument(argument);
    } else if (packet.Is(C::kDocumentTitle)) {
        // A document without a window has no title to set.
        if (fDocument != nullptr && fDocument->GetPlatformDocument() != nullptr) fDocument->SetTitle(argument);
    } else if (packet.Is(C::kAcknowledgement)) {
        // The texts must match exactly: "9.0.2" against "9.0.3" ends the session for this copy.
        if (argument != GetVersionText()) {
            ShowVersionMismatch(argument);
            return false;
        }
    } else if (packet.Is(C::kRequestControl)) {
        // Only the holder asks its writer, and only once the script is out. A refusal sends
        // nothing back.
        if (fHasControl && fTransferred &&
            ShowAlert(argument + QMCollabText(QMCollabTexts::kHasRequested), "", kQMAlertButtonsOKCancel,
                      QuestionDialogType()) == kQMAlertOK) {
            // Given up before the grant is sent, so two copies do not hold control at once. The
            // grant is relayed to everybody, this copy included.
            fHasControl = false;
            SendPacket(Packet(C::kChangeControl, argument, 1));
        }
    } else if (packet.Is(C::kReleaseControl)) {
        // Guests ignore a release. The host alone answers it, by naming itself the holder.
        if (fIsHost) SendPacket(Packet(C::kChangeControl, fUserName, 1));
    } else if (packet.Is(C::kChangeControl)) {
        // One packet both gives and takes control: with "Ann" as the argument, Ann's copy gets
        // true and every other copy false.
        fHasControl = argument == fUserName;
    }
    // The session may have ended while the control question was open, so this is asked again
    // before the delegate and the chat are used.
    if (!fActive) return false;
    fDelegate.HandlePacket(packet);
    return fChat ? fChat->HandlePacket(packet) : false;
}

void QMCollabController::ShowVersionMismatch(const std::string& hostVersion) {
    if (!fChat) return;
    ShowAlert(QMCollabText(QMCollabTexts::kOtherVersion) + hostVersion + QMCollabText(QMCollabTexts::kYourVersion) +
                  GetVersionText() + QMCollabText(QMCollabTexts::kNotPossible),
              "", kQMAlertButtonsOK, WarningDialogType());
    fChat->HandlePacket(Packet(C::kSessionEnd, "", 1));
    fChat->GetWindow().Disable();
    // Stops the client's loop, so packets queued behind the acknowledgement are not handled.
    fActive = false;
}

// The same notification is posted when a session starts and when it ends, so an observer has to
// ask the controller which it was. Both callers post it last, once their state is settled.
void QMCollabController::PostSessionChange() {
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kCollabSessionStarted, nullptr);
}
