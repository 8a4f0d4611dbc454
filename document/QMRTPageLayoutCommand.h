#pragma once

// The "Page Layout" command of a text document (identifier 50013): it
// shows the page layout dialog for the document and, when the writer
// ends it with OK, marks the document modified. Enabled exactly when the
// document is not read-only.
//
// The dialog itself belongs to the window layer and is reached through
// QMPageLayoutDialogFactory; while none is registered the command runs
// nothing and changes nothing.

#include <cstdint>

#include "QMAbstractSingleton.h"
#include "QMCommandIDs.h"
#include "QMCommandImp.h"

class QMDocument;

class QMPageLayoutDialogFactory : public QMAbstractSingleton<QMPageLayoutDialogFactory> {
public:
    // Shows the dialog over the document's page settings; true when the
    // writer ended it with OK (the settings are then applied).
    virtual bool RunPageLayoutDialog(QMDocument& document) = 0;
};

class QMPageLayoutCommand : public QMCommandImp {
public:
    static constexpr int32_t kCommandID = QMCommandIDs::kPageLayout;

    explicit QMPageLayoutCommand(QMDocument& document) : fDocument(document) {}
    bool IsEnabled() override;
    // True when the dialog ran (OK or Cancel); false without a dialog.
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    QMDocument& fDocument;
};
