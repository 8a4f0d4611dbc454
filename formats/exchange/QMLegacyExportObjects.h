#pragma once

// The 5-7 document (.qmr) and template (.qmt): the document writes its own
// data-stream form into the export's stream in one step under the progress
// dialog. Saving a 5-7 document first warns that features are lost, unless
// the writer asked not to be warned again ("Show Export To " followed by
// the format's description, a preference that is true when missing).

#include <memory>
#include <string>

#include "QMExportObject.h"
#include "QMExportSaveAsFormats.h"

class QMDocument;

class QMQMRExportObject : public QMExportObject {
public:
    // The text is the document's main text, which the export walks.
    QMQMRExportObject(QMTextInterface* text, QMDocument& document, std::unique_ptr<QMOStream> out, std::string name);
    bool DoStep(int32_t& position) override;

protected:
    QMDocument& GetDocument() const { return fDocument; }

private:
    QMDocument& fDocument;
};

class QMQuillmate5_7TemplateExportObject : public QMQMRExportObject {
public:
    using QMQMRExportObject::QMQMRExportObject;
    // Writes the document marked as a template; the document itself keeps
    // its own mark, as an export is a copy.
    bool DoStep(int32_t& position) override;
};

// "Quillmate 5-7 Document (*.qmr)|*.qmr|"
class QMQMRFormat : public QMExportingSaveAsFormat {
public:
    QMQMRFormat();

protected:
    // Warns of the features the format loses, then exports.
    void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) override;
    void CheckWritten(QMDocument& document, const QMFileSpec& file, const QMMemObject& bytes) const override;
};

// "Quillmate 5-7 Template (*.qmt)|*.qmt|"
class QMQuillmate5_7TemplateFormat : public QMExportingSaveAsFormat {
public:
    QMQuillmate5_7TemplateFormat();

protected:
    void CheckWritten(QMDocument& document, const QMFileSpec& file, const QMMemObject& bytes) const override;
};

// Reads the file just written into a new document of the document's kind;
// throws QMException, naming the file and the cause, when it does not
// open, so that it does not replace the file that is there.
void QMCheckOpensAgain(QMDocument& document, const QMMemObject& file, const std::string& name);
