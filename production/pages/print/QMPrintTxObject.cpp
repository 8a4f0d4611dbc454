/*
 * Prints a paged text through the base class's default loop, using a navigator built from the
 * range text. Labels are looked up by the text itself, and a range error stops RunJob before any
 * document starts.
 */
#include "QMPrintTxObject.h"

#include <utility>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMMultiPageText.h"
#include "QMStringResourceKeys.h"

QMPrintTxObject::QMPrintTxObject(QMPrintContext context, std::string jobName, QMMultiPageText& text,
                                 const std::string& rangeText)
    : QMPrintObject(std::move(context), std::move(jobName)),
      fText(text),
      fNavigator(text.GetPageCount(QMLayout::kUpdate), QMPrintDirection::kForwards, rangeText,
                 [&text](const std::string& label) { return text.ParsePageLabel(label); }) {}

bool QMPrintTxObject::RunJob() {
    if (!fNavigator.GetError().empty()) {
        ShowAlert(fNavigator.GetError(), "", kQMAlertButtonsOK, InformationDialogType());
        return false;
    }
    // HasCurrent comes first so that an empty selection never starts a document.
    return fNavigator.HasCurrent() && Run();
}

bool QMPrintTxObject::PrintPage(int32_t) {
    if (!fNavigator.HasCurrent()) return true;
    fPrinter.PrintPage(fText, GetPrintContext(), fText.GetPageRange(fNavigator.GetCurrent()).GetStart());
    // Moves on after drawing, so the last selected page answers true and the loop starts no
    // further page.
    fNavigator.MoveToNext();
    return !fNavigator.HasCurrent();
}

std::string QMPrintTxObject::GetJobTitle() const {
    return QMPrintJobTitle(QMStringKeys::kQuillmatePrintJobDocument, "the document", GetJobName());
}
