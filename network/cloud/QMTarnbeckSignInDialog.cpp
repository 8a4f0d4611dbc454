/*
 * Signs the user in and keeps the dialog's state in step with the request. SignIn starts a
 * command, whose OnSuccess stores the credentials and project list in the manager and leaves a
 * result text, which reaches Notify as the info of a notification. Notify turns that text into
 * ShowError, which readies the dialog for another try, or OnSignedIn, which keeps or removes the
 * saved login. Changed then tells the window to read the new state.
 */
#include "QMTarnbeckSignInDialog.h"

#include <utility>

#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckRequests.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVocabulary.h"

QMTarnbeckSignInCommand::QMTarnbeckSignInCommand(std::string username, std::string password)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kSigningIn)),
      fUsername(std::move(username)),
      fPassword(std::move(password)) {}

QMTarnbeckData QMTarnbeckSignInCommand::BuildRequest() {
    return QMTarnbeckData(fUsername, fPassword, QMTarnbeck::kLoginRequest, std::string());
}

void QMTarnbeckSignInCommand::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    // Only the server's own no is a wrong user name or password; an answer
    // that is none says what happened instead.
    if (response.GetAction() != QMTarnbeck::kLoginResponse) {
        // A reported fault wins; without one, an unexpected action reads as kNotUnderstood,
        // because FaultText answers an empty text for kNone.
        SetResultText(QMTarnbeckText::FaultText(GetFault() != QMTarnbeckFault::kNone ? GetFault()
                                                                                     : QMTarnbeckFault::kNotUnderstood));
        return;
    }
    if (response.GetBody() != QMTarnbeck::kYes) {
        SetResultText(QMTarnbeckText::kInvalidLogin);
        return;
    }
    QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    manager->SetCredentials(fUsername, fPassword);
    SetResultText(QMTarnbeckText::kSignedIn);
    manager->SetProjectList(response.GetField(QMTarnbeck::kProjectList));
    QMTarnbeckRequests::CheckOpenProjects();
}

QMTarnbeckSignInDialog::QMTarnbeckSignInDialog() {
    QMPreference preference;
    std::string username;
    preference.GetBool(QMPrefKeys::kTarnbeckAutoSignIn, fAutoSignIn);
    preference.GetString(QMPrefKeys::kTarnbeckUsername, username);
    fFocus = Field::kUsername;
    // The kept name fills the field only with Auto Sign In on; if it is not empty, the focus skips
    // ahead to the password.
    if (fAutoSignIn) {
        fUsername = username;
        if (!username.empty()) fFocus = Field::kPassword;
    }
    // Said before the writer types a password that cannot go anywhere.
    if (!QMTarnbeckMgr::IsServerNamed()) fStatus = QMTarnbeckText::kNoServer;
    QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kTarnbeckCommandComplete);
}

QMTarnbeckSignInDialog::~QMTarnbeckSignInDialog() { QMNotificationCenter::Instance()->RemoveObserver(this, {}); }

void QMTarnbeckSignInDialog::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (!message || message->GetName() != QMNotificationNames::kTarnbeckCommandComplete) return;
    const std::string info = message->GetInfo();
    // Outcomes are told apart by the info text alone, so the commands must report the very
    // constants compared here; a text matching none leaves the state as it was.
    if (info == QMTarnbeckText::kCouldNotConnect)
        ShowError(QMTarnbeckMgr::IsServerNamed() ? "Unable to connect" : std::string(QMTarnbeckText::kNoServer));
    else if (info == QMTarnbeckText::kInvalidLogin || QMTarnbeckText::IsFaultText(info))
        ShowError(info);
    else if (info == QMTarnbeckText::kSignedIn)
        OnSignedIn();
}

// Clears fFocus while answering it, so a second call gets nothing until the focus is set again.
std::optional<QMTarnbeckSignInDialog::Field> QMTarnbeckSignInDialog::TakeFocus() { return std::exchange(fFocus, {}); }

void QMTarnbeckSignInDialog::Changed() {
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTarnbeckSignInChanged, this);
}

void QMTarnbeckSignInDialog::SignIn(const std::string& username, const std::string& password, bool autoSignIn) {
    fUsername = username;
    fPassword = password;
    fAutoSignIn = autoSignIn;
    // The busy state is posted before Execute, so that "Connecting..." cannot overwrite an outcome
    // that arrives at once.
    fBusy = true;
    fStatus = "Connecting...";
    Changed();
    (new QMTarnbeckSignInCommand(username, password))->Execute();
}

void QMTarnbeckSignInDialog::ShowError(const std::string& text) {
    fPassword.clear();
    fStatus = text;
    fBusy = false;
    fFocus = Field::kPassword;
    Changed();
}

void QMTarnbeckSignInDialog::OnSignedIn() {
    QMPreference preference;
    preference.SetBool(QMPrefKeys::kTarnbeckAutoSignIn, fAutoSignIn);
    if (fAutoSignIn) {
        preference.SetString(QMPrefKeys::kTarnbeckUsername, fUsername);
        // Routed to the keyring by the preferences (QMSecretStore).
        preference.SetString(QMPrefKeys::kTarnbeckPassword, fPassword);
    } else {
        // A login kept from an earlier sign-in goes when Auto Sign In is now off.
        preference.DeleteValue(QMPrefKeys::kTarnbeckUsername);
        preference.DeleteValue(QMPrefKeys::kTarnbeckPassword);
    }
    // Cleared only after the write above, which still needs the password.
    fPassword.clear();
    fSignedIn = true;
    Changed();
}

void QMTarnbeckSignInDialog::OnCancel() {
    if (QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance()) manager->SetSignInOffer(false);
}
