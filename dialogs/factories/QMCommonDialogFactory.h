#pragma once

// Creates the common file, print, font and folder dialogs. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMOpenFileAs.h"
#include "QMPrintDialog.h"

class QMDocument;
class QMFontDesc;

class QMCommonDialogFactory : public QMAbstractSingleton<QMCommonDialogFactory> {
public:
    // Shows the platform font chooser over the descriptor. True when the
    // user confirmed: the descriptor then holds the edited format with its
    // valid markers; otherwise it is left as it was.
    virtual bool ChooseFont(QMFontDesc& descriptor) = 0;
    // The print dialog for the document (not owned; may be null). A
    // factory without one answers a dialog that is always cancelled.
    virtual std::unique_ptr<QMPrintDialog> CreatePrintDialog(QMDocument*) {
        return std::make_unique<QMNullPrintDialog>();
    }
    // Whether a file that reads either way opens as a script or as text.
    virtual QMOpenAsChoice AskOpenFileAs() { return QMOpenAsChoice::kCancel; }
};

// Registered while the program has no such dialogs: every chooser is
// cancelled.
class QMNullCommonDialogFactory : public QMCommonDialogFactory {
public:
    bool ChooseFont(QMFontDesc&) override { return false; }
};
