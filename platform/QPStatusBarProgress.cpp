#include "QPStatusBarProgress.h"

#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "QMCodePage.h"
#include "QPMainStatusBar.h"

QPStatusBarProgress::QPStatusBarProgress() = default;

QPStatusBarProgress::~QPStatusBarProgress() { delete fBar.data(); }

void QPStatusBarProgress::Start(const std::string& title, int32_t range) {
    if (!fBar) {
        QStatusBar* status = QPMainStatusBar();
        if (!status) return;
        fBar = new QProgressBar;
        fBar->setTextVisible(true);
        status->addPermanentWidget(fBar);
    }
    // Large ranges are scaled down by a power of two to at most 10000
    // positions, so that the bar is not redrawn for every small step. A
    // range of 0 would make Qt show a busy bar; an empty run shows empty.
    fDivisor = 1;
    while (range / fDivisor > 10000) fDivisor *= 2;
    fBar->setRange(0, std::max<int32_t>(range / fDivisor, 1));
    fBar->setValue(0);
    fBar->setFormat(QString::fromUtf8(QMCodePage::ToUTF8(title)) + QStringLiteral(" %p%"));
    fBar->show();
    fBar->repaint();
}

void QPStatusBarProgress::Show(int32_t position) {
    if (!fBar) return;
    fBar->setValue(std::clamp(position / fDivisor, fBar->minimum(), fBar->maximum()));
    fBar->repaint();
}

void QPStatusBarProgress::Stop() {
    if (!fBar) return;
    fBar->setValue(0);
    fBar->hide();
}

std::unique_ptr<QMProgressDisplay> QPProgressDisplayFactory::CreateProgressDisplay() {
    return std::make_unique<QPStatusBarProgress>();
}
