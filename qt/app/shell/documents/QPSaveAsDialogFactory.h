#pragma once

// The save dialog the documents ask for (QMSaveAsDialogFactory): Qt's file
// dialog in its save mode, one filter a format ("Quillmate Document
// (*.qmx)"), and the program's name rules (QMFileNameRules): the proposed
// name starts with the first format's extension, switching the type
// switches the extension in the name field, the chosen type's extension is
// added to a name that does not end in it ("Notes.txt" saves a script as
// "Notes.txt.qmx"), and the question before an existing file is replaced
// is asked of that final name (nothing is written until the save itself).
// Qt's own dialog is used on every desktop, so that it looks and answers
// alike.
//
// The open dialog of File > Open is here too.

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "QMSaveAsDialog.h"

class QWidget;

class QPSaveAsDialogFactory : public QMSaveAsDialogFactory {
public:
    std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument& document, const std::vector<std::string>& descriptions,
                                                  const std::vector<std::string>& extensions,
                                                  const std::string& title,
                                                  const std::string& proposedName) override;
};

// The file the writer picks to open, or an empty string. The dialog starts
// in the folder given (the folder of the document at hand), else in the
// documents folder, and offers the kinds of file the program opens.
QString QPRunOpenDialog(QWidget* parent, const std::string& startFolder = {});

// "Quillmate Document (*.qmx)|*.qmx|" gives "Quillmate Document (*.qmx)".
QString QPFilterOfDescription(const std::string& description);
