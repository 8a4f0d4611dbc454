#pragma once

// The XML side of one document: the file's root element and its three
// attributes, the document's sections under it, the write into bytes and
// into a file, and the read into a core document under a progress display.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="no" ?>
//   <Quillmate DocumentType="Script" Template="No" Version="2">
//     <Content> ... </Content>          sections (QMXMLSectionOrder.h)
//   </Quillmate>
//
// QMTextXMLDocument writes a plain text document, QMSPXMLDocument a
// script; the factory (QMXMLDocumentFactory) makes the right one for a
// parsed file or a core document.

#include <memory>
#include <string>

#include "QMTxDocument.h"

class QMFileSpec;
class QMXMLCursor;
class QMXMLText;

// The version of the format this program writes; files of another version
// are read with a warning (QMTxDocument::LoadFromXML).
int GetXMLFormatVersion();

class QMXMLDocument : public QMXMLOpenedDocument {
public:
    // A document opened from a file: no core document until it is read.
    explicit QMXMLDocument(std::shared_ptr<QMXMLCursor> cursor);
    // The document to save, over a new empty cursor of the XML factory.
    explicit QMXMLDocument(QMTxDocument& document);
    ~QMXMLDocument() override;
    QMXMLDocument(const QMXMLDocument&) = delete;
    QMXMLDocument& operator=(const QMXMLDocument&) = delete;

    // "Script" or "Text".
    virtual std::string GetDocumentType() const = 0;
    // Posts "document is being saved", then the sections under the root.
    virtual void WriteDocument();
    virtual void ReadDocument();
    // The reader and writer factory of the document's text.
    virtual std::unique_ptr<QMXMLText> CreateContentFactory() = 0;
    virtual void WriteBody(QMXMLText& content) = 0;
    virtual void ReadBody(QMXMLText& content) = 0;

    // A new document of the root alone: "Quillmate" with "Version" 2,
    // "DocumentType" and "Template" (whether the core document was saved as
    // a template).
    void WriteRootElement();
    // The whole document serialised; throws QMException when it cannot be.
    std::string WriteToString();
    // The root, the sections and the bytes.
    std::string WriteAll();
    // The whole document is made before the file is touched, then written
    // through a temporary file beside the target that replaces it only once
    // every byte is on disk. Only then is the core document marked
    // unmodified. Any failure throws (QMFileException, QMDiskFullException
    // or QMException) and leaves the old file as it was and the document
    // modified.
    void SaveToFile(const QMFileSpec& file);

    // Reads every section into the core document: "Template" into its
    // opened-as-template flag, then the sections, under a progress display
    // of the dialog factory ("Opening <name>", one step an element) that
    // "Stop Progress" closes. The text does not report the changes.
    void ReadIntoDocument(QMTxDocument& document, const std::string& displayName) override;
    // The root's "Version" (GetDocumentVersion).
    int GetVersion() const override;

    QMXMLCursor& GetRootNode() const { return *fCursor; }
    QMTxDocument* GetDocument() const { return fDocument; }
    // The file's "Template", as the factory read it.
    bool IsTemplate() const { return fTemplate; }
    void SetTemplate(bool isTemplate) { fTemplate = isTemplate; }

protected:
    QMTxDocument& RequireDocument() const;

private:
    QMTxDocument* fDocument = nullptr;  // not owned
    bool fTemplate = false;
    std::shared_ptr<QMXMLCursor> fCursor;
};
