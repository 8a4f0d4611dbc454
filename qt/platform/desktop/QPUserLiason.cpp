#include "QPUserLiason.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "QMCodePage.h"
#include "QPTipWindow.h"

namespace {

// The program's main window: the active one when it is a main window, else
// the shown top-level main window; null when there is none.
QMainWindow* MainWindow() {
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow())) return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(widget);
        if (main && main->isVisible()) return main;
    }
    return nullptr;
}

}  // namespace

QPUserLiason::QPUserLiason() = default;

QPUserLiason::~QPUserLiason() {
    // A wait cursor still shown when the service goes must not outlive it.
    while (fWaitCount > 0) EndWaitCursor();
}

void QPUserLiason::Beep(int) { QApplication::beep(); }

void QPUserLiason::ShowStatusMessage(const std::string& text) {
    QMainWindow* main = MainWindow();
    if (!main) return;
    // Asking the main window for its status bar would create one; only a
    // window that has a status bar shows the message.
    auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) return;
    // While a menu is open its items describe themselves in the status bar.
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) return;
    const QString message = QString::fromUtf8(QMCodePage::ToUTF8(text));
    if (bar->currentMessage() != message) bar->showMessage(message);
}

void QPUserLiason::ShowTip(const std::string& text, QMPoint screenPoint) {
    if (!fTip) fTip = std::make_unique<QPTipWindow>();
    fTip->SetText(text);
    fTip->ShowAt(screenPoint);
}

void QPUserLiason::HideTip() {
    if (fTip) fTip->HideTip();
}

void QPUserLiason::BeginWaitCursor() {
    if (fWaitCount++ == 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QPUserLiason::EndWaitCursor() {
    if (fWaitCount == 0) return;
    if (--fWaitCount == 0) QApplication::restoreOverrideCursor();
}
