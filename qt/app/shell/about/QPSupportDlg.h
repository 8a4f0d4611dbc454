#pragma once

// Help > Customer Support: the program's version, a link to the support
// page of the maker's web site, and "System Info..." which shows what the
// support staff ask about this computer (the program, Qt, the system).

#include <QDialog>

class QPStaticLink;
class QLabel;

class QPSupportDlg : public QDialog {
public:
    explicit QPSupportDlg(QWidget* parent);

    QLabel& GetVersion() { return *fVersion; }
    QPStaticLink& GetLink() { return *fLink; }

    // The computer's details that "System Info..." shows.
    static QString SystemInformation();

private:
    void ShowSystemInformation();

    QLabel* fVersion;
    QPStaticLink* fLink;
};
