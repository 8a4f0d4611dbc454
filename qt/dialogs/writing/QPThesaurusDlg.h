#pragma once

// The Thesaurus window: a modal window that looks up the word at the
// selection, shows its meanings with their synonyms and other word lists
// as formatted read-only text, lets the writer click a word there (a
// double click looks it up), type another word or pick one of the last
// ten looked up, switch the thesaurus language, and finally replace the
// word in the script with the word field's text as one undo step.

#include <QDialog>
#include <QTextBrowser>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;
class QMTextInterface;

// Who hears the words clicked in the entry view.
class QPThesaurusViewOwner {
public:
    virtual ~QPThesaurusViewOwner() = default;
    // Mode 2 (a double click) also looks the word up.
    virtual void SetWord(const std::string& text, int32_t mode) = 0;
};

// The formatted entries; a click passes the phrase under it to the owner.
class QPThesaurusEntryView : public QTextBrowser {
public:
    explicit QPThesaurusEntryView(QWidget* parent = nullptr);
    void Init(QPThesaurusViewOwner* owner) { fOwner = owner; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PassClickedWord(const QPoint& at, int32_t mode);
    QPThesaurusViewOwner* fOwner = nullptr;
};

class QPThesaurusDlg : public QDialog, public QPThesaurusViewOwner {
public:
    static constexpr size_t kHistorySize = 10;
    static constexpr const char* kNotFound = "Query not found.";
    static constexpr const char* kSuggestions = "Suggestions";
    static constexpr const char* kNothingFound = "Nothing found for the given word.";
    static constexpr const char* kNoThesaurus = "No thesaurus is installed, so no word can be looked up.";

    // The text whose selection is looked up and replaced (not owned).
    explicit QPThesaurusDlg(QMTextInterface* text, QWidget* parent = nullptr);

    // The word field's text: into the history, its entries shown.
    void LookUp();
    void ShowEntries(const std::string& word);
    // Replaces the word at the selection by the word field's text and ends
    // the window with OK; nothing for an empty field.
    void ReplaceWord();
    void SetWord(const std::string& text, int32_t mode) override;

    // The phrase around a position of the entries' text: between commas,
    // colons and paragraph ends, without blanks at its ends.
    static std::pair<int32_t, int32_t> ClickedPhrase(const std::u16string& text, int32_t position);
    static const std::vector<std::string>& History();
    static void ClearHistory();

    QComboBox* fWord = nullptr;
    QComboBox* fLanguage = nullptr;
    QPThesaurusEntryView* fView = nullptr;
    QPushButton* fReplace = nullptr;
    QPushButton* fClose = nullptr;
    QPushButton* fLookUp = nullptr;

private:
    void AddToHistory(const std::string& word);
    void RefillHistoryList();
    void LanguageChosen();

    QMTextInterface* fText;
};
