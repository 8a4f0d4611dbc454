#pragma once

// "Tarnbeck Sign In": user name, password, Auto Sign In, and Sign In with
// Work Offline (or, before adding a script, Don't Add). Sign In keeps the
// dialog open while the request runs; it closes once signed in.

#include <QDialog>

#include "QMObserver.h"
#include "QMTarnbeckSignInDialog.h"
#include "QMTarnbeckSignInDialogFactory.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Shows its model's state as the model posts each change; Sign In hands the
// model the typed texts.
class QPTarnbeckSignInDialog : public QDialog, public QMObserver {
public:
    QPTarnbeckSignInDialog(QWidget* parent, bool toAdd);
    ~QPTarnbeckSignInDialog() override;

    void Notify(const QMNotification& notification) override;

    void accept() override;
    void reject() override;

private:
    void ShowState();

    QMTarnbeckSignInDialog fModel;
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
