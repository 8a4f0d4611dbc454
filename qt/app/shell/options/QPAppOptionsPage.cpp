/*
 * Shows the general options and carries them between the widgets and the settings by way of two
 * copies of one record. Load fills fLoaded from the settings and copies it to fValues, which Show
 * puts into the widgets. On the way back Validate has Read bring the widgets into fValues and
 * checks them, and Apply writes them out, several only where they differ from fLoaded. Apply looks
 * at fValues and not at the widgets, so a successful Validate has to come first.
 */
#include "QPAppOptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "QMAlert.h"
#include "QMApp.h"
#include "QMAppPrefs.h"
#include "QMAutoSaveMgr.h"
#include "QMBackups.h"
#include "QMDialogTypes.h"
#include "QMDirectoryFactory.h"
#include "QMDirectorySpec.h"
#include "QMLog.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QPConvert.h"
#include "QPHandedness.h"

namespace {

// Suggestions only: the box is editable, and Read takes any whole number from 1 to
// kMostRecentItems.
constexpr int kRecentChoices[] = {1, 2, 3, 4, 6, 8};
constexpr int kMinuteChoices[] = {3, 5, 10, 15, 30, 60};
// ("Quillmate", 480): the new length of the recent-file list counts from
// the next start.
constexpr int32_t kRecentItemsNoticeKey = 480;

// A folder's text with the separator at its end (an empty text stays).
std::string WithFinalSeparator(std::string folder) {
    // Apply sends both folders through here, so "/work/docs" and "/work/docs/" are stored in the
    // same form.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string StoredFolder(std::string_view key) {
    QMDirectorySpec folder;
    QMPreference().GetDirectorySpec(key, folder);
    return folder.GetPath();
}

void StoreFolder(std::string_view key, const std::string& path) {
    // Without a directory factory nothing is written and the stored folder stays.
    if (const QMDirectoryFactory* folders = QMDirectoryFactory::Instance())
        QMPreference().SetDirectorySpec(key, folders->MakeDirectorySpec(path));
}

// The usual words for a number outside its range.
void TellRange(int32_t lowest, int32_t highest) {
    ShowAlert("Please enter an integer between " + std::to_string(lowest) + " and " + std::to_string(highest) + ".",
              {}, kQMAlertButtonsOK, WarningDialogType());
}

}  // namespace

QPAppOptionsPage::QPAppOptionsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GeneralOptions"));
    // Wide enough to show a folder's whole path.
    setMinimumWidth(600);
    auto* layout = new QVBoxLayout(this);

    // The widgets and inner layouts are made without a parent. Adding them to the page's layout
    // hands them to the page, which deletes them with itself, so the member pointers own nothing.
    auto* top = new QGridLayout;
    fRecentItems = new QComboBox;
    fRecentItems->setObjectName(QStringLiteral("recentItems"));
    fRecentItems->setEditable(true);
    for (const int each : kRecentChoices) fRecentItems->addItem(QString::number(each));
    auto* recentLabel = new QLabel(QStringLiteral("&Recent items:"));
    recentLabel->setBuddy(fRecentItems);
    top->addWidget(recentLabel, 0, 0);
    top->addWidget(fRecentItems, 0, 1);
    fHelpWithF1 = new QCheckBox(QStringLiteral("Use F1 key for &help"));
    fHelpWithF1->setObjectName(QStringLiteral("helpWithF1"));
    top->addWidget(fHelpWithF1, 0, 2);
    fCapitalize = new QCheckBox(QStringLiteral("&Capitalize first word of a sentence"));
    fCapitalize->setObjectName(QStringLiteral("capitalize"));
    top->addWidget(fCapitalize, 1, 0, 1, 3);
    fReopen = new QCheckBox(QStringLiteral("On launch show last documents open"));
    top->addWidget(fReopen, 2, 0, 1, 3);
    layout->addLayout(top);

    auto* autosave = new QHBoxLayout;
    fAutosaveOn = new QCheckBox(QStringLiteral("&Auto-Save every:"));
    fAutosaveMinutes = new QComboBox;
    for (const int each : kMinuteChoices) fAutosaveMinutes->addItem(QString::number(each));
    fMinutesLabel = new QLabel(QStringLiteral("minutes"));
    fAskBeforeAutosave = new QCheckBox(QStringLiteral("Ask &before Auto-Save"));
    autosave->addWidget(fAutosaveOn);
    autosave->addWidget(fAutosaveMinutes);
    autosave->addWidget(fMinutesLabel);
    autosave->addWidget(fAskBeforeAutosave);
    autosave->addStretch();
    layout->addLayout(autosave);

    auto* folders = new QGridLayout;
    fDocumentsFolder = new QLineEdit;
    auto* documentsLabel = new QLabel(QStringLiteral("&Documents folder:"));
    documentsLabel->setBuddy(fDocumentsFolder);
    auto* chooseDocuments = new QPushButton(QStringLiteral("..."));
    folders->addWidget(documentsLabel, 0, 0);
    folders->addWidget(fDocumentsFolder, 0, 1, 1, 3);
    folders->addWidget(chooseDocuments, 0, 4);
    fBackupsOn = new QCheckBox(QStringLiteral("Back up a &maximum of"));
    fBackupCount = new QLineEdit;
    fBackupCount->setObjectName(QStringLiteral("backupCount"));
    fBackupCount->setMaximumWidth(60);
    fFilesLabel = new QLabel(QStringLiteral("files"));
    folders->addWidget(fBackupsOn, 1, 0);
    folders->addWidget(fBackupCount, 1, 1);
    folders->addWidget(fFilesLabel, 1, 2);
    fBackupFolder = new QLineEdit;
    fBackupFolder->setObjectName(QStringLiteral("backupFolder"));
    auto* backupLabel = new QLabel(QStringLiteral("Bac&kup folder:"));
    backupLabel->setBuddy(fBackupFolder);
    fChooseBackupFolder = new QPushButton(QStringLiteral("..."));
    folders->addWidget(backupLabel, 2, 0);
    folders->addWidget(fBackupFolder, 2, 1, 1, 3);
    folders->addWidget(fChooseBackupFolder, 2, 4);
    layout->addLayout(folders);

    auto* hand = new QGroupBox(QStringLiteral("Handedness"));
    auto* handLayout = new QHBoxLayout(hand);
    fHandedness = new QButtonGroup(this);
    // A button's place here is its id, and the id is the number stored under kHandedness: 0 left,
    // 1 right, 2 the system's setting. Another order would change the meaning of values already
    // stored.
    const char* handNames[] = {"L&eft", "Ri&ght", "Use OS Handedness &Setting"};
    for (int each = 0; each < 3; ++each) {
        auto* button = new QRadioButton(QString::fromLatin1(handNames[each]));
        fHandedness->addButton(button, each);
        handLayout->addWidget(button);
        // Only a tablet's pen hand covers menus.
        button->setEnabled(QPIsTabletPC());
    }
    layout->addWidget(hand);

    fCheckForUpdates = new QCheckBox(QStringLiteral("A&utomatically check for updates"));
    layout->addWidget(fCheckForUpdates);
    // The server is the writer's to name: nothing is asked of any server
    // until one is named here and the check is on.
    auto* updates = new QHBoxLayout;
    fUpdateServer = new QLineEdit;
    fUpdateServer->setPlaceholderText(QStringLiteral("http://"));
    auto* serverLabel = new QLabel(QStringLiteral("Update ser&ver:"));
    serverLabel->setBuddy(fUpdateServer);
    updates->addSpacing(20);
    updates->addWidget(serverLabel);
    updates->addWidget(fUpdateServer, 1);
    layout->addLayout(updates);
    layout->addStretch();

    connect(fAutosaveOn, &QCheckBox::toggled, this, [this] { EnableAutosave(); });
    connect(fBackupsOn, &QCheckBox::toggled, this, [this] { EnableBackups(); });
    // Unticking the box only disables the field. Its text stays and is still read and stored, so
    // the server is there when the check is turned on again.
    connect(fCheckForUpdates, &QCheckBox::toggled, fUpdateServer, &QLineEdit::setEnabled);
    connect(chooseDocuments, &QPushButton::clicked, this,
            [this] { ChooseFolder(*fDocumentsFolder, "Select a default directory for your documents"); });
    connect(fChooseBackupFolder, &QPushButton::clicked, this,
            [this] { ChooseFolder(*fBackupFolder, "Select a directory where your backup files will be saved"); });

    Load();
    Show();
}

void QPAppOptionsPage::Load() {
    const QMAppPrefs& prefs = QMAppPrefs::Instance();
    fLoaded.capitalizeFirstWord = prefs.GetCapitalizeFirstWord();
    fLoaded.recentItems = prefs.GetRecentItemCount();
    fLoaded.helpWithF1 = prefs.GetF1Help();
    fLoaded.checkForUpdates = prefs.GetCheckForUpdates();
    // Without a program object or an auto-save manager the three auto-save values stay as the
    // record has them. Apply makes the same test and then leaves them unwritten.
    if (QMApp* app = QMApp::GetApp(); app && app->GetAutoSaveMgr()) {
        const QMAutoSaveMgr& autosave = *app->GetAutoSaveMgr();
        fLoaded.autosaveOn = autosave.IsEnabled();
        fLoaded.askBeforeAutosave = autosave.GetAskBeforeAutosave();
        fLoaded.autosaveMinutes = autosave.GetInterval();
    }
    const QMPreference settings;
    settings.GetBool(QMPrefKeys::kBackupActive, fLoaded.backupsOn);
    fLoaded.backupFolder = QMBackups::GetBackupFolder();
    // The default goes in first, so that the count has a sensible value should GetInt supply none.
    fLoaded.backupCount = QMPrefKeys::kBackupMaximumFilesDefault;
    settings.GetInt(QMPrefKeys::kBackupMaximumFiles, fLoaded.backupCount);
    fLoaded.documentsFolder = StoredFolder(QMPrefKeys::kDocumentsFolder);
    fLoaded.reopenLastDocuments = QMAppPrefs::GetReopenWorkspace();
    int32_t handedness = QMPrefKeys::kHandednessDefault;
    settings.GetInt(QMPrefKeys::kHandedness, handedness);
    // Only the three button ids are taken. A stored 7 would match no button, so the record keeps
    // the value it had.
    if (handedness >= 0 && handedness <= 2) fLoaded.handedness = handedness;
    settings.GetString(QMPrefKeys::kUpdateServer, fLoaded.updateServer);
    // Both copies start out equal. fLoaded then stands for what the settings hold while fValues
    // takes the writer's entries, and the difference tells Apply what to write.
    fValues = fLoaded;
}

void QPAppOptionsPage::Show() {
    fRecentItems->setEditText(QString::number(fValues.recentItems));
    fHelpWithF1->setChecked(fValues.helpWithF1);
    fAutosaveOn->setChecked(fValues.autosaveOn);
    fAskBeforeAutosave->setChecked(fValues.askBeforeAutosave);
    fAutosaveMinutes->setCurrentText(QString::number(fValues.autosaveMinutes));
    fDocumentsFolder->setText(QPToQString(fValues.documentsFolder));
    fBackupFolder->setText(QPToQString(fValues.backupFolder));
    fBackupCount->setText(QString::number(fValues.backupCount));
    fBackupsOn->setChecked(fValues.backupsOn);
    fCapitalize->setChecked(fValues.capitalizeFirstWord);
    if (QAbstractButton* hand = fHandedness->button(fValues.handedness)) hand->setChecked(true);
    fReopen->setChecked(fValues.reopenLastDocuments);
    fCheckForUpdates->setChecked(fValues.checkForUpdates);
    fUpdateServer->setText(QPToQString(fValues.updateServer));
    // The dependent fields are set outright here and in the two calls below, because toggled is
    // sent only when a box changes. A new box is unticked, so with auto-save off setChecked(false)
    // sends nothing and the minutes would stay enabled.
    fUpdateServer->setEnabled(fValues.checkForUpdates);
    EnableAutosave();
    EnableBackups();
}

void QPAppOptionsPage::EnableAutosave() {
    const bool on = fAutosaveOn->isChecked();
    fAutosaveMinutes->setEnabled(on);
    fAskBeforeAutosave->setEnabled(on);
    fMinutesLabel->setEnabled(on);
}

void QPAppOptionsPage::EnableBackups() {
    const bool on = fBackupsOn->isChecked();
    fBackupCount->setEnabled(on);
    fBackupFolder->setEnabled(on);
    fChooseBackupFolder->setEnabled(on);
}

void QPAppOptionsPage::ChooseFolder(QLineEdit& field, const char* title) {
    // The dialog starts in the folder the field names now. The choice goes into the field alone
    // and reaches the settings only through Apply.
    const QString chosen = QFileDialog::getExistingDirectory(this, QString::fromLatin1(title), field.text());
    // Cancelled: the folder stays as it was.
    if (!chosen.isEmpty()) field.setText(chosen);
}

bool QPAppOptionsPage::Read() {
    bool number = false;
    // toInt clears the flag for an empty or non-numeric entry, which is refused like a number out
    // of range. This check stands before the first assignment, so a false from Read leaves fValues
    // untouched.
    const int recent = fRecentItems->currentText().trimmed().toInt(&number);
    if (!number || recent < 1 || recent > kMostRecentItems) {
        TellRange(1, kMostRecentItems);
        fRecentItems->setFocus();
        return false;
    }
    fValues.recentItems = recent;
    fValues.helpWithF1 = fHelpWithF1->isChecked();
    fValues.autosaveOn = fAutosaveOn->isChecked();
    fValues.askBeforeAutosave = fAskBeforeAutosave->isChecked();
    fValues.documentsFolder = QPFromQString(fDocumentsFolder->text().trimmed());
    fValues.backupFolder = QPFromQString(fBackupFolder->text().trimmed());
    const int count = fBackupCount->text().trimmed().toInt(&number);
    // An entry that is no number becomes 0, just below the range Validate allows, so "ten" gets
    // the same message as 0 and Read needs no message of its own.
    fValues.backupCount = number ? count : 0;
    fValues.backupsOn = fBackupsOn->isChecked();
    fValues.capitalizeFirstWord = fCapitalize->isChecked();
    // checkedId is -1 when no button is checked, and the value held so far then stays. Where the
    // buttons are disabled, the one Show checked still counts, so the loaded value comes back
    // unchanged.
    fValues.handedness = fHandedness->checkedId() < 0 ? fValues.handedness : fHandedness->checkedId();
    fValues.reopenLastDocuments = fReopen->isChecked();
    fValues.checkForUpdates = fCheckForUpdates->isChecked();
    fValues.updateServer = QPFromQString(fUpdateServer->text().trimmed());
    // This box cannot be typed into, so its text is one of kMinuteChoices and needs no check.
    fValues.autosaveMinutes = fAutosaveMinutes->currentText().toInt();
    return true;
}

bool QPAppOptionsPage::Validate() {
    // The checks below look at fValues, so the widgets are read first. When one of them fails,
    // fValues already holds the refused entry, and Apply must not follow until a later Validate
    // succeeds.
    if (!Read()) return false;
    if (fValues.backupCount < 1 || fValues.backupCount > kMostBackups) {
        ShowAlert("Enter a number of backups between 1 and " + std::to_string(kMostBackups) + ".", {},
                  kQMAlertButtonsOK, WarningDialogType());
        fBackupCount->setFocus();
        return false;
    }
    const std::string& server = fValues.updateServer;
    // An empty field passes, since naming no server is allowed. Anything else has to start with
    // one of the two schemes, so a bare host name is refused.
    if (!server.empty() && !server.starts_with("http://") && !server.starts_with("https://")) {
        ShowAlert("The update server must be a web address beginning with http:// or https://.", {},
                  kQMAlertButtonsOK, WarningDialogType());
        fUpdateServer->setFocus();
        return false;
    }
    return true;
}

void QPAppOptionsPage::Apply() {
    QMAppPrefs& prefs = QMAppPrefs::Instance();
    if (fValues.capitalizeFirstWord != fLoaded.capitalizeFirstWord)
        prefs.SetCapitalizeFirstWord(fValues.capitalizeFirstWord);
    if (fValues.checkForUpdates != fLoaded.checkForUpdates) prefs.SetCheckForUpdates(fValues.checkForUpdates);
    // The notice is tied to a real change. Going from 4 to 6 shows it once; a second Apply finds 6
    // in both copies and stays quiet.
    if (fValues.recentItems != fLoaded.recentItems) {
        prefs.SetRecentItemCount(fValues.recentItems);
        ShowAlert(QMStringResourceID{QMStringKeys::kQuillmateTable, kRecentItemsNoticeKey}.GetResourceString(), {},
                  kQMAlertButtonsOK, InformationDialogType());
    }
    if (fValues.helpWithF1 != fLoaded.helpWithF1) prefs.SetF1Help(fValues.helpWithF1);
    // The record reaches the settings at once, so that a program that ends
    // abnormally keeps what the writer chose.
    QMAppPrefs::Save();

    if (QMApp* app = QMApp::GetApp(); app && app->GetAutoSaveMgr()) {
        QMAutoSaveMgr& autosave = *app->GetAutoSaveMgr();
        if (fValues.autosaveOn != fLoaded.autosaveOn) autosave.SetEnabled(fValues.autosaveOn);
        if (fValues.askBeforeAutosave != fLoaded.askBeforeAutosave)
            autosave.SetAskBeforeAutosave(fValues.askBeforeAutosave);
        if (fValues.autosaveMinutes != fLoaded.autosaveMinutes) autosave.SetInterval(fValues.autosaveMinutes);
        autosave.SaveSettings();
    }

    const QMPreference settings;
    if (fValues.backupsOn != fLoaded.backupsOn) settings.SetBool(QMPrefKeys::kBackupActive, fValues.backupsOn);
    const std::string backupFolder = WithFinalSeparator(fValues.backupFolder);
    // The folder is made only while backups are on. create_directories also makes missing parents
    // and reports no error for a folder that is already there. A failure is logged and does not
    // stop the rest: the path is still stored below.
    if (fValues.backupsOn && !backupFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(backupFolder, error);
        if (error) QMLog::Warning("the backup folder " + backupFolder + " could not be made: " + error.message());
    }
    // Compared with the folder in use and not with fLoaded, because the separator may have been
    // added only just now: "/b" typed where "/b/" is in use comes to the same folder and is not
    // set again. An empty field leaves the folder in use as it is.
    if (!backupFolder.empty() && backupFolder != QMBackups::GetBackupFolder()) QMBackups::SetBackupFolder(backupFolder);
    if (fValues.backupCount != fLoaded.backupCount)
        settings.SetInt(QMPrefKeys::kBackupMaximumFiles, fValues.backupCount);

    // An empty field keeps the stored documents folder rather than erase it.
    const std::string documents = WithFinalSeparator(fValues.documentsFolder);
    if (!documents.empty()) {
        StoreFolder(QMPrefKeys::kDocumentsFolder, documents);
        std::error_code error;
        // The documents folder also becomes the working directory, so relative paths count from it
        // at once and not only after a restart. With the error code passed, a folder that cannot
        // be entered throws nothing and leaves the working directory as it was.
        std::filesystem::current_path(documents, error);
    }
    // Written without a comparison, so a stored number that Load passed over as out of range is
    // replaced by a valid one here.
    settings.SetInt(QMPrefKeys::kHandedness, fValues.handedness);
    QMAppPrefs::SetReopenWorkspace(fValues.reopenLastDocuments);
    if (fValues.updateServer != fLoaded.updateServer)
        settings.SetString(QMPrefKeys::kUpdateServer, fValues.updateServer);
    // Comes last, since the comparisons above need the old values. From here on a further Apply on
    // the same page compares with what was just written.
    fLoaded = fValues;
}
