// The main frame's Window menu: Cascade, Tile and the open documents'
// windows listed after them.

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QPCommandUIObject.h"
#include "QPMainFrame.h"

namespace {

// The open documents' windows in the Window menu.
constexpr int32_t kLastListedWindow = QMCommandIDs::kWindowListFirst + 255;

// The document windows the writer can see, in the area's order.
QList<QMdiSubWindow*> ShownWindows(const QMdiArea& documents) {
    // The list and ActivateListedWindow both use this filter, so a position means the same window
    // in each as long as the set of windows is unchanged.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* frame : documents.subWindowList())
        if (!frame->isHidden()) shown.push_back(frame);
    return shown;
}

}  // namespace

// The last row covers 256 IDs, from kWindowListFirst to 255 above it; the offset from the first is
// the window's position.
std::span<const QPMainFrame::FrameCommand> QPMainFrame::WindowMenuCommands() {
    static constexpr auto withWindows = [](QPMainFrame& frame, int32_t, QMCommandUIObject& item) {
        item.Enable(!frame.fDocuments->subWindowList().isEmpty());
    };
    static const FrameCommand commands[] = {
        {QMCommandIDs::kCascade, QMCommandIDs::kCascade,
         [](QPMainFrame& frame, int32_t) { frame.fDocuments->cascadeSubWindows(); }, withWindows},
        {QMCommandIDs::kTile, QMCommandIDs::kTile,
         [](QPMainFrame& frame, int32_t) { frame.fDocuments->tileSubWindows(); }, withWindows},
        {QMCommandIDs::kWindowListFirst, kLastListedWindow,
         [](QPMainFrame& frame, int32_t commandID) {
             frame.ActivateListedWindow(size_t(commandID - QMCommandIDs::kWindowListFirst));
         },
         nullptr},
    };
    return commands;
}

// Rebuilds the list at the end of the Window menu, which it knows by its Tile entry; a menu
// without that entry is left alone.
void QPMainFrame::ShowWindowList(QMenu& menu) {
    bool windowMenu = false;
    for (QAction* action : menu.actions())
        windowMenu = windowMenu || QPCommandUIObject::CommandIdOf(*action) == QMCommandIDs::kTile;
    if (!windowMenu) return;
    for (QAction* old : fWindowActions) {
        menu.removeAction(old);
        // Deletion waits for the event loop, so an action that may still be handling its signal is
        // not destroyed under it.
        old->deleteLater();
    }
    fWindowActions.clear();
    const QList<QMdiSubWindow*> shown = ShownWindows(*fDocuments);
    if (shown.isEmpty()) return;
    fWindowActions.push_back(menu.addSeparator());
    // Stops at offset 255, the last ID the command table answers.
    for (qsizetype k = 0; k < shown.size() && k <= kLastListedWindow - QMCommandIDs::kWindowListFirst; ++k) {
        // The title without Qt's mark of a modified document.
        QString title = shown[k]->widget() ? shown[k]->widget()->windowTitle() : shown[k]->windowTitle();
        title.remove(QStringLiteral("[*]"));
        // A single ampersand would mark a mnemonic, so "Cut & Run" becomes "Cut && Run" and shows
        // as typed.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine windows get a digit mnemonic: k = 0 gives "&1", k = 8 gives "&9", and k =
        // 9 gives plain "10".
        const QString number = k < 9 ? QStringLiteral("&%1").arg(k + 1) : QString::number(k + 1);
        auto* action = new QAction(number + QLatin1Char(' ') + title, &menu);
        action->setCheckable(true);
        action->setChecked(shown[k] == fDocuments->activeSubWindow());
        const int32_t command = QMCommandIDs::kWindowListFirst + int32_t(k);
        QPCommandUIObject::SetCommandId(*action, command);
        connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
        menu.addAction(action);
        fWindowActions.push_back(action);
    }
}

// Reads the windows afresh, so a position past the present end is ignored.
void QPMainFrame::ActivateListedWindow(size_t index) {
    const QList<QMdiSubWindow*> shown = ShownWindows(*fDocuments);
    if (qsizetype(index) >= shown.size()) return;
    QMdiSubWindow* frame = shown[qsizetype(index)];
    // A minimized window is restored first; activating it alone would leave it an icon.
    if (frame->isMinimized()) frame->showNormal();
    fDocuments->setActiveSubWindow(frame);
    frame->raise();
}
