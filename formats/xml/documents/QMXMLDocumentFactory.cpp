/*
 * Turns a file or a string into an XML document object, or into null with a reason.
 * OpenDocumentFile checks the path, loads the bytes and hands them to OpenBytes, which
 * OpenDocumentString calls directly. OpenBytes parses, has IsProgramDocument check the root, and
 * lets CreateDocumentForType choose the class. The result holds only the parsed cursor; no core
 * document is filled here. CreateDocumentFor goes the other way, from a core document to the
 * object that saves it.
 */
#include "QMXMLDocumentFactory.h"

#include <vector>

#include "QMDocumentFileCheck.h"
#include "QMException.h"
#include "QMFileErrors.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMSPDocument.h"
#include "QMSPXMLDocument.h"
#include "QMTextXMLDocument.h"
#include "QMXMLCursor.h"
#include "QMXMLFactory.h"
#include "QMXMLValues.h"

namespace {

constexpr char kRoot[] = "Quillmate";
constexpr char kScript[] = "Script";
constexpr char kText[] = "Text";

// Takes the null pointer of a caller that wants no reason, so the code below need not test for it.
void Say(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Whether the parsed document is one of the program's, by its root's
// name, type and version; the reason when it is not.
bool IsProgramDocument(QMXMLCursor& cursor, std::string* why) {
    if (cursor.GetNodeName() != kRoot) {
        Say(why, "the root element is " + Quoted(cursor.GetNodeName()) + ", not " + Quoted(kRoot));
        return false;
    }
    const std::string type = cursor.GetAttribute("DocumentType");
    if (type != kScript && type != kText) {
        Say(why, type.empty() ? "the document type is missing"
                              : "the document type " + Quoted(type) + " is neither \"Script\" nor \"Text\"");
        return false;
    }
    // Only the lower bound is checked: "3" passes, while "0" gives the reason: the version "0" is
    // no version. The attribute is read again as text so that the reason can quote it as written.
    if (cursor.GetIntAttribute("Version") < 1) {
        const std::string version = cursor.GetAttribute("Version");
        Say(why, version.empty() ? "the version is missing" : "the version " + Quoted(version) + " is no version");
        return false;
    }
    return true;
}

std::string NotWellFormed(const QMXMLParseError& error) {
    std::string reason = error.kind == QMXMLParseError::kRefused ? error.message
                                                                 : "the XML is not well-formed: " + error.message;
    if (error.line > 0) reason += " (line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ")";
    return reason;
}

}  // namespace

QMXMLDocumentFactory::~QMXMLDocumentFactory() = default;

std::unique_ptr<QMXMLDocument> QMXMLDocumentFactory::OpenBytes(const char* bytes, size_t length, std::string* why) {
    // Tested first, since the data pointer of an empty vector may be null; it is not used in that
    // case.
    if (length == 0) {
        Say(why, "the file is empty");
        return nullptr;
    }
    QMXMLFactory* xml = QMXMLFactory::Instance();
    if (!xml) {
        Say(why, "no XML library is available");
        return nullptr;
    }
    // The bytes are parsed where they are: a file's bytes are held once.
    // The document is read once, so its paragraphs wait outside the tree.
    std::shared_ptr<QMXMLCursor> cursor(xml->CreateXML());
    if (!cursor->ParseToRead(bytes, length)) {
        Say(why, NotWellFormed(cursor->GetParseError()));
        return nullptr;
    }
    if (!IsProgramDocument(*cursor, why)) return nullptr;
    return CreateDocumentForType(std::move(cursor));
}

std::unique_ptr<QMXMLDocument> QMXMLDocumentFactory::OpenDocumentFile(const QMFileSpec& file, std::string* why) {
    // Nothing is read from what no document can be: a pipe would never
    // end, a file above the limit would be held whole before its refusal.
    if (std::string refused = QMWhyNotOpenable(file.GetPath()); !refused.empty()) {
        Say(why, std::move(refused));
        return nullptr;
    }
    std::vector<char> bytes;
    try {
        QMFileStream stream(file, kQMFileStreamRead);
        bytes.resize(size_t(stream.GetLength()));
        // A short read counts as a failure, so a file cut off while being read is not parsed as if
        // it were whole.
        if (stream.Read(bytes.data(), int32_t(bytes.size())) != int32_t(bytes.size())) {
            Say(why, "the file could not be read to its end");
            return nullptr;
        }
    } catch (const QMFileException& error) {
        // This handler stands ahead of the one for QMException so that a file failure gets the
        // fuller description.
        Say(why, "the file could not be read: " + QMDescribeFileFailure(error));
        return nullptr;
    } catch (const QMException& error) {
        Say(why, "the file could not be read: " + error.GetMessage());
        return nullptr;
    } catch (const std::bad_alloc&) {
        Say(why, "the file is too large to be read");
        return nullptr;
    }
    // Outside the try block: the reasons above concern loading the bytes, and parsing gives its
    // own.
    return OpenBytes(bytes.data(), bytes.size(), why);
}

std::unique_ptr<QMXMLDocument> QMXMLDocumentFactory::OpenDocumentString(const std::string& text, std::string* why) {
    return OpenBytes(text.data(), text.size(), why);
}

std::unique_ptr<QMXMLDocument> QMXMLDocumentFactory::CreateDocumentForType(std::shared_ptr<QMXMLCursor> cursor) {
    if (!cursor || !cursor->GetRootElement()) return nullptr;
    cursor->SetCursor(cursor->GetRootElement());
    // Both attributes are read before the cursor is moved into the new document, which leaves this
    // pointer null.
    const std::string type = cursor->GetAttribute("DocumentType");
    const bool isTemplate = ParseYesNo(cursor->GetAttribute("Template"), false);
    std::unique_ptr<QMXMLDocument> document;
    if (type == kScript) document = std::make_unique<QMSPXMLDocument>(std::move(cursor));
    else if (type == kText) document = std::make_unique<QMTextXMLDocument>(std::move(cursor));
    if (document) document->SetTemplate(isTemplate);
    return document;
}

std::unique_ptr<QMXMLDocument> QMXMLDocumentFactory::CreateDocumentFor(QMDocument& document) {
    // The script test must come first: a script document is also a QMTxDocument, and would
    // otherwise be saved as type "Text" without its script sections.
    if (auto* script = dynamic_cast<QMSPDocument*>(&document)) return std::make_unique<QMSPXMLDocument>(*script);
    if (auto* text = dynamic_cast<QMTxDocument*>(&document)) return std::make_unique<QMTextXMLDocument>(*text);
    return nullptr;
}

namespace {

// Without a factory the answer is null, which the three questions below turn into false.
std::unique_ptr<QMXMLDocument> Open(const QMFileSpec& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    return factory ? factory->OpenDocumentFile(file) : nullptr;
}

}  // namespace

// Like the two below, this loads and parses the whole file and then discards the result, so asking
// several of them about one file repeats that work each time.
bool IsXMLDocumentFile(const QMFileSpec& file) { return Open(file) != nullptr; }

bool IsXMLScriptFile(const QMFileSpec& file) {
    const auto document = Open(file);
    return document && document->GetDocumentType() == kScript;
}

bool IsXMLTextFile(const QMFileSpec& file) {
    const auto document = Open(file);
    return document && document->GetDocumentType() == kText;
}
