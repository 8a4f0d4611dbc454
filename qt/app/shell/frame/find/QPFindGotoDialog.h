#pragma once

// The find window: one modeless window with two tabs over the active
// script. Find/Replace searches the active text window (Find Next, Replace,
// Replace All through QMDocFindReplace) with the find text and replacement
// histories of this run, the direction, match case, whole word, and under
// More>> the element types searched ("Search in"). Go to moves to a page
// (by its label, or the next or previous one), a scene (by its number) or
// a bookmark, a paragraph, a revision or a header label (QPGotoPage.h).
// Closing only hides it: texts, options and histories stay.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "QMFindDialog.h"
#include "QMFindReplace.h"
#include "QMFindReplaceDialog.h"
#include "QPGotoPage.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The Find/Replace tab: the controls of the model QMFindReplaceDialog,
// which runs the three buttons and follows the active document.
class QPFindReplacePage : public QWidget, public QMFindReplaceDialog {
public:
    explicit QPFindReplacePage(QWidget* parent = nullptr);

    void ToggleMoreLess();

    // The element list of the active script; empty for another text.
    void UpdateElementList() override;
    void EnableFindButtons(bool enable) override;
    void SaveControlValues() override {}
    void AddFindTextToHistory() override;
    void AddReplaceTextToHistory() override;
    std::string GetFindText() const override;
    std::string GetReplaceText() const override;
    bool IsMatchCase() const override;
    bool IsWholeWord() const override;
    bool IsSearchUp() const override;
    QMDocFindReplace& GetFindReplace() override { return fEngine; }
    void SetStatusText(const std::string& text) override;

    void SetFindText(const std::string& text);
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

class QPFindGotoDialog : public QDialog, public QMFindDialog {
public:
    static constexpr int kFindTab = kFindReplaceTab;

    explicit QPFindGotoDialog(QWidget* parent);
    ~QPFindGotoDialog() override;

    // Shows the window with the tab (other values do nothing).
    void ShowPage(int32_t tab) override;
    void Hide() override { hide(); }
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
inline constexpr const char* kNotFound = QMFindReplaceDialog::kNotFound;
inline std::string Replaced(int32_t count) { return QMFindReplaceDialog::Replaced(count); }
}  // namespace QPFindTexts
