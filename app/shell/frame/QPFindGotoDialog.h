#pragma once

// The find window: one modeless window with two tabs over the active
// script. Find/Replace searches the active text window (Find Next, Replace,
// Replace All through QMDocFindReplace) with the find text and replacement
// histories of this run, the direction, match case, whole word, and under
// More>> the element types searched ("Search in"). Go to moves to a page
// (by its label, or the next or previous one), a scene (by its number) or
// a bookmark. Closing only hides it: texts, options and histories stay.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "QMFindReplace.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class QPFindReplacePage : public QWidget {
public:
    explicit QPFindReplacePage(QWidget* parent = nullptr);

    void FindNext();
    void Replace();
    void ReplaceAll();
    void ToggleMoreLess();

    // The element list of the active script; empty for another text.
    void UpdateElementList();
    void EnableFindButtons(bool enable);
    void SetFindText(const std::string& text);
    std::string GetFindText() const;
    std::string GetStatusText() const;
    QMDocFindReplace& GetEngine() { return fEngine; }
    bool IsLong() const { return fLong; }

    QComboBox* fFind = nullptr;
    QComboBox* fReplace = nullptr;
    QRadioButton* fUp = nullptr;
    QRadioButton* fDown = nullptr;
    QCheckBox* fMatchCase = nullptr;
    QCheckBox* fWholeWord = nullptr;
    QPushButton* fFindNext = nullptr;
    QPushButton* fReplaceButton = nullptr;
    QPushButton* fReplaceAll = nullptr;
    QPushButton* fMoreLess = nullptr;
    QLabel* fStatus = nullptr;
    QLabel* fSearchInLabel = nullptr;
    QListWidget* fElements = nullptr;

private:
    void AddToHistory(QComboBox& box, std::vector<std::string>& history);
    void StoreElementChecks();

    QFrame* fShortMarker = nullptr;
    QFrame* fLongMarker = nullptr;
    std::vector<std::string> fFindHistory;
    std::vector<std::string> fReplaceHistory;
    QMDocFindReplace fEngine;
    bool fLong = false;
};

class QPGotoPage : public QWidget {
public:
    static constexpr int kPage = 0;
    static constexpr int kScene = 1;
    static constexpr int kBookmark = 2;

    explicit QPGotoPage(QWidget* parent = nullptr);
    // The targets of the active text ("Page" alone without a script).
    void Refresh();
    void TargetChanged();
    void Next();
    void Previous();

    QListWidget* fTargets = nullptr;
    QLabel* fValueLabel = nullptr;
    QComboBox* fValue = nullptr;
    QPushButton* fNext = nullptr;
    QPushButton* fPrevious = nullptr;
    QPushButton* fClose = nullptr;

private:
    void ValueEdited();
    // Goes to the page of the label; an alert when no page has it.
    void GoToPage(const std::string& label);
    void StepPage(int32_t by);
    void GoToScene(const std::string& number);
    void GoToBookmark(const std::string& name);
};

class QPFindGotoDialog : public QDialog {
public:
    static constexpr int kFindTab = 0;
    static constexpr int kGotoTab = 1;

    explicit QPFindGotoDialog(QWidget* parent);
    ~QPFindGotoDialog() override;

    // Shows the window with the tab (other values do nothing).
    void ShowPage(int tab);
    void Hide() { hide(); }
    // The selection's text becomes the find text, then Find Next.
    void FindSelection();
    // Find Next with the tab's values; false when there is no find text.
    bool FindNext();
    bool HasFindText() const;

    QPFindReplacePage& GetFindPage() { return *fFindPage; }
    QPGotoPage& GetGotoPage() { return *fGotoPage; }
    QTabWidget& GetSheet() { return *fSheet; }
    // Fits the window around a page of that height.
    void PageHeightChanged(int pageHeight);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PageActivated(int index);

    QTabWidget* fSheet = nullptr;
    QPFindReplacePage* fFindPage = nullptr;
    QPGotoPage* fGotoPage = nullptr;
};

namespace QPFindTexts {
inline constexpr const char* kNotFound = "Not found";
// "%d replaced"
std::string Replaced(int32_t count);
inline constexpr const char* kNoSuchPage = "There is no page with that number in this script.";
inline constexpr const char* kNoSuchScene = "There is no scene with that number in this script.";
}  // namespace QPFindTexts
