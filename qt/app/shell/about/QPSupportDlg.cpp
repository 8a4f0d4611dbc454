/*
 * Lays out two form groups, the version and the support link, above a row of buttons. OK accepts
 * the dialog; the other button leads to ShowSystemInformation, which puts the text from
 * SystemInformation into a modal box. That text is gathered anew at each click and not stored.
 */
#include "QPSupportDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "QMCommandIDs.h"
#include "QMVersionCheck.h"
#include "QMWebLinks.h"
#include "QPConvert.h"
#include "QPStaticLink.h"

QPSupportDlg::QPSupportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SupportDialog"));
    setWindowTitle(QStringLiteral("Customer Support"));
    auto* layout = new QVBoxLayout(this);

    auto* program = new QGroupBox(QStringLiteral("Quillmate Information"));
    auto* programForm = new QFormLayout(program);
    // Made without a parent: the layouts pass label and group to the dialog, which deletes them,
    // so fVersion holds as long as the dialog does.
    fVersion = new QLabel(QString::fromLatin1(kQMVersionBuildText));
    programForm->addRow(QStringLiteral("Version :"), fVersion);
    layout->addWidget(program);

    auto* support = new QGroupBox(QStringLiteral("Support Information"));
    auto* supportForm = new QFormLayout(support);
    const std::string page = QMWebLinks::WebLinkAddress(QMCommandIDs::kWebSupport);
    fLink = new QPStaticLink(QPToQString(page));
    fLink->SetAddress(page);
    supportForm->addRow(QStringLiteral("Support Home Page:"), fLink);
    layout->addWidget(support);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // With ActionRole the button box emits neither accepted nor rejected for this button, so it
    // needs its own clicked connection.
    QPushButton* systemInfo = buttons->addButton(QStringLiteral("&System Info..."), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The dialog stays open: the details may be asked for again.
    connect(systemInfo, &QPushButton::clicked, this, [this] { ShowSystemInformation(); });
}

QString QPSupportDlg::SystemInformation() {
    // One arg call fills all six places in a single pass, so a percent sign and digit inside a
    // value is not taken for a place.
    return QStringLiteral("Quillmate %1\nQt %2\n%3\nKernel: %4 %5\nProcessor: %6")
        .arg(QString::fromLatin1(kQMVersionBuildText), QString::fromLatin1(qVersion()), QSysInfo::prettyProductName(),
             QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
}

void QPSupportDlg::ShowSystemInformation() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("System Information"), SystemInformation(),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("SystemInformation"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}
