#pragma once

// Signing in: the login request and the sign-in dialog's model. The
// dialog sends the request and stays open; the request's completion tells
// it what happened. With Auto Sign In the user name is kept in the
// settings and the password in the keyring (never the settings file).

#include <optional>
#include <string>

#include "QMObserver.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckSignInDialogFactory.h"

class QMTarnbeckSignInCommand : public QMTarnbeckSendCommand {
public:
    QMTarnbeckSignInCommand(std::string username, std::string password);

protected:
    QMTarnbeckData BuildRequest() override;
    void OnSuccess() override;

private:
    std::string fUsername;
    std::string fPassword;
};

// The sign-in dialog's state: the user name and Auto Sign In it opens
// with, the status line, whether a request runs (every control is off then),
// where the keyboard focus goes, and whether the writer is signed in (the
// dialog closes). Each change is posted as "Tarnbeck Sign In Changed" with
// the model as sender; the window reads the state then. The password is
// held only while its request runs, and only to keep it in the keyring.
class QMTarnbeckSignInDialog : public QMObserver {
public:
    enum class Field { kUsername, kPassword };

    // Reads the kept user name and Auto Sign In.
    QMTarnbeckSignInDialog();
    ~QMTarnbeckSignInDialog() override;
    QMTarnbeckSignInDialog(const QMTarnbeckSignInDialog&) = delete;
    QMTarnbeckSignInDialog& operator=(const QMTarnbeckSignInDialog&) = delete;

    void Notify(const QMNotification& notification) override;

    const std::string& GetUsername() const { return fUsername; }
    bool GetAutoSignIn() const { return fAutoSignIn; }
    const std::string& GetStatusText() const { return fStatus; }
    bool IsBusy() const { return fBusy; }
    bool IsSignedIn() const { return fSignedIn; }
    // The field that should take the keyboard focus, once per request.
    std::optional<Field> TakeFocus();

    void SignIn(const std::string& username, const std::string& password, bool autoSignIn);
    void ShowError(const std::string& text);
    void OnSignedIn();
    // Work Offline / Don't Add.
    void OnCancel();

private:
    void Changed();

    std::string fUsername;
    std::string fPassword;
    bool fAutoSignIn = false;
    std::string fStatus;
    bool fBusy = false;
    bool fSignedIn = false;
    std::optional<Field> fFocus;
};
