#pragma once

// The two formats of the program's own files in the Save As list: a
// document (".qmx") and a template (".qmxt"). Saving writes the document
// through its XML document (QMXMLDocument::SaveToFile: the old file stays
// whole and the document modified when anything fails, and the failure is
// thrown to the caller). A save that moves the document (not a copy) gives
// the platform document the new file and the document its name as title.
// A template save marks the document as saved as a template, for this and
// every later save, and the template always becomes the document's file.

#include "QMSaveAsFormatImp.h"

class QMXMLFormat : public QMSaveAsFormatImp {
public:
    std::string GetExtension() const override { return "qmx"; }
    // "Quillmate Document (*.qmx)|*.qmx|"
    std::string GetDescription() const override;

protected:
    void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) override;
};

class QMQuillmateTemplateFormat : public QMSaveAsFormatImp {
public:
    std::string GetExtension() const override { return "qmxt"; }
    // "Quillmate Template (*.qmxt)|*.qmxt|"
    std::string GetDescription() const override;

protected:
    void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) override;
};
