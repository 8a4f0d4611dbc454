#pragma once

// The report dialogs' models: each owns its report's preferences (loaded
// when the model is made, saved when it goes), fills the platform dialog
// from them, takes the writer's choices back on OK and runs the report.
// The platform dialog implements the pure operations (font, sort and
// option controls, lists).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMReportPrefs.h"

class QMSPDocument;

// A list entry exchanged with the platform dialog.
struct QMReportChoice {
    std::string text;
    bool checked = false;
    friend bool operator==(const QMReportChoice&, const QMReportChoice&) = default;
};

class QMReportDialog {
public:
    QMReportDialog(int32_t kind, QMSPDocument& source) : fKind(kind), fSource(source) {}
    virtual ~QMReportDialog() = default;

    // OK: the choices into the preferences, then the report.
    void RunReport();
    virtual void LoadSettings() = 0;
    virtual void StoreSettings() = 0;
    virtual std::shared_ptr<QMReportPrefs> GetPrefs() = 0;
    int32_t GetKind() const { return fKind; }

    virtual void AddFontName(const std::string& name) = 0;
    virtual void SelectFontName(const std::string& name) = 0;
    virtual std::string GetFontName() = 0;

protected:
    // Every font of the program's font table, then the given one selected.
    void FillFontList(const std::string& selected);

    int32_t fKind;
    QMSPDocument& fSource;
};

// The sort choice of the scene, location and cast dialogs.
class QMReportDialogHasSortCombo {
public:
    virtual ~QMReportDialogHasSortCombo() = default;
    virtual void AddSortChoice(const std::string& text) = 0;
    // A text that is none of the choices leaves nothing selected.
    virtual void SelectSortChoice(const std::string& text) = 0;
    // Empty when nothing is selected.
    virtual std::string GetSortChoice() = 0;
    void SetSortChoices(const std::vector<std::string>& choices, const std::string& selected);
};

// The report's preferences, made (and so loaded) with the model.
template <class Prefs>
class QMReportDialogWithPrefs : public QMReportDialog {
public:
    QMReportDialogWithPrefs(int32_t kind, QMSPDocument& source)
        : QMReportDialog(kind, source), fShared(std::make_shared<Prefs>()), fPrefs(*fShared) {}
    std::shared_ptr<QMReportPrefs> GetPrefs() override { return fShared; }
    Prefs& Preferences() { return fPrefs; }

protected:
    std::shared_ptr<Prefs> fShared;
    Prefs& fPrefs;
};

class QMCastReportDialog : public QMReportDialogWithPrefs<QMCastReportPrefs>, public QMReportDialogHasSortCombo {
public:
    QMCastReportDialog(int32_t kind, QMSPDocument& source) : QMReportDialogWithPrefs(kind, source) {}
    void LoadSettings() override;
    void StoreSettings() override;
    static std::vector<std::string> GetSortChoices();

    // Speaking scenes, non-speaking scenes, total scenes, total dialogues.
    virtual void SetColumns(bool speaking, bool nonSpeaking, bool totalScenes, bool totalDialogues) = 0;
    virtual bool GetSpeakingScenes() = 0;
    virtual bool GetNonSpeakingScenes() = 0;
    virtual bool GetTotalScenes() = 0;
    virtual bool GetTotalDialogues() = 0;
};

// The scene and the location dialog: a sort choice and the font.
template <class Prefs>
class QMSortReportDialog : public QMReportDialogWithPrefs<Prefs>, public QMReportDialogHasSortCombo {
public:
    QMSortReportDialog(int32_t kind, QMSPDocument& source) : QMReportDialogWithPrefs<Prefs>(kind, source) {}
    void LoadSettings() override {
        this->FillFontList(this->fPrefs.GetFontName());
        SetSortChoices(GetSortChoices(), this->fPrefs.SortBy);
    }
    void StoreSettings() override {
        this->fPrefs.SortBy = GetSortChoice();
        this->fPrefs.SetFontName(this->GetFontName());
    }
    virtual std::vector<std::string> GetSortChoices() const = 0;
};

class QMSceneReportDialog : public QMSortReportDialog<QMSceneReportPrefs> {
public:
    using QMSortReportDialog::QMSortReportDialog;
    std::vector<std::string> GetSortChoices() const override;
};

class QMLocationReportDialog : public QMSortReportDialog<QMLocationReportPrefs> {
public:
    using QMSortReportDialog::QMSortReportDialog;
    std::vector<std::string> GetSortChoices() const override;
};

class QMCharacterReportDialog : public QMReportDialogWithPrefs<QMCharacterReportPrefs> {
public:
    QMCharacterReportDialog(int32_t kind, QMSPDocument& source) : QMReportDialogWithPrefs(kind, source) {}
    void LoadSettings() override;
    void StoreSettings() override;
    // The names of the script's cast, in byte order; empty without one.
    std::vector<std::string> GetCharacterNames();

    virtual void SetCharacterList(const std::vector<std::string>& names) = 0;
    virtual void SelectCharacter(const std::string& name) = 0;
    virtual std::string GetSelectedCharacter() = 0;
    virtual void SetIncludes(bool sceneHeadings, bool dialogue, bool arcBeats) = 0;
    virtual bool GetIncludeSceneHeadings() = 0;
    virtual bool GetIncludeDialogue() = 0;
    virtual bool GetIncludeArcBeats() = 0;
};

class QMScriptReportDialog : public QMReportDialogWithPrefs<QMScriptReportPrefs> {
public:
    QMScriptReportDialog(int32_t kind, QMSPDocument& source) : QMReportDialogWithPrefs(kind, source) {}
    void LoadSettings() override;
    void StoreSettings() override;
    // Every element type of the script, checked unless excluded by name.
    std::vector<QMReportChoice> GetElementChoices();

    virtual void SetElementChoices(const std::vector<QMReportChoice>& choices) = 0;
    // 0 script document, 1 text document.
    virtual void SetDestination(int32_t destination) = 0;
    virtual std::vector<std::string> GetIncludedElements() = 0;
    virtual bool IsScriptDocumentChosen() = 0;
};

class QMScriptNoteReportDialog : public QMReportDialogWithPrefs<QMScriptNoteReportPrefs> {
public:
    QMScriptNoteReportDialog(int32_t kind, QMSPDocument& source) : QMReportDialogWithPrefs(kind, source) {}
    void LoadSettings() override;
    void StoreSettings() override;
    std::vector<std::string> GetNoteTypes();

    virtual void SetTypeChoices(const std::vector<QMReportChoice>& choices) = 0;
    virtual std::vector<QMReportChoice> GetTypeChoices() = 0;
    virtual void SetColumnChoices(const std::vector<QMReportChoice>& choices) = 0;
    virtual std::vector<QMReportChoice> GetColumnChoices() = 0;
    virtual void SelectSortText(const std::string& text) = 0;
    virtual std::string GetSortText() = 0;

private:
    bool fFontListFilled = false;
};

class QMStatReportSheet : public QMReportDialogWithPrefs<QMStatisticsReportPrefs> {
public:
    QMStatReportSheet(int32_t kind, QMSPDocument& source) : QMReportDialogWithPrefs(kind, source) {}
    void LoadSettings() override;
    void StoreSettings() override;

    virtual void SetStatistics(bool characters, bool scenes, bool profanity) = 0;
    virtual bool GetCharacterStatistics() = 0;
    virtual bool GetSceneStatistics() = 0;
    virtual bool GetProfanityStatistics() = 0;
};

// Opens the report document of the kind for the source script, runs the
// report into it and titles its window ("<script> - <report name>").
// Nothing opens without a report window factory.
void QMMakeReport(QMSPDocument& source, int32_t kind, QMReportPrefs& prefs);
