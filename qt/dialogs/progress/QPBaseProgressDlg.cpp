/*
 * Keeps a job's progress window alive on the main thread by handling events between steps. Open or
 * OpenAfter disables the owner and starts the clock, PumpWhenDue uses that clock for both the show
 * delay and the pump interval, and the destructor enables the owner again.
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
        // Keeps Enter from pressing Cancel as the dialog's automatic default button.
        fCancel->setAutoDefault(false);
        layout->addWidget(fCancel, 0, Qt::AlignHCenter);
        connect(fCancel, &QPushButton::clicked, this, [this] { reject(); });
    }
}

QPBaseProgressDlg::~QPBaseProgressDlg() { ReleaseOwner(); }

namespace {

// How often a job's steps let the window system answer (paints, Cancel).
constexpr int64_t kPumpIntervalMs = 60;

}  // namespace

void QPBaseProgressDlg::Open() { OpenAfter(std::chrono::milliseconds(0)); }

void QPBaseProgressDlg::OpenAfter(std::chrono::milliseconds delay) {
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    // An owner that is already disabled is left alone, so this dialog will not enable a window
    // that something else disabled.
    if (owner && owner != this && owner->isEnabled()) {
        owner->setEnabled(false);
        fOwner = owner;
        fOwnerDisabled = true;
    }
    fShowDelay = delay;
    fOpened.start();
    fLastPump = -1;
    if (delay.count() > 0) return;
    show();
    PumpMessages();
    fLastPump = 0;
}

bool QPBaseProgressDlg::PumpWhenDue() {
    if (!fOpened.isValid()) fOpened.start();
    const int64_t now = fOpened.elapsed();
    // With the last pump at 100 ms, a call at 150 is skipped and one at 160 goes through; -1 skips
    // this test.
    if (fLastPump >= 0 && now - fLastPump < kPumpIntervalMs) return false;
    if (!isVisible()) {
        if (now < fShowDelay.count()) return false;
        show();
    }
    PumpMessages();
    // Read again so that the interval counts from the end of the event handling.
    fLastPump = fOpened.elapsed();
    return true;
}

void QPBaseProgressDlg::ReleaseOwner() {
    // The QPointer turns null if the owner was deleted during the job.
    if (fOwnerDisabled && fOwner) fOwner->setEnabled(true);
    fOwnerDisabled = false;
}

void QPBaseProgressDlg::SetStatusText(const std::string& text) { fStatus->setText(QPToQString(text)); }

void QPBaseProgressDlg::PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
