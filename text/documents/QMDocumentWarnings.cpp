/*
 * Composes the compatibility messages and decides when each is shown. Both entry points consult
 * stored preferences, so a warning already given or declined stays silent in later runs; the
 * newer-version alert is the exception and consults none.
 */
#include "QMDocumentWarnings.h"

#include "QMAlert.h"
#include "QMDeprecatedFileWarningDlg.h"
#include "QMDialogFactory.h"
#include "QMDialogTypes.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"

namespace QMDocumentWarningTexts {

std::string SaveWarning() {
    return std::string("Some features new to Quillmate 9 may not be available in previous versions of Quillmate. "
                       "Sharing the document with version 8 may result in the loss of incompatible content. "
                       "For more information please visit ") +
           kQMSupportSiteAddress;
}

std::string NewerVersion() {
    return "The file you are opening is of a newer version than the current version of Quillmate supports. "
           "Some information contained in the file may not be available.";
}

std::string DeprecatedFile() {
    return std::string("Please be aware that some features of Quillmate 9 are not available in previous versions "
                       "of Quillmate. As a result, incompatible content may be lost if sharing this document with "
                       "Quillmate 8 users. For detailed information please visit ") +
           kQMSupportSiteAddress;
}

}  // namespace QMDocumentWarningTexts

void ShowSaveCompatibilityWarning() {
    QMPreference preference;
    bool shown = false;
    preference.GetBool(QMPrefKeys::kSaveWarningShown, shown);
    if (shown) return;
    // The flag is stored only after the alert returns, so an alert that throws leaves the warning
    // due next time.
    ShowAlert(QMDocumentWarningTexts::SaveWarning(), {}, kQMAlertButtonsOK, WarningDialogType());
    preference.SetBool(QMPrefKeys::kSaveWarningShown, true);
}

void WarnAboutXMLVersion(int fileVersion) {
    // With the current version at 2, a file of version 3 gets the alert on every open, version 2
    // passes silently, and version 1 goes on to the dialog.
    if (fileVersion > kQMXMLFormatVersion) {
        ShowAlert(QMDocumentWarningTexts::NewerVersion(), {}, kQMAlertButtonsOK, WarningDialogType());
        return;
    }
    if (fileVersion == kQMXMLFormatVersion) return;
    QMPreference preference;
    bool dontShow = false;
    preference.GetBool(QMPrefKeys::kDontShowDeprecatedFileWarning, dontShow);
    // Without a dialog factory nothing is shown and the preference stays untouched, so the warning
    // is still due once dialogs are available.
    if (dontShow || !QMDialogFactory::Instance()) return;
    QMDeprecatedFileWarningDlg dialog(QMDocumentWarningTexts::DeprecatedFile(), QMDocumentWarningTexts::kDeprecatedTitle);
    dialog.Run();
    // Stored whichever way the check box stands.
    preference.SetBool(QMPrefKeys::kDontShowDeprecatedFileWarning, dialog.GetDontShowAgain());
}
