#pragma once

// The PDF save-as formats: a document printed into a PDF file. The
// registry's lists hold the plain QMPDFExportObject, which writes nothing
// and only names the format; a save finds the object for its kind of
// document (QMFindSaveFormat): a script's, with its title page when asked,
// or a text document's. The PDF context writes beside the file and puts it
// in place only when the job finished; a failure is told to the user and
// leaves no file.

#include "QMSaveAsFormatImp.h"

class QMPDFExportObject : public QMSaveAsFormatImp {
public:
    std::string GetExtension() const override { return "pdf"; }
    // "PDF (*.pdf)|*.pdf|"
    std::string GetDescription() const override;

protected:
    void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) override;
    // Prints the document's pages into the file; nothing here.
    virtual void ExportPages(QMDocument&, const QMFileSpec&) {}
};

// A script document's pages as the print options choose them (the page
// range the print dialog last stored on the document, and colours as they
// stand), after its title page when the flag is set;
// script notes and omitted scenes hidden for the job.
class QMSPToPDFExportObject : public QMPDFExportObject {
public:
    explicit QMSPToPDFExportObject(bool includeTitlePage) : fIncludeTitlePage(includeTitlePage) {}
    bool IncludesTitlePage() const { return fIncludeTitlePage; }

protected:
    void ExportPages(QMDocument& document, const QMFileSpec& file) override;

private:
    bool fIncludeTitlePage;
};

// Every page of a text document's text on its own page size.
class QMTextToPDFExportObject : public QMPDFExportObject {
protected:
    void ExportPages(QMDocument& document, const QMFileSpec& file) override;
};
