#pragma once

// The question a document window asks before it closes.

#include <string>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QPScriptWindow.h"

// Whether the window of `document` may close: the document allows it and,
// when it is modified, the writer answers "Save changes to <title>?" with
// Yes (and the save succeeds) or No; Cancel keeps the window.
template <class Document>
bool QPMayCloseDocument(Document& document) {
    if (!document.CanClose()) return false;
    if (!document.IsModified()) return true;
    const std::string question =
        QPScriptWindowTexts::kSaveQuestionStart + document.GetTitle() + QPScriptWindowTexts::kSaveQuestionEnd;
    switch (ShowAlert(question, {}, kQMAlertButtonsYesNoCancel, QuestionDialogType())) {
        case kQMAlertYes: return document.SaveDocument();
        case kQMAlertNo: return true;
        default: return false;
    }
}
