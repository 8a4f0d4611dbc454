#pragma once

// The common dialogs over Qt. The font chooser is the program's own
// (QPFontDialog); when the writer confirms, the descriptor becomes the
// dialog's result. The print dialogs are Qt's (QPPrintDialog): QPGenericPrintDialog, and
// QPPrintScriptDlg with the script's options for a script document.

#include <memory>

#include "QMCommonDialogFactory.h"

class QPCommonDialogFactory : public QMCommonDialogFactory {
public:
    bool ChooseFont(QMFontDesc& descriptor) override;
    std::unique_ptr<QMPrintDialog> CreatePrintDialog(QMDocument* document) override;
    // QPOpenFileAsDlg, without a parent.
    QMOpenAsChoice AskOpenFileAs() override;
};
