// The main frame's File menu: New, New from Template, Open, the recent
// files and Exit.

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMRecentFileList.h"
#include "QPCommandUIObject.h"
#include "QPConvert.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPSaveAsDialogFactory.h"
#include "QPTemplateDialogs.h"

namespace {


}  // namespace

std::span<const QPMainFrame::FrameCommand> QPMainFrame::FileMenuCommands() {
    constexpr int32_t kLastRecentFile = QMCommandIDs::kRecentFileFirst + QMRecentFileList::kMostEntries - 1;
    static const FrameCommand commands[] = {
        {QMCommandIDs::kNew, QMCommandIDs::kNew, [](QPMainFrame& frame, int32_t) { frame.fWindows->NewScript(); },
         nullptr},
        {QMCommandIDs::kNewFromTemplate, QMCommandIDs::kNewFromTemplate,
         [](QPMainFrame& frame, int32_t) {
             const std::optional<std::string> chosen = QPChooseNewDocumentTemplate(&frame);
             if (!chosen)
                 frame.fWindows->NewScript();
             else if (!chosen->empty())
                 frame.fWindows->OpenFile(*chosen);
         },
         nullptr},
        {QMCommandIDs::kOpen, QMCommandIDs::kOpen,
         [](QPMainFrame& frame, int32_t) {
             const QString path = QPRunOpenDialog(&frame, frame.fWindows->FolderAtHand());
             // File names are UTF-8, not the code page of the text.
             if (!path.isEmpty()) frame.fWindows->OpenFile(path.toStdString());
         },
         nullptr},
        {QMCommandIDs::kRecentFileFirst, kLastRecentFile,
         [](QPMainFrame& frame, int32_t commandID) {
             frame.OpenRecentFile(size_t(commandID - QMCommandIDs::kRecentFileFirst));
         },
         [](QPMainFrame&, int32_t commandID, QMCommandUIObject& item) {
             // The placeholder greys while the list is empty. The stored
             // list decides, not the File menu's entries: the ribbon's
             // Quillmate button lists the files while no File menu has
             // ever been shown.
             QMRecentFileList recent;
             item.Enable(commandID - QMCommandIDs::kRecentFileFirst < int32_t(recent.Load().size()));
         }},
        {QMCommandIDs::kExit, QMCommandIDs::kExit, [](QPMainFrame& frame, int32_t) { frame.close(); }, nullptr},
    };
    return commands;
}

void QPMainFrame::ShowRecentFiles(QMenu& menu) {
    QAction* placeholder = nullptr;
    for (QAction* action : menu.actions())
        if (QPCommandUIObject::CommandIdOf(*action) == QMCommandIDs::kRecentFileFirst &&
            !fRecentActions.contains(action))
            placeholder = action;
    if (!placeholder) return;
    for (QAction* old : fRecentActions) {
        menu.removeAction(old);
        old->deleteLater();
    }
    fRecentActions.clear();
    QMRecentFileList recent;
    recent.Load();
    if (recent.RemoveMissing() > 0) recent.Save();
    const std::vector<std::string>& paths = recent.Paths();
    placeholder->setVisible(paths.empty());
    for (size_t k = 0; k < paths.size(); ++k) {
        auto* action = new QAction(QPToQString(QMRecentFileList::MenuText(k, paths[k])), &menu);
        const int32_t command = QMCommandIDs::kRecentFileFirst + int32_t(k);
        QPCommandUIObject::SetCommandId(*action, command);
        connect(action, &QAction::triggered, this, [this, command] { DoCommand(command); });
        menu.insertAction(placeholder, action);
        fRecentActions.push_back(action);
    }
}

void QPMainFrame::OpenRecentFile(size_t index) {
    QMRecentFileList recent;
    const std::vector<std::string> paths = recent.Load();
    if (index >= paths.size()) return;
    // A file that no longer opens leaves the list (after the alert that
    // says why).
    if (!fWindows->OpenFile(paths[index])) {
        recent.Load();
        recent.Remove(paths[index]);
        recent.Save();
    }
}
