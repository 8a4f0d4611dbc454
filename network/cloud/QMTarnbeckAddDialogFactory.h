#pragma once

// Shows the dialog that adds a document to the cloud service as a new
// project. Held program-wide.

#include <string>

#include "QMAbstractSingleton.h"

class QMDocument;

class QMTarnbeckAddDialogFactory : public QMAbstractSingleton<QMTarnbeckAddDialogFactory> {
public:
    // Runs the dialog modally with the draft name and comment filled in.
    virtual void ShowAddDialogWithTexts(QMDocument& document, const std::string& draftName,
                                        const std::string& comment) {
        (void)document, (void)draftName, (void)comment;
    }
    void ShowAddDialog(QMDocument& document) { ShowAddDialogWithTexts(document, {}, {}); }
};

// Registered while the program has no such dialog.
class QMNullTarnbeckAddDialogFactory : public QMTarnbeckAddDialogFactory {};
