#pragma once

// The model of the dialog that asks the user for a folder (the backup
// folder, the documents folder). Lives on its user's stack: construct,
// Run, and only when Run answered false ask for the folder.

#include <memory>
#include <string>

#include "QMChooseDirectoryDialogImp.h"
#include "QMDirectory.h"

class QMChooseDirectoryDialog {
public:
    // Asks the dialog factory for the platform dialog over the start
    // folder and the prompt; a failure of the factory reaches the caller.
    // Without a dialog factory there is no dialog, and Run answers true.
    QMChooseDirectoryDialog(const QMDirectory& start, const std::string& prompt);
    ~QMChooseDirectoryDialog();
    QMChooseDirectoryDialog(const QMChooseDirectoryDialog&) = delete;
    QMChooseDirectoryDialog& operator=(const QMChooseDirectoryDialog&) = delete;

    // False when the user confirmed a folder that the dialog accepted;
    // true when the user cancelled or the folder was not accepted.
    bool Run();
    // Fills the target with the chosen folder; leaves it alone without a
    // dialog.
    QMDirectory& GetDirectory(QMDirectory& target);

private:
    std::unique_ptr<QMChooseDirectoryDialogImp> fImp;
};
