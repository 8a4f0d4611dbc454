#pragma once

// File > Revert: throws away the changes since the last save by closing the
// document and opening its file again, once the writer has confirmed it.
// Offered while the document has a file and is modified.

#include "QMCommandImp.h"

class QMDocument;

class QMRevertCommand : public QMCommandImp {
public:
    // Not owned; null gives a command that is disabled and does nothing.
    explicit QMRevertCommand(QMDocument* document) : fDocument(document) {}

    bool UpdateCommandUI(QMCommandUIObject& item) override;
    // Asks first; on "Revert" the document is closed (and destroyed) and
    // its file opened anew. False without a document.
    bool Execute() override;

private:
    QMDocument* fDocument;
};
