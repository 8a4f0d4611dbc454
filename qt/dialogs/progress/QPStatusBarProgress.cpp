#include "QPStatusBarProgress.h"

#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "QMCodePage.h"
#include "QPMainStatusBar.h"

QPStatusBarProgress::QPStatusBarProgress() = default;

QPStatusBarProgress::~QPStatusBarProgress() { delete fBar.data(); }

namespace {

// The ribbon's own progress bar, while the ribbon is in use: the status
// bar carries it, in the group of the ribbon's pieces, shown only then.
QProgressBar* RibbonBar(QStatusBar& status) {
    auto* bar = status.findChild<QProgressBar*>(QStringLiteral("RibbonProgress"));
    return bar && bar->parentWidget() && bar->parentWidget()->isVisibleTo(&status) ? bar : nullptr;
}

}  // namespace

void QPStatusBarProgress::Start(const std::string& title, int32_t range) {
    QStatusBar* status = QPMainStatusBar();
    if (QProgressBar* ribbon = status ? RibbonBar(*status) : nullptr) {
        fRibbonBar = ribbon;
        fDivisor = 1;
        while (range / fDivisor > 10000) fDivisor *= 2;
        ribbon->setRange(0, std::max<int32_t>(range / fDivisor, 1));
        ribbon->setValue(0);
        ribbon->setToolTip(QString::fromUtf8(QMCodePage::ToUTF8(title)));
        ribbon->show();
        ribbon->repaint();
        return;
    }
    fRibbonBar = nullptr;
    if (!fBar) {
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
    if (fRibbonBar) {
        fRibbonBar->setValue(std::clamp(position / fDivisor, fRibbonBar->minimum(), fRibbonBar->maximum()));
        fRibbonBar->repaint();
        return;
    }
    if (!fBar) return;
    fBar->setValue(std::clamp(position / fDivisor, fBar->minimum(), fBar->maximum()));
    fBar->repaint();
}

void QPStatusBarProgress::Stop() {
    if (fRibbonBar) {
        fRibbonBar->setValue(0);
        fRibbonBar->hide();
        fRibbonBar->setRange(0, 0);
        fRibbonBar = nullptr;
        return;
    }
    if (!fBar) return;
    fBar->setValue(0);
    fBar->hide();
}
