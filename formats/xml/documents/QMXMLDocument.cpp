/*
 * Carries one document through a whole save or read, leaving the sections to the derived class's
 * WriteBody and ReadBody. A save builds the root in the cursor, adds the sections under it,
 * serialises the tree to a string and writes that to the file. A read works on a cursor already
 * parsed and fills the document handed to ReadIntoDocument. Two scope guards keep the text quiet
 * and the progress display open for the length of a read, also when it throws.
 */
#include "QMXMLDocument.h"

#include "QMDialogFactory.h"
#include "QMDocumentWarnings.h"
#include "QMException.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMMemObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMOStream.h"
#include "QMProgressInterface.h"
#include "QMProgressMessages.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLFactory.h"
#include "QMXMLText.h"
#include "QMXMLValues.h"

namespace {

constexpr char kRoot[] = "Quillmate";
constexpr char kDocumentType[] = "DocumentType";
constexpr char kTemplate[] = "Template";
constexpr char kVersion[] = "Version";
constexpr int32_t kWriteBlock = 1024 * 1024;

std::shared_ptr<QMXMLCursor> NewCursor() {
    QMXMLFactory* factory = QMXMLFactory::Instance();
    if (!factory) throw QMException("No XML library is available to write the document", 0);
    return std::shared_ptr<QMXMLCursor>(factory->CreateXML());
}

void PostNamed(std::string_view name) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, nullptr);
}

// Reading appends to the text piece by piece: none of it is a change the
// writer made, so the text reports nothing meanwhile.
class TextReportsOff {
public:
    explicit TextReportsOff(QMTxDocument& document)
        : fText(document.GetText()), fWasOn(fText && fText->IsNotifyEnabled()) {
        if (fText) fText->SetNotifyEnabled(false);
    }
    ~TextReportsOff() {
        // Puts back the earlier setting instead of switching reports on, so a text that was
        // already silent stays silent.
        if (fText) fText->SetNotifyEnabled(fWasOn);
    }
    TextReportsOff(const TextReportsOff&) = delete;
    TextReportsOff& operator=(const TextReportsOff&) = delete;

private:
    // Must stay declared before fWasOn: members are initialised in the order of declaration, and
    // fWasOn is worked out from fText.
    QMTxText* fText;
    bool fWasOn;
};

// The progress display of a read, closed by "Stop Progress" however the
// read ends.
class OpeningProgress {
public:
    OpeningProgress(const std::string& displayName, int32_t elements) {
        // The display is optional: without a dialog factory the read goes on unseen, and the
        // destructor still posts its message.
        if (QMDialogFactory* dialogs = QMDialogFactory::Instance()) fDialog = dialogs->CreateProgressDialog({}, false, true);
        if (fDialog) fDialog->Begin("Opening " + displayName, {0, elements});
    }
    ~OpeningProgress() {
        PostNamed(QMProgressMessages::kStopProgress);
        fDialog.reset();
    }
    OpeningProgress(const OpeningProgress&) = delete;
    OpeningProgress& operator=(const OpeningProgress&) = delete;

private:
    std::unique_ptr<QMProgressInterface> fDialog;
};

}  // namespace

int GetXMLFormatVersion() { return kQMXMLFormatVersion; }

QMXMLDocument::QMXMLDocument(std::shared_ptr<QMXMLCursor> cursor) : fCursor(std::move(cursor)) {}

QMXMLDocument::QMXMLDocument(QMTxDocument& document) : fDocument(&document), fCursor(NewCursor()) {}

QMXMLDocument::~QMXMLDocument() = default;

// A document opened from a file has none until ReadIntoDocument sets it, so calling WriteAll or
// ReadDocument before that ends here.
QMTxDocument& QMXMLDocument::RequireDocument() const {
    if (!fDocument) throw QMException("The XML document has no document to read into or write from", 0);
    return *fDocument;
}

void QMXMLDocument::WriteDocument() {
    PostNamed(QMNotificationNames::kDocumentBeingSaved);
    const std::unique_ptr<QMXMLText> content = CreateContentFactory();
    WriteBody(*content);
}

void QMXMLDocument::ReadDocument() {
    const std::unique_ptr<QMXMLText> content = CreateContentFactory();
    ReadBody(*content);
}

// NewDocument starts the tree, so this has to run before WriteDocument adds sections, as WriteAll
// does.
void QMXMLDocument::WriteRootElement() {
    fCursor->NewDocument(kRoot);
    fCursor->SetIntAttribute(kVersion, GetXMLFormatVersion());
    fCursor->SetAttribute(kDocumentType, GetDocumentType());
    fCursor->SetAttribute(kTemplate, FormatYesNo(RequireDocument().IsSavedAsTemplate()));
}

std::string QMXMLDocument::WriteToString() {
    QMMemObject block(kWriteBlock, kWriteBlock);
    {
        // The stream is gone before the block's data and length are taken, so nothing can still be
        // written through it.
        QMOStream out(block);
        fCursor->Write(out);
    }
    return std::string(block.GetData(), size_t(block.GetLength()));
}

std::string QMXMLDocument::WriteAll() {
    WriteRootElement();
    WriteDocument();
    return WriteToString();
}

void QMXMLDocument::SaveToFile(const QMFileSpec& file) {
    const std::string bytes = WriteAll();
    QMFileStream stream(file, kQMFileStreamWrite);
    stream.Write(bytes.data(), int32_t(bytes.size()));
    // Closed by hand and not left to the destructor, so that a failure thrown here skips
    // SetModified and the document still counts as changed.
    stream.Close();
    RequireDocument().SetModified(false);
}

void QMXMLDocument::ReadIntoDocument(QMTxDocument& document, const std::string& displayName) {
    // Made before the quiet guard and so destroyed after it: the text's reports are back to their
    // earlier setting when "Stop Progress" is posted.
    const OpeningProgress progress(displayName, fCursor->CountElements());
    // Set before ReadDocument, whose content factory and sections reach the document through
    // RequireDocument. It stays set after the read, so the document must outlive any later use of
    // this object.
    fDocument = &document;
    fCursor->SetCursor(fCursor->GetRootElement());
    document.SetTemplate(ParseYesNo(fCursor->GetAttribute(kTemplate), false));
    const TextReportsOff quiet(document);
    ReadDocument();
}

int QMXMLDocument::GetVersion() const { return GetDocumentVersion(*fCursor); }
