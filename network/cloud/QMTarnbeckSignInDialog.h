#pragma once

// Signing in: the login request and the sign-in dialog's model. The
// dialog sends the request and stays open; the request's completion tells
// it what happened. With Auto Sign In the user name is kept in the
// settings and the password in the keyring (never the settings file).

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

class QMTarnbeckSignInDialog : public QMObserver {
public:
    QMTarnbeckSignInDialog();
    ~QMTarnbeckSignInDialog() override;

    void Notify(const QMNotification& notification) override;

    virtual void RunModal() = 0;
    virtual void Close() = 0;
    virtual std::string GetUsername() const = 0;
    virtual std::string GetPassword() const = 0;
    virtual bool GetAutoSignIn() const = 0;
    virtual void SetUsername(const std::string& text) = 0;
    virtual void SetPassword(const std::string& text) = 0;
    virtual void SetAutoSignIn(bool on) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void EnableSignIn(bool on) = 0;
    virtual void EnableCancel(bool on) = 0;
    virtual void EnableUsername(bool on) = 0;
    virtual void EnablePassword(bool on) = 0;
    virtual void EnableAutoSignIn(bool on) = 0;
    virtual void FocusPassword() = 0;
    virtual void FocusUsername() = 0;

    void Init();
    void SignIn();
    void ShowError(const std::string& text);
    void OnSignedIn();
    // Work Offline / Don't Add.
    void OnCancel();

private:
    void EnableAll(bool on);
};
