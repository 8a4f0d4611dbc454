#pragma once

// The General page of the Options sheet: the program-wide settings. It
// loads them when it is made, checks them when the sheet's OK is pressed
// (Validate) and writes back only what changed when the sheet ends with OK
// (Apply); Cancel writes nothing.
//
//   recent items, F1 help, capitalisation, update check  QMAppPrefs ("AppP")
//   autosave on, ask before, minutes                     the autosave manager ("AutO")
//   documents folder, backups, backup count and folder,  single settings
//   reopening the last documents, tablet handedness,
//   the update server

#include <QWidget>

#include <cstdint>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QPAppOptionsPage : public QWidget {
public:
    explicit QPAppOptionsPage(QWidget* parent = nullptr);

    // The values the page shows, as the settings hold them.
    struct Values {
        int32_t recentItems = 6;
        bool helpWithF1 = false;
        bool autosaveOn = false;
        bool askBeforeAutosave = false;
        int32_t autosaveMinutes = 15;
        std::string documentsFolder;
        int32_t backupCount = 30;
        bool backupsOn = true;
        std::string backupFolder;
        bool capitalizeFirstWord = false;
        int32_t handedness = 2;
        bool reopenLastDocuments = true;
        bool checkForUpdates = true;
        std::string updateServer;
    };

    // Reads the controls; false (with the writer told why and the field
    // focused) when a value is out of range.
    bool Validate();
    // Writes what changed into the settings; call after Validate.
    void Apply();

    static constexpr int32_t kMostBackups = 100;
    static constexpr int32_t kMostRecentItems = 10;

private:
    void Load();
    void Show();
    bool Read();
    void EnableAutosave();
    void EnableBackups();
    void ChooseFolder(QLineEdit& field, const char* title);

    Values fLoaded;
    Values fValues;

    QComboBox* fRecentItems;
    QCheckBox* fHelpWithF1;
    QCheckBox* fAutosaveOn;
    QCheckBox* fAskBeforeAutosave;
    QComboBox* fAutosaveMinutes;
    QLabel* fMinutesLabel;
    QLineEdit* fDocumentsFolder;
    QCheckBox* fBackupsOn;
    QLineEdit* fBackupCount;
    QLabel* fFilesLabel;
    QLineEdit* fBackupFolder;
    QPushButton* fChooseBackupFolder;
    QCheckBox* fCapitalize;
    QButtonGroup* fHandedness;
    QCheckBox* fReopen;
    QCheckBox* fCheckForUpdates;
    QLineEdit* fUpdateServer;
};
