#pragma once

// File > Revert: throws away the changes since the last save by reading
// the document's file again, once the writer has confirmed it. The file is
// read before the document closes (QMApp::RevertDocument): a file that
// cannot be read any more leaves the document open as it was. Offered
// while the document has a file and is modified.

#include "QMCommandImp.h"

class QMDocument;

class QMRevertCommand : public QMCommandImp {
public:
    // Not owned; null gives a command that is disabled and does nothing.
    explicit QMRevertCommand(QMDocument* document) : fDocument(document) {}

    bool UpdateCommandUI(QMCommandUIObject& item) override;
    // Asks first; on "Revert" the application reads the file again and,
    // once it has, closes (and destroys) the document. False without a
    // document.
    bool Execute() override;

private:
    QMDocument* fDocument;
};
