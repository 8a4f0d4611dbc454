#pragma once

// The Save As dialog as documents ask for it: the user picks one of the
// offered formats and a file. The common-dialog layer registers the real
// dialog; with none registered no dialog runs and nothing is saved.

#include <optional>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMFileSpec.h"

class QMDocument;

struct QMSaveAsChoice {
    // Index into the offered formats.
    size_t format = 0;
    QMFileSpec file;
};

class QMSaveAsDialogFactory : public QMAbstractSingleton<QMSaveAsDialogFactory> {
public:
    // Descriptions and extensions are parallel, one pair per format. An
    // empty title shows the dialog's own. Answers nothing when the user
    // cancels.
    virtual std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument& document,
                                                          const std::vector<std::string>& descriptions,
                                                          const std::vector<std::string>& extensions,
                                                          const std::string& title,
                                                          const std::string& proposedName) = 0;
};
