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
    QMQMRExportObject(QMDocument& document, std::unique_ptr<QMOStream> out, std::string name);
    bool DoStep(int32_t& position) override;

protected:
    // The template export: the same without the warning.
    struct NoWarning {};
    QMQMRExportObject(QMDocument& document, std::unique_ptr<QMOStream> out, std::string name, NoWarning);

private:
    QMDocument& fDocument;
};

class QMQuillmate5_7TemplateExportObject : public QMQMRExportObject {
public:
    QMQuillmate5_7TemplateExportObject(QMDocument& document, std::unique_ptr<QMOStream> out, std::string name);
    // Writes the document marked as a template; the document itself keeps
    // its own mark, as an export is a copy.
    bool DoStep(int32_t& position) override;

private:
    QMDocument& fDocument;
};

// "Quillmate 5-7 Document (*.qmr)|*.qmr|"
class QMQMRFormat : public QMExportingSaveAsFormat {
public:
    QMQMRFormat();
};

// "Quillmate 5-7 Template (*.qmt)|*.qmt|"
class QMQuillmate5_7TemplateFormat : public QMExportingSaveAsFormat {
public:
    QMQuillmate5_7TemplateFormat();
};
