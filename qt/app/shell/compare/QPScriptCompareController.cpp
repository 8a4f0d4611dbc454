#include "QPScriptCompareController.h"

#include <QApplication>
#include <QFileDialog>

#include <exception>
#include <filesystem>
#include <utility>

#include "QMAlert.h"
#include "QMCompareDocument.h"
#include "QMDialogTypes.h"
#include "QMDocumentFileCheck.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMUndoHistory.h"
#include "QPConvert.h"
#include "QPSPDocument.h"

namespace {

void Alert(const std::string& message) { ShowAlert(message, {}, kQMAlertButtonsOK, WarningDialogType()); }

// "<name> could not be compared: <cause>."
void AlertCannotCompare(const std::string& path, const std::string& cause) {
    const std::string name = std::filesystem::path(path).filename().string();
    Alert((name.empty() ? path : name) + " could not be compared: " + cause + ".");
}

// The file the writer picks, or an empty text.
std::string AskSecondScript() {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ScriptCompareDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QPToQString(QMScriptCompareTexts::kFilter), QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QPFromQString(dialog.selectedFiles().front());
}

}  // namespace

QPScriptCompareController::QPScriptCompareController(QPSPDocument& first, Show show)
    : QMScriptCompareController(&first.GetScriptDocument()), fFirst(first), fShow(std::move(show)) {}

void QPScriptCompareController::Run() {
    if (!GetScriptDocument()) {
        Alert(QMScriptCompareTexts::kNoScript);
        return;
    }
    const std::string path = AskSecondScript();
    if (path.empty()) return;
    // Before anything reads it: a pipe or a device would keep the reader
    // waiting, a huge file would fill the memory.
    if (const std::string unopenable = QMWhyNotOpenable(path); !unopenable.empty()) {
        AlertCannotCompare(path, unopenable);
        return;
    }
    std::unique_ptr<QMSPDocument> second;
    try {
        second = OpenSecondScript(QMFile(QMFileSpec::QMFileSpecFromPath(path)));
    } catch (const std::exception& failure) {
        AlertCannotCompare(path, failure.what());
        return;
    }
    if (!second) {
        Alert(QMScriptCompareTexts::kNotAScript);
        return;
    }
    auto result = std::make_unique<QPSPDocument>();
    QMSPDocument& script = result->GetScriptDocument();
    result->SetTitle(StripExtension(fFirst.GetTitle()) + QMScriptCompareTexts::kChangesSuffix);
    {
        QMCompareDocument compare(&GetScriptDocument()->GetScript(), &second->GetScript(), &script.GetSPText());
        // Cancelled: the half-built result goes without a word.
        if (!compare.CompareDocuments()) return;
    }
    // The comparison is where the new script starts, not a step to undo.
    if (QMUndoHistory* undo = script.GetUndoMgr()) undo->ClearAll();
    result->SetModified(true);
    if (fShow) fShow(std::move(result));
}
