/*
 * Recognizes, opens and saves rich text in an XML and a binary form. OpenFile tries XML first and
 * records in fBinary which form was read; WriteDocument and WriteToBytes use that flag to pick the
 * base class writer. Both Save As paths clear the flag before saving and put it back when the save
 * returns false. Exceptions caught while opening become the text in fOpenProblem.
 */
#include "QPRTDocument.h"

#include <QWidget>

#include <exception>
#include <fstream>

#include "QMDataStream.h"
#include "QMFile.h"
#include "QMFileErrors.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMRTDocument.h"
#include "QMSaveAsFormatRegistry.h"
#include "QMXMLDocumentFactory.h"

namespace {

// Judges by the contents, through a stream of its own; a standard exception while opening or
// reading counts as a no.
bool HoldsBinaryRichText(const QMFile& file) {
    try {
        QMFileStream stream(file, kQMFileStreamRead);
        QMIDataStream in(stream);
        return QMRTDocument::CanOpenAsText(in);
    } catch (const std::exception&) {
        return false;
    }
}

// A cheap first look, so that opening a script does not parse it twice:
// whether the root's start tag, within the file's first bytes, names the
// type "Text". The full parse decides.
bool MayBeXMLText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // Cuts the buffer to what was read: a 300-byte file leaves 300 characters, and one that did
    // not open leaves none, so the search below finds nothing.
    head.resize(size_t(in.gcount()));
    const size_t root = head.find("<Quillmate");
    if (root == std::string::npos) return false;
    // Takes the tag up to but without its ">": with the root at 40 and the ">" at 90, that is 50
    // characters. If no ">" lies within the buffer, the length becomes huge and substr stops at
    // the buffer's end.
    const std::string tag = head.substr(root, head.find('>', root) - root);
    return tag.find("DocumentType=\"Text\"") != std::string::npos ||
           tag.find("DocumentType='Text'") != std::string::npos;
}

}  // namespace

QPRTDocument::QPRTDocument() : QPTxDocument(std::make_unique<QMRTDocument>()) { PrepareDisplay(); }

QPRTDocument::QPRTDocument(std::shared_ptr<QMRTText> shared)
    : QPTxDocument(std::make_unique<QMRTDocument>(std::move(shared))) {
    PrepareDisplay();
}

QPRTDocument::~QPRTDocument() = default;

QMRTDocument& QPRTDocument::GetRTDocument() const { return static_cast<QMRTDocument&>(*GetDocument()); }

bool QPRTDocument::IsRichTextFile(const std::string& path) {
    const QMFileSpec spec = QMFileSpec::QMFileSpecFromPath(path);
    if (!spec.Exists()) return false;
    // A file that looks like XML text is not tried as binary afterwards, even when the full check
    // turns it down.
    if (MayBeXMLText(path)) return IsXMLTextFile(spec);
    return HoldsBinaryRichText(QMFile(spec));
}

void QPRTDocument::SetPathName(const std::string& path) {
    QPDocument::SetPathName(GetRTDocument().IsTemplate() ? std::string() : path);
}

// Runs in both constructors and again after a successful OpenFile, so that observing and page
// display also cover the text just read.
void QPRTDocument::PrepareDisplay() {
    GetRTDocument().ObserveText();
    GetRTDocument().GetRichText().ShowPages();
}

bool QPRTDocument::OpenFile(const QMFile& file) {
    fOpenProblem.clear();
    try {
        // A false from OpenXML means one of two things. With fOpenProblem still empty, no XML
        // document came out of the file and the binary form gets its turn; with a reason set, the
        // file parsed as another kind of document, so the binary test is skipped and the reason
        // survives.
        if (OpenXML(file)) {
            fBinary = false;
        } else if (fOpenProblem.empty() && HoldsBinaryRichText(file)) {
            GetRTDocument().ReadFromFile(file);
            // Set only after the read, so a read that throws leaves the flag as it was.
            fBinary = true;
        } else {
            if (fOpenProblem.empty()) fOpenProblem = QPRTDocumentTexts::kNotARichText;
            return false;
        }
    } catch (const QMFileException& failure) {
        fOpenProblem = QMDescribeFileFailure(failure);
        return false;
    } catch (const std::exception& failure) {
        fOpenProblem = failure.what();
        return false;
    }
    PrepareDisplay();
    return true;
}

// True when the file opened as an XML text document; a file that parses
// as another kind of document keeps the reason.
bool QPRTDocument::OpenXML(const QMFile& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    if (!factory) return false;
    std::unique_ptr<QMXMLDocument> xml = factory->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(file.GetPath()));
    if (!xml) return false;
    if (xml->GetDocumentType() != "Text") {
        fOpenProblem = QPRTDocumentTexts::kNotARichText;
        return false;
    }
    GetRTDocument().LoadFromXML(*xml, file.GetName());
    return true;
}

// The qualified call steps past QPTxDocument's XML writer to the binary one in QPDocument.
// WriteToBytes must branch the same way, or its bytes and the saved file would differ in form.
void QPRTDocument::WriteDocument(QMFile& file) {
    if (fBinary) QPDocument::WriteDocument(file);
    else QPTxDocument::WriteDocument(file);
}

std::string QPRTDocument::WriteToBytes() const {
    return fBinary ? QPDocument::WriteToBytes() : QPTxDocument::WriteToBytes();
}

bool QPRTDocument::SaveAsPrompt() {
    const bool wasBinary = fBinary;
    // Cleared before the prompt, because the saving happens inside it and WriteDocument reads the
    // flag; clearing it afterwards would write a binary document's old form to the new file.
    fBinary = false;
    if (QPTxDocument::SaveAsPrompt()) return true;
    fBinary = wasBinary;
    return false;
}

QMSaveAsFormatList QPRTDocument::GetSaveAsExports() const {
    QMSaveAsFormatList formats = QMExportFormatList(QMDocumentKind::kText);
    // Only the pdf entry is swapped, for the export format found under the same description. It is
    // replaced in place, so the list keeps its order.
    for (QMSaveAsFormat& format : formats)
        if (format.GetExtension() == "pdf") format = QMFindExportFormat(QMDocumentKind::kText, format.GetDescription());
    return formats;
}

bool QPRTDocument::SaveAsToPath(const std::string& path) {
    const bool wasBinary = fBinary;
    // Same order as in SaveAsPrompt, for a path already chosen. When a binary document fails to
    // save here, fBinary is true again and the next plain save still writes binary.
    fBinary = false;
    if (SaveToPath(path)) return true;
    fBinary = wasBinary;
    return false;
}
