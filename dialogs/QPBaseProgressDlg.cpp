/*
 * Builds the progress window and manages the window it holds disabled. Open picks and disables
 * that owner, and the destructor enables it again through ReleaseOwner.
 */
#include "QPBaseProgressDlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMAppTexts.h"
#include "QPConvert.h"

QPBaseProgressDlg::QPBaseProgressDlg(const std::string& caption, bool withCancel)
    : fStatus(new QLabel(this)), fBar(new QProgressBar(this)) {
    setWindowTitle(QPToQString(caption.empty() ? std::string(QMAppTexts::kProductName) : caption));
    setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fStatus);
    layout->addWidget(fBar);
    fBar->setRange(0, 100);
    fBar->setValue(0);
    if (withCancel) {
        fCancel = new QPushButton(tr("Cancel"), this);
        // Keeps Enter from pressing Cancel by accident, as QDialog makes its push buttons
        // auto-default.
        fCancel->setAutoDefault(false);
        layout->addWidget(fCancel, 0, Qt::AlignHCenter);
        connect(fCancel, &QPushButton::clicked, this, [this] { reject(); });
    }
}

QPBaseProgressDlg::~QPBaseProgressDlg() { ReleaseOwner(); }

void QPBaseProgressDlg::Open() {
    // A modal widget goes first, since it is the one that takes input while it is open.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    // An owner that is already disabled is left alone; otherwise ReleaseOwner would enable a
    // window that something else had disabled.
    if (owner && owner != this && owner->isEnabled()) {
        owner->setEnabled(false);
        fOwner = owner;
        fOwnerDisabled = true;
    }
    show();
    // Lets the window be painted before the job occupies the main thread.
    PumpMessages();
}

void QPBaseProgressDlg::ReleaseOwner() {
    // fOwner is a QPointer, so it reads as null if the owner was destroyed in the meantime.
    if (fOwnerDisabled && fOwner) fOwner->setEnabled(true);
    fOwnerDisabled = false;
}

void QPBaseProgressDlg::SetStatusText(const std::string& text) { fStatus->setText(QPToQString(text)); }

void QPBaseProgressDlg::PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
