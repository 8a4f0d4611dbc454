#pragma once

// The program's entry to its document files: it opens files and strings
// as XML documents, recognising one of the program's documents by its
// root ("Quillmate"), its "DocumentType" ("Script" or "Text", exactly) and
// its "Version" (1 or more), and it makes the XML side of a core document
// to save it. Held program-wide; bound at start-up.
//
// Opening answers null for anything that is no such document and, when
// asked, says why in words a writer can be shown:
//
//   the file is empty
//   the XML is not well-formed: <the library's message> (line 3, column 12)
//   the root element is "Book", not "Quillmate"
//   ...

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMXMLDocument.h"

class QMDocument;
class QMFileSpec;
class QMXMLCursor;

class QMXMLDocumentFactory : public QMAbstractSingleton<QMXMLDocumentFactory> {
public:
    ~QMXMLDocumentFactory() override;

    // The whole file is read into memory and parsed. `why` (optional)
    // receives the reason when the answer is null.
    virtual std::unique_ptr<QMXMLDocument> OpenDocumentFile(const QMFileSpec& file, std::string* why);
    // The same for a document held in a string; empty text is none.
    virtual std::unique_ptr<QMXMLDocument> OpenDocumentString(const std::string& text, std::string* why);
    // The document for a parsed file by its "DocumentType", with its
    // "Template" read; null for another type or no cursor.
    virtual std::unique_ptr<QMXMLDocument> CreateDocumentForType(std::shared_ptr<QMXMLCursor> cursor);
    // The document that saves a core document: a script's or a text's;
    // null for any other document.
    virtual std::unique_ptr<QMXMLDocument> CreateDocumentFor(QMDocument& document);

    std::unique_ptr<QMXMLDocument> OpenDocumentFile(const QMFileSpec& file) { return OpenDocumentFile(file, nullptr); }
    std::unique_ptr<QMXMLDocument> OpenDocumentString(const std::string& text) {
        return OpenDocumentString(text, nullptr);
    }

private:
    std::unique_ptr<QMXMLDocument> OpenBytes(const char* bytes, size_t length, std::string* why);
};

// Whether the file opens as one of the program's documents (through the
// program's factory; false without one), of any type, a script or a text.
bool IsXMLDocumentFile(const QMFileSpec& file);
bool IsXMLScriptFile(const QMFileSpec& file);
bool IsXMLTextFile(const QMFileSpec& file);
