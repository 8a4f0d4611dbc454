/*
 * Keeps one code per clipboard format and hands out references to them; start-up registration
 * fills in the two private ones.
 */
#include "QMClipboardFormats.h"

#include "QMRegisteredNames.h"

namespace {

QMFourCharCode gScenes = QMFourCharCode::QMFourCharCodeFromNumber(0);
QMFourCharCode gScriptText = QMFourCharCode::QMFourCharCodeFromNumber(0);
// Const because its number is fixed, so it is usable before registration runs.
const QMFourCharCode gPlainText = QMFourCharCode::QMFourCharCodeFromNumber(kQMPlainTextClipboardFormatNumber);

}  // namespace

const QMFourCharCode& QMClipboardFormats::Scenes() { return gScenes; }
const QMFourCharCode& QMClipboardFormats::ScriptText() { return gScriptText; }
const QMFourCharCode& QMClipboardFormats::PlainText() { return gPlainText; }

void QMRegisterClipboardFormats() {
    // Assigned in place, so references obtained earlier see the new number too.
    gScenes = QMFourCharCode::QMFourCharCodeFromNumber(QMRegisteredNames::Register(kQMScenesClipboardFormatName));
    gScriptText =
        QMFourCharCode::QMFourCharCodeFromNumber(QMRegisteredNames::Register(kQMScriptTextClipboardFormatName));
}
