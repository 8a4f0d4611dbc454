#include "QPSPDocument.h"
#include "QPSplitterWnd.h"

#include <QWidget>

#include <exception>
#include <filesystem>
#include <fstream>

#include "QMFile.h"
#include "QMFileErrors.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMDataStream.h"
#include "QMSPDocument.h"
#include "QMSPTxTextBase.h"
#include "QMSaveAsDialog.h"
#include "QMSaveAsFormatRegistry.h"
#include "QMScript.h"
#include "QMXMLDocumentFactory.h"
#include "QMXMLSaveAsFormats.h"

namespace {

// A file whose first character that is not blank (after a byte-order mark)
// is "<", or that carries the program's XML extensions, is meant as XML:
// when it does not parse, the XML layer's reason is the one to show.
bool MeantAsXML(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".qmx" || extension == ".qmxt") return true;
    std::ifstream in(path, std::ios::binary);
    char head[64] = {};
    in.read(head, sizeof head);
    std::string start(head, size_t(in.gcount()));
    if (start.rfind("\xEF\xBB\xBF", 0) == 0) start.erase(0, 3);
    const size_t first = start.find_first_not_of(" \t\r\n");
    return first != std::string::npos && start[first] == '<';
}

}  // namespace

QPSPDocument::QPSPDocument() : QPTxDocument(std::make_unique<QMSPDocument>()) {
    GetScriptDocument().SetNewDocumentDefaults();
    PrepareDisplay();
}

QPSPDocument::~QPSPDocument() = default;

QMSplitViewState QPSPDocument::GetSplitViewState() const {
    return fPanes ? fPanes->GetState() : fSplitState;
}

void QPSPDocument::SetSplitViewState(const QMSplitViewState& state) {
    fSplitState = state;
    if (fPanes) fPanes->ApplyState(fSplitState);
}

void QPSPDocument::SetPanes(QPSplitterWnd* panes) {
    fPanes = panes;
    if (fPanes) fPanes->ApplyState(fSplitState);
}

QMSPDocument& QPSPDocument::GetScriptDocument() const { return static_cast<QMSPDocument&>(*GetDocument()); }

void QPSPDocument::PrepareDisplay() {
    // Typing marks the script modified from here on.
    GetScriptDocument().RegisterObservers();
    if (auto* pages = dynamic_cast<QMMultiPageText*>(GetScriptDocument().GetText())) pages->ShowPages();
}

void QPSPDocument::SetPathName(const std::string& path) {
    QPDocument::SetPathName(GetScriptDocument().IsTemplate() || fLegacyForm ? std::string() : path);
}

bool QPSPDocument::OpenFile(const QMFile& file) {
    fOpenProblem.clear();
    try {
        if (OpenXML(file) || (fOpenProblem.empty() && OpenBinary(file))) {
            PrepareDisplay();
            return true;
        }
    } catch (const QMFileException& failure) {
        fOpenProblem = QMDescribeFileFailure(failure);
    } catch (const std::exception& failure) {
        fOpenProblem = failure.what();
    }
    if (fOpenProblem.empty()) fOpenProblem = QPSPDocumentTexts::kNotAScript;
    return false;
}

// True when the file opened as an XML script; otherwise the reason is
// kept when the file was meant as XML.
bool QPSPDocument::OpenXML(const QMFile& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    if (!factory) return false;
    std::string why;
    std::unique_ptr<QMXMLDocument> xml = factory->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(file.GetPath()), &why);
    if (!xml) {
        if (MeantAsXML(file.GetPath())) fOpenProblem = why;
        return false;
    }
    if (xml->GetDocumentType() != "Script") {
        fOpenProblem = QPSPDocumentTexts::kTextDocument;
        return false;
    }
    GetScriptDocument().LoadFromXML(*xml, file.GetName());
    return true;
}

bool QPSPDocument::OpenBinary(const QMFile& file) {
    {
        QMFileStream stream(file, kQMFileStreamRead);
        QMIDataStream in(stream);
        if (!QMSPDocument::CanOpenAsScript(in)) return false;
    }
    GetScriptDocument().ReadFromFile(file);
    fLegacyForm = true;
    return true;
}

QMSaveAsFormatList QPSPDocument::GetSaveAsExports() const {
    QMSaveAsFormatList formats = QMExportFormatList(QMDocumentKind::kScript);
    // The list's PDF entry only names its file type: a script's PDF is
    // written by the PDF object the save lookup gives for that name.
    for (QMSaveAsFormat& format : formats)
        if (format.GetExtension() == "pdf")
            format = QMFindSaveFormat(QMDocumentKind::kScript, format.GetDescription());
    return formats;
}

bool QPSPDocument::ExportPrompt() {
    const QMSaveAsFormatList formats = GetSaveAsExports();
    QMSPDocument& script = GetScriptDocument();
    return script.RunSaveDialog(formats, ProposedSaveName(), "Export", QMSaveCopy::kCopy);
}
