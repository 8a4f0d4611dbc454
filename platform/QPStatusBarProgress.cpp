#include "QPStatusBarProgress.h"

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "QMCodePage.h"

namespace {

// The status bar of the program's main window: the active window when it
// is a main window, else the shown top-level main window; null when there
// is none or it has no status bar (asking a main window for its status bar
// would make one).
QStatusBar* MainStatusBar() {
    auto* main = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    if (!main) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            main = qobject_cast<QMainWindow*>(widget);
            if (main && main->isVisible()) break;
            main = nullptr;
        }
    }
    return main ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

QPStatusBarProgress::QPStatusBarProgress() = default;

QPStatusBarProgress::~QPStatusBarProgress() { delete fBar.data(); }

void QPStatusBarProgress::Start(const std::string& title, int32_t range) {
    if (!fBar) {
        QStatusBar* status = MainStatusBar();
        if (!status) return;
        fBar = new QProgressBar;
        fBar->setTextVisible(true);
        status->addPermanentWidget(fBar);
    }
    // A range of 0 would make Qt show a busy bar; an empty run shows empty.
    fBar->setRange(0, std::max<int32_t>(range, 1));
    fBar->setValue(0);
    fBar->setFormat(QString::fromUtf8(QMCodePage::ToUTF8(title)) + QStringLiteral(" %p%"));
    fBar->show();
    fBar->repaint();
}

void QPStatusBarProgress::Show(int32_t position) {
    if (!fBar) return;
    fBar->setValue(std::clamp(position, fBar->minimum(), fBar->maximum()));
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
