/*
 * Links a participant's chat window with the collaboration session. The window's actions become
 * packets sent through the controller, and HandlePacket turns incoming packets into transcript
 * lines and changes to the participant list. A newcomer's add-user packet is answered with an
 * update-user packet bearing this user's name, which is how the newcomer learns who is present.
 * The dialog methods at the end keep the participants with a flag for who holds control, and ask
 * before a session is started or left.
 */
#include "QMCollabChatController.h"

#include "QMAlert.h"
#include "QMCollabChatDialog.h"
#include "QMCollabController.h"
#include "QMCollabFactory.h"
#include "QMCollabPacket.h"
#include "QMCollabTexts.h"
#include "QMDialogTypes.h"

namespace C = QMCollabCommands;

namespace {

namespace T = QMCollabTexts;

// A notice of the session in the transcript: the mark, a name (cut to what
// a window shows), the event.
std::string Notice(const std::string& name, int32_t event) {
    return QMCollabText(T::kNoticeMark) + QMCollabCutText(name, kQMCollabMostShownName) + QMCollabText(event);
}

}  // namespace

QMCollabChatController::QMCollabChatController(QMCollabController* controller, std::string userName)
    : fUserName(std::move(userName)), fController(controller) {
    if (QMCollabFactory* factory = QMCollabFactory::Instance()) fWindow = factory->CreateChatDialog(*this);
    if (!fWindow) fWindow = std::make_unique<QMNullCollabChatDialog>(this);
}

QMCollabChatController::~QMCollabChatController() = default;

void QMCollabChatController::Send(const QMCollabPacket& packet) {
    if (fController != nullptr) fController->SendPacket(packet);
}

bool QMCollabChatController::HandlePacket(const QMCollabPacket& packet) {
    const std::string& argument = packet.GetArgument();
    if (packet.Is(C::kChat)) {
        // The host cuts long lines; a host that is no copy of the program
        // might not.
        fWindow->AddText(QMCollabCutText(argument, kQMCollabMostChatLine));
    } else if (packet.Is(C::kChangeControl)) {
        fWindow->SetControlHolder(argument);
    } else if (packet.Is(C::kUpdateUser)) {
        fWindow->AddUser(argument);
        // A user "Writer" who receives an update for "Writer" becomes "Writer2", and the new name
        // goes to the controller, the other participants and the own window. Should "Writer2" come
        // in as well, the next name is "Writer22".
        if (argument == fUserName) {
            // Another participant has this name already.
            fUserName += "2";
            if (fController != nullptr) fController->Rename(fUserName);
            Send(QMCollabPacket(packet.GetCommand(), fUserName, packet.GetValue()));
            fWindow->AddUser(fUserName);
        }
    } else if (packet.Is(C::kAddUser)) {
        fWindow->AddUser(argument);
        Send(QMCollabPacket(std::string(C::kUpdateUser), fUserName, 2));
    } else if (packet.Is(C::kDisconnect)) {
        fWindow->RemoveUser(argument);
    } else if (packet.Is(C::kSessionEnd)) {
        fWindow->AddText(QMCollabText(T::kConnectionLost));
    } else {
        // Tells the caller that the packet is not one the chat handles.
        return false;
    }
    return true;
}

void QMCollabChatController::SendChat(const std::string& text) {
    // Sends "Writer: Hello" for the text "Hello". The line is not added to the window here; chat
    // lines enter the transcript through HandlePacket.
    Send(QMCollabPacket(std::string(C::kChat), fUserName + ": " + text, 1));
}

void QMCollabChatController::Disconnect() { Send(QMCollabPacket(std::string(C::kDisconnect), fUserName, 1)); }

void QMCollabChatController::StartSession() { Send(QMCollabPacket(std::string(C::kSessionStart), "", 2)); }

void QMCollabChatController::RequestControl() {
    Send(QMCollabPacket(std::string(C::kRequestControl), fUserName, 1));
}

void QMCollabChatController::OpenChat(bool isGuest, const std::string& host, const std::string& port) {
    fWindow->Open(isGuest, host, port);
    // The own name is entered directly, without waiting for a packet.
    fWindow->AddUser(fUserName);
}

bool QMCollabChatController::IsConnected() const {
    // Without a controller this and the next two queries answer false.
    return fController != nullptr && fController->GetClient().IsConnected();
}
bool QMCollabChatController::HasControl() const { return fController != nullptr && fController->HasControl(); }
bool QMCollabChatController::IsSessionStarted() const {
    return fController != nullptr && fController->IsSessionStarted();
}
void QMCollabChatController::UpdateButtons() { fWindow->UpdateButtons(); }

// The window's model.

void QMCollabChatDialog::AddUser(const std::string& name) {
    // A name already listed is left alone, so repeated updates bring no second notice of joining.
    // A new participant starts without control.
    if (!fParticipants.emplace(name, false).second) return;
    ShowUsers(fParticipants);
    AddText(Notice(name, T::kHasJoined));
}

void QMCollabChatDialog::RemoveUser(const std::string& name) {
    fParticipants.erase(name);
    ShowUsers(fParticipants);
    AddText(Notice(name, T::kHasLeft));
}

void QMCollabChatDialog::SetControlHolder(const std::string& name) {
    // A repeated packet for the present holder changes nothing and adds no notice.
    if (auto found = fParticipants.find(name); found != fParticipants.end() && found->second) return;
    // Sets one flag and clears the others in the same pass. A name not in the list clears them
    // all.
    for (auto& [participant, holds] : fParticipants) holds = participant == name;
    ShowUsers(fParticipants);
    AddText(Notice(name, T::kHasControl));
    UpdateButtons();
}

void QMCollabChatDialog::OnStartSessionClicked() {
    // The warning is shown only while no session has started, and the start packet goes out only
    // after OK.
    if (fChat != nullptr && !fChat->IsSessionStarted() &&
        ShowAlert(QMCollabText(T::kStarting), QMCollabText(T::kStartingDetail),
                  kQMAlertButtonsOKCancel, WarningDialogType()) == kQMAlertOK)
        fChat->StartSession();
    UpdateButtons();
}

bool QMCollabChatDialog::OnCloseClicked() {
    if (fChat == nullptr) return true;
    // Returning false keeps the window open. Without a connection there is no question, but
    // Disconnect is still called.
    if (fChat->IsConnected() &&
        ShowAlert(QMCollabText(T::kLeaveQuestion), "", kQMAlertButtonsOKCancel,
                  InformationDialogType()) != kQMAlertOK)
        return false;
    fChat->Disconnect();
    return true;
}
