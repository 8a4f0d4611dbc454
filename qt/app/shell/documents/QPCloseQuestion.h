#pragma once

// The question a document window asks before it closes.

#include <string>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMRecoveryCopies.h"
#include "QPChildFrame.h"

// Whether the window of `document` may close: the document allows it and,
// when it is modified, the writer answers "Save changes to <title>?" with
// Yes (and the save succeeds) or No; Cancel keeps the window. A document
// the writer lets close needs its recovery copy no more: they saved it or
// chose not to.
template <class Document>
bool QPMayCloseDocument(Document& document) {
    if (!document.CanClose()) return false;
    bool closes = !document.IsModified();
    if (!closes) {
        const std::string question =
            QPChildFrameTexts::kSaveQuestionStart + document.GetTitle() + QPChildFrameTexts::kSaveQuestionEnd;
        switch (ShowAlert(question, {}, kQMAlertButtonsYesNoCancel, QuestionDialogType())) {
            case kQMAlertYes: closes = document.SaveDocument(); break;
            case kQMAlertNo: closes = true; break;
            default: break;
        }
    }
    if (closes && document.GetDocument())
        if (QMRecoveryCopies* copies = QMRecoveryCopies::Running()) copies->Forget(*document.GetDocument());
    return closes;
}
