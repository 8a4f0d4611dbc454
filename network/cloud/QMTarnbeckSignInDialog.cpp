#include "QMTarnbeckSignInDialog.h"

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
    QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kTarnbeckCommandComplete);
}

QMTarnbeckSignInDialog::~QMTarnbeckSignInDialog() { QMNotificationCenter::Instance()->RemoveObserver(this, {}); }

void QMTarnbeckSignInDialog::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (!message || message->GetName() != QMNotificationNames::kTarnbeckCommandComplete) return;
    const std::string info = message->GetInfo();
    if (info == QMTarnbeckText::kCouldNotConnect)
        ShowError(QMTarnbeckMgr::IsServerNamed() ? "Unable to connect" : std::string(QMTarnbeckText::kNoServer));
    else if (info == QMTarnbeckText::kInvalidLogin || QMTarnbeckText::IsFaultText(info))
        ShowError(info);
    else if (info == QMTarnbeckText::kSignedIn)
        OnSignedIn();
}

void QMTarnbeckSignInDialog::Init() {
    QMPreference preference;
    bool autoSignIn = false;
    std::string username;
    preference.GetBool(QMPrefKeys::kTarnbeckAutoSignIn, autoSignIn);
    preference.GetString(QMPrefKeys::kTarnbeckUsername, username);
    FocusUsername();
    SetAutoSignIn(autoSignIn);
    if (autoSignIn) {
        SetUsername(username);
        if (!username.empty()) FocusPassword();
    }
    // Said before the writer types a password that cannot go anywhere.
    if (!QMTarnbeckMgr::IsServerNamed()) SetStatusText(std::string(QMTarnbeckText::kNoServer));
}

void QMTarnbeckSignInDialog::EnableAll(bool on) {
    EnableSignIn(on);
    EnableCancel(on);
    EnableUsername(on);
    EnablePassword(on);
    EnableAutoSignIn(on);
}

void QMTarnbeckSignInDialog::SignIn() {
    EnableAll(false);
    SetStatusText("Connecting...");
    (new QMTarnbeckSignInCommand(GetUsername(), GetPassword()))->Execute();
}

void QMTarnbeckSignInDialog::ShowError(const std::string& text) {
    SetStatusText(text);
    EnableAll(true);
    FocusPassword();
}

void QMTarnbeckSignInDialog::OnSignedIn() {
    QMPreference preference;
    const bool autoSignIn = GetAutoSignIn();
    preference.SetBool(QMPrefKeys::kTarnbeckAutoSignIn, autoSignIn);
    if (autoSignIn) {
        preference.SetString(QMPrefKeys::kTarnbeckUsername, GetUsername());
        // Routed to the keyring by the preferences (QMSecretStore).
        preference.SetString(QMPrefKeys::kTarnbeckPassword, GetPassword());
    } else {
        preference.DeleteValue(QMPrefKeys::kTarnbeckUsername);
        preference.DeleteValue(QMPrefKeys::kTarnbeckPassword);
    }
    Close();
}

void QMTarnbeckSignInDialog::OnCancel() {
    if (QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance()) manager->SetSignInOffer(false);
}
