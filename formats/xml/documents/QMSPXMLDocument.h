#pragma once

// A script document in a document file ("DocumentType" "Script"): the text
// part of QMTextXMLDocument, then the script's own sections, written and
// read in the orders of QMXMLSectionOrder with these steps between them
// when reading:
//
//   the title page is emptied before "TitlePage" is read;
//   the script text is laid out anew after "LockedPages";
//   a version 1 file's cast-list setting converts its paragraphs before
//   "CharacterHighlighting";
//   the scene list is rebuilt at the end.

#include "QMTextXMLDocument.h"

class QMSPDocument;

class QMSPXMLDocument : public QMTextXMLDocument {
public:
    using QMTextXMLDocument::QMTextXMLDocument;

    std::string GetDocumentType() const override { return "Script"; }
    std::unique_ptr<QMXMLText> CreateContentFactory() override;
    void WriteBody(QMXMLText& content) override;
    void ReadBody(QMXMLText& content) override;

protected:
    std::unique_ptr<QMXMLSection> CreateSection(std::string_view name) override;
    // The core document as a script document; a script file read into
    // another kind of document is refused with a QMException.
    QMSPDocument& RequireScriptDocument() const;

private:
    std::unique_ptr<QMXMLSection> CreateProductionSection(std::string_view name);
    void BeforeSection(std::string_view name);
    void AfterSection(std::string_view name);
    void ClearTitlePage();
    void GiveTitlePageTheScriptPaper();
    void ConvertVersion1CastList();
};
