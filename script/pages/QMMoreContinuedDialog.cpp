/*
 * Edits a copy of the script's settings, so nothing reaches the script before Apply, which stores
 * the copy first and only then invalidates the text.
 */
#include "QMMoreContinuedDialog.h"

#include <string>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScript.h"

QMMoreContinuedDialog::QMMoreContinuedDialog(QMScript& script)
    : fScript(script), fSettings(script.GetMoreContinued()) {
    QMFontSpec font = fSettings.GetFontSpec();
    font.SetName(QMMappedFontName(font.GetName()));
    fSettings.SetFontSpec(font);
}

void QMMoreContinuedDialog::Apply() {
    fScript.SetMoreContinued(fSettings);
    QMSPText& text = fScript.GetText();
    text.InvalidateAll();
    // Without a notification center the settings still apply, but no message is posted.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kScriptChanged), &text);
}
