#pragma once

// The folder chooser over Qt: a file dialog that shows and accepts folders
// only, starting at the given folder, captioned with the prompt.

#include <QFileDialog>

#include "QMChooseDirectoryDialogImp.h"

class QPChooseDirectoryDialog : public QMChooseDirectoryDialogImp {
public:
    QPChooseDirectoryDialog(const QMDirectory& start, const std::string& prompt);

    // A folder made through the program's directory factory; the target
    // stays as it was when no folder was chosen.
    QMDirectory& GetDirectory(QMDirectory& target) override;
    int32_t Run() override;

private:
    QFileDialog fDialog;
    std::string fChosen;  // native path, UTF-8
};
