/*
 * Opens cloud content in the program's document windows. Files go by path through the main frame's
 * QPDocumentWindows, while downloaded versions arrive as bytes, are parsed as XML, checked to be
 * scripts and loaded into new documents. Each opening method asks for the windows first and gives
 * up without an alert when there is no main frame. A document is handed to ShowNewScript only once
 * it is complete, so a failure on the way leaves no window behind.
 */
#include "QPTarnbeckDocuments.h"

#include "QMAlert.h"
#include "QMCompareDocument.h"
#include "QMDialogTypes.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMUndoHistory.h"
#include "QMXMLDocumentFactory.h"
#include "QPDocumentWindows.h"
#include "QPMainFrameInterface.h"
#include "QPSPDocument.h"

namespace {

QPDocumentWindows* Windows() {
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    return frame ? &frame->GetDocumentWindows() : nullptr;
}

// The script's XML held in the bytes, or null with the reason shown;
// `what` names the bytes in the alert.
std::unique_ptr<QMXMLDocument> ReadScriptXML(const std::string& bytes, const std::string& what) {
    // Stays empty when there is no factory or when the XML is sound but of another type. The alert
    // then reads, for example, "The version could not be opened: it is no script."
    std::string why;
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    std::unique_ptr<QMXMLDocument> xml = factory ? factory->OpenDocumentString(bytes, &why) : nullptr;
    if (!xml || xml->GetDocumentType() != "Script") {
        ShowAlert(what + " could not be opened: " + (why.empty() ? "it is no script" : why) + ".", {},
                  kQMAlertButtonsOK, WarningDialogType());
        return nullptr;
    }
    return xml;
}

// The script held in the bytes, or null with the reason shown.
std::unique_ptr<QMSPDocument> ReadScript(const std::string& bytes, const std::string& what) {
    // The reason has already been shown by ReadScriptXML, so callers just stop on null.
    const std::unique_ptr<QMXMLDocument> xml = ReadScriptXML(bytes, what);
    if (!xml) return nullptr;
    auto script = std::make_unique<QMSPDocument>();
    script->LoadFromXML(*xml, {});
    return script;
}

}  // namespace

QMDocument* QPTarnbeckDocuments::OpenFile(const std::string& path) {
    QPDocumentWindows* windows = Windows();
    return windows ? windows->OpenFile(path) : nullptr;
}

bool QPTarnbeckDocuments::OpenAsUntitled(const std::string& bytes, const std::string& title) {
    QPDocumentWindows* windows = Windows();
    if (!windows) return false;
    const std::unique_ptr<QMXMLDocument> xml = ReadScriptXML(bytes, "The version");
    if (!xml) return false;
    auto document = std::make_unique<QPSPDocument>();
    document->GetScriptDocument().LoadFromXML(*xml, {});
    // Empties the history after loading, so that Undo cannot reach back into the load.
    if (QMUndoHistory* undo = document->GetScriptDocument().GetUndoMgr()) undo->ClearAll();
    document->SetTitle(title);
    windows->ShowNewScript(std::move(document));
    return true;
}

bool QPTarnbeckDocuments::OpenComparison(const std::string& older, const std::string& newer,
                                         const std::string& title) {
    QPDocumentWindows* windows = Windows();
    if (!windows) return false;
    // The older version is read first, and a failure there returns at once, so at most one alert
    // appears.
    const std::unique_ptr<QMSPDocument> first = ReadScript(older, "The older version");
    if (!first) return false;
    const std::unique_ptr<QMSPDocument> second = ReadScript(newer, "The newer version");
    if (!second) return false;
    auto result = std::make_unique<QPSPDocument>();
    QMSPDocument& script = result->GetScriptDocument();
    {
        // The comparison writes into the new script's text. The block ends its life before the
        // result is given away, while both sources are still there.
        QMCompareDocument compare(&first->GetScript(), &second->GetScript(), &script.GetSPText());
        if (!compare.CompareDocuments()) return false;
    }
    if (QMUndoHistory* undo = script.GetUndoMgr()) undo->ClearAll();
    result->SetTitle(title);
    // The result exists only in memory, so it counts as unsaved from the start.
    result->SetModified(true);
    windows->ShowNewScript(std::move(result));
    return true;
}

void QPTarnbeckDocuments::CloseWithoutSaving(QMDocument& document) {
    // Cleared before the close, so that the document no longer counts as changed when it closes.
    document.SetModified(false);
    document.CloseWithoutRecent();
}
