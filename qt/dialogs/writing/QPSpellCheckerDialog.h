#pragma once

// The Spelling window: a modeless window of the main frame with three tabs.
// Spell Check walks the active script problem by problem (the controller
// QMSpellCheckDialog) with the word in question, the change-to text, the
// suggestions and the answers Ignore, Ignore All, Replace, Replace All and
// Learn; Start begins a check from the caret and, while a problem shows,
// ends it. Options holds the engine's three switches and the language;
// User Dictionary lists the learned words, which can be added, changed
// and deleted. Without a dictionary the window says so and checks nothing.

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <string>

#include "QMObserver.h"
#include "QMSpellCheckDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

class QPSpellCheckPage : public QWidget, public QMSpellCheckDialog {
public:
    // The kinds' labels and the buttons' two captions.
    static constexpr const char* kKindTexts[] = {"Not in dictionary:", "Repeated word:", "Capitalization:", ""};
    static constexpr const char* kStartCaption = "&Start";
    static constexpr const char* kStopCaption = "S&top";
    static constexpr const char* kReplaceCaption = "&Replace";
    static constexpr const char* kDeleteCaption = "&Delete";
    // Typing in the change-to field refills the suggestions after this pause.
    static constexpr int64_t kSuggestionDelay = 1000;

    explicit QPSpellCheckPage(QWidget* parent = nullptr);

    // Enables the controls and, unless the selection still is the problem
    // shown, clears it and begins a new run; with `present`, shows the first
    // problem of a non-empty text.
    void RestartCheck(bool present);
    // Finds, selects and shows the next problem; closes the window when
    // the run ended.
    void PresentNextProblem();
    // Selects the problem shown again (after the script window lost the
    // focus, which hid its selection).
    void ReshowProblem();
    // The delayed refill of the suggestions while the writer types.
    void OnTimer();

    // Hears the notification as the dialog does and shows what it did to
    // the run.
    void Notify(const QMNotification& notification) override;

    void ShowProblem(int32_t kind, const std::string& word);
    void EnableStart(bool enable);
    void EnableLearn(bool enable);
    void EnableAnswerButtons(bool enable);
    void EnableChangeTo(bool enable);
    void EnableSuggestions(bool enable);
    void ClearSuggestions();
    void SetWordText(const std::string& text);
    void SetChangeToText(const std::string& text);
    bool IsShown();
    void OnSelectionChanged();

    QLabel* fKind = nullptr;
    QLabel* fWord = nullptr;
    QLineEdit* fChangeTo = nullptr;
    QListWidget* fSuggestions = nullptr;
    QPushButton* fIgnore = nullptr;
    QPushButton* fIgnoreAll = nullptr;
    QPushButton* fReplace = nullptr;
    QPushButton* fReplaceAll = nullptr;
    QPushButton* fLearn = nullptr;
    QPushButton* fStart = nullptr;

private:
    // The controls after a restart (whether or not a new run began) and
    // after the run stopped.
    void ShowRestarted(bool began);
    void ShowStopped();
    void FillSuggestions(int32_t kind);
    void ReplaceClicked();
    void StartClicked();
    void ChangeToEdited();
    // Runs one of the writer's answers; selection changes meanwhile are the
    // window's own.
    template <typename Answer>
    void Answer(Answer&& answer);
    std::string ChangeToText() const;

    int32_t fKindShown = 3;
    QMGenericRange<int> fShownRange{0, 0};
    int64_t fFilledAt = 0;
    std::string fLastSuggestionText;
    bool fTyped = false;
    bool fBusy = false;
    bool fRestartQueued = false;
};

class QPSpellCheckOptPage : public QWidget {
public:
    // `applyAtOnce`: each change goes to the engine as it is made.
    QPSpellCheckOptPage(bool applyAtOnce, QWidget* parent = nullptr);
    void LoadFromEngine();
    void StoreToEngine();

    QComboBox* fLanguage = nullptr;
    QCheckBox* fCapitalization = nullptr;
    QCheckBox* fRepeatedWords = nullptr;
    QCheckBox* fAutomatic = nullptr;

private:
    void Changed();
    bool fApplyAtOnce;
    bool fLoading = false;
};

class QPSpellCheckUDict : public QWidget {
public:
    static constexpr const char* kNewWord = "new word";
    explicit QPSpellCheckUDict(QWidget* parent = nullptr);
    // The list from the user dictionary, the first word selected.
    void Refresh();
    void NewWord();
    void DeleteWord();

    QListWidget* fList = nullptr;
    QLineEdit* fEntry = nullptr;
    QPushButton* fNew = nullptr;
    QPushButton* fDelete = nullptr;

private:
    void SelectionChanged();
    void EntryEdited();
    void SelectRow(int row);
    // The list's words, adjacent equal ones once, become the dictionary's.
    void Store();
    bool fLoading = false;
};

class QPSpellCheckerDialog : public QDialog, public QMObserver {
public:
    static constexpr const char* kNoDictionary = "Spelling cannot be checked: no dictionary was found.";

    explicit QPSpellCheckerDialog(QWidget* parent);
    ~QPSpellCheckerDialog() override;

    // Shows the window and begins a check from the caret of the active
    // script; without a dictionary says so and shows nothing.
    void ShowAndCheck();
    void Notify(const QMNotification& notification) override;

    QPSpellCheckPage& GetCheckPage() { return *fCheckPage; }
    QPSpellCheckOptPage& GetOptionsPage() { return *fOptionsPage; }
    QPSpellCheckUDict& GetDictionaryPage() { return *fDictionaryPage; }
    QTabWidget& GetSheet() { return *fSheet; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* fSheet = nullptr;
    QPSpellCheckPage* fCheckPage = nullptr;
    QPSpellCheckOptPage* fOptionsPage = nullptr;
    QPSpellCheckUDict* fDictionaryPage = nullptr;
    QTimer* fTimer = nullptr;
};
