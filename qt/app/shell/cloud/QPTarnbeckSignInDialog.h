#pragma once

// "Tarnbeck Sign In": user name, password, Auto Sign In, and Sign In with
// Work Offline (or, before adding a script, Don't Add). Sign In keeps the
// dialog open while the request runs; it closes once signed in.

#include <QDialog>

#include "QMTarnbeckSignInDialog.h"
#include "QMTarnbeckSignInDialogFactory.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QPTarnbeckSignInDialog : public QDialog, public QMTarnbeckSignInDialog {
public:
    QPTarnbeckSignInDialog(QWidget* parent, bool toAdd);

    void RunModal() override;
    void Close() override;
    std::string GetUsername() const override;
    std::string GetPassword() const override;
    bool GetAutoSignIn() const override;
    void SetUsername(const std::string& text) override;
    void SetPassword(const std::string& text) override;
    void SetAutoSignIn(bool on) override;
    void SetStatusText(const std::string& text) override;
    void EnableSignIn(bool on) override;
    void EnableCancel(bool on) override;
    void EnableUsername(bool on) override;
    void EnablePassword(bool on) override;
    void EnableAutoSignIn(bool on) override;
    void FocusPassword() override;
    void FocusUsername() override;

    void accept() override;
    void reject() override;

private:
    QLineEdit* fUsername;
    QLineEdit* fPassword;
    QCheckBox* fAutoSignIn;
    QLabel* fStatus;
    QPushButton* fSignIn;
    QPushButton* fCancel;
};

class QPTarnbeckSignInDialogFactory : public QMTarnbeckSignInDialogFactory {
public:
    void RunSignInDialog() override;
    void RunSignInToAddDialog() override;
};
