/*
 * Passes each operation on the handle to the shared format, after one check that stops an empty
 * handle before it is dereferenced.
 */
#include "QMSaveAsFormat.h"

#include "QMException.h"

QMSaveAsFormatImp& QMSaveAsFormat::Require() const {
    if (!fFormat) throw QMException("A save-as format is needed here", 0);
    return *fFormat;
}

std::string QMSaveAsFormat::GetExtension() const { return Require().GetExtension(); }

std::string QMSaveAsFormat::GetDescription() const { return Require().GetDescription(); }

void QMSaveAsFormat::SaveDocument(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) const {
    Require().SaveAs(document, file, copy);
}

// Each call makes a separate object, so its pointer never equals the program-wide null format's.
QMSaveAsFormat QMSaveAsFormat::Null() { return QMSaveAsFormat(std::make_shared<QMNullSaveAsFormat>()); }
