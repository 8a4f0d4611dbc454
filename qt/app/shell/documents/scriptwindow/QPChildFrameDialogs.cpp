// The script window's own dialogs: Typefill, Macros, Reformat and the reports, each
// modal over the window and working on its script.

#include "QMCommandIDs.h"
#include "QMReportFactory.h"
#include "QMReportImp.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QPChildFrame.h"
#include "QPEditMacrosDlg.h"
#include "QPReformatDialog.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPTypefillDlg.h"

bool QPChildFrame::RunScriptDialog(int32_t commandID) {
    QMSPDocument& script = fDocument->GetScriptDocument();
    switch (commandID) {
        case QMCommandIDs::kTypefill:
            // The lists travel with the script: OK leaves it to be saved.
            if (QPRunTypefillDialog(script.GetSPText(), this)) script.SetModified(true);
            return true;
        case QMCommandIDs::kMacros: QPRunMacrosDialog(script, this); return true;
        case QMCommandIDs::kReformat: {
            QPSPDisplay* display = fPanes->ScriptDisplay();
            if (display == nullptr) return true;
            QPReformatDialog dialog(*display, *display, script.GetScript().GetElementList(), this);
            dialog.exec();
            display->setFocus();
            return true;
        }
        case QMReportKind::kScene:
        case QMReportKind::kLocation:
        case QMReportKind::kCharacter:
        case QMReportKind::kCast:
        case QMReportKind::kScript:
        case QMReportKind::kScriptNote:
        case QMReportKind::kStatistics:
            if (QMReportFactory* reports = QMReportFactory::Instance()) reports->RunReportDialog(commandID, script);
            return true;
        default: return false;
    }
}
