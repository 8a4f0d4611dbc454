#pragma once

// The save dialog the documents ask for (QMSaveAsDialogFactory): Qt's file
// dialog in its save mode, one filter a format ("Quillmate Document
// (*.qmx)"), the proposed name filled in, the chosen format's extension
// added to a name typed without one, and Qt's own question before an
// existing file is chosen (nothing is written until the save itself). Qt's
// own dialog is used on every desktop, so that it looks and answers alike.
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

// The file the writer picks to open, or an empty string.
QString QPRunOpenDialog(QWidget* parent);

// "Quillmate Document (*.qmx)|*.qmx|" gives "Quillmate Document (*.qmx)".
QString QPFilterOfDescription(const std::string& description);
