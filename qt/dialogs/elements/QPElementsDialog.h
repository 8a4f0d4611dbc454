#pragma once

// Format > Elements: the element list on the left (name, New, Delete,
// Apply a Template), the current element's Basic, Font and Paragraph
// settings in tabs on the right. The rules are the model's
// (document/QMElementsDialog); this class shows the model on its controls
// and hands the writer's changes to it. OK checks the paragraph values and
// the name first and stays open on a problem.

#include <QDialog>

#include <memory>
#include <optional>

#include "QMElementsDialog.h"
#include "QMSPCommandServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QPOneKeyEditText;
class QPIndentSpin;

class QPElementsDialog : public QDialog, public QMElementsDialog {
public:
    explicit QPElementsDialog(const QMElementList& elements, QWidget* parent = nullptr);
    ~QPElementsDialog() override;

    void accept() override;

protected:
    void ShortcutInUse() override;
    void FillElementList() override;
    void EnableName(bool on) override;
    void FocusName() override;
    void EnableDelete(bool on) override;
    void SetNameText(const std::string& text) override;
    std::string GetNameText() override;
    void SetCurrentIndex(int32_t index) override;
    int32_t GetCurrentIndex() override;
    void FillPaginateAsList() override;
    void FillNextElementList() override;
    void EnablePaginateAs(bool on) override;
    void SelectPaginateAs(const std::string& name) override;
    void SetShortcutText(const std::string& text) override;
    void SelectNextElement(const std::string& name) override;
    void SetStartNewPageCheck(bool on) override;
    void SetFontDescription(const std::string& text) override;
    void SetLeftIndentText(const std::string& text) override;
    void SetLeftIndentSpin(int32_t position) override;
    void SetRightIndentText(const std::string& text) override;
    void SetRightIndentSpin(int32_t position) override;
    void SetSpaceBeforeText(const std::string& text) override;
    void SetAlignmentIndex(int32_t index) override;
    void SetSpacingIndex(int32_t index) override;

private:
    QWidget* MakeBasicPage();
    QWidget* MakeFontPage();
    QWidget* MakeParagraphPage();
    void SpaceBeforeEdited();
    void IndentsTyped();
    void ApplyATemplate();
    // The Paragraph page's values before OK; false (after the message)
    // when one is out of range.
    bool CheckParagraphValues();

    QLineEdit* fName = nullptr;
    QListWidget* fList = nullptr;
    QPushButton* fDelete = nullptr;
    QTabWidget* fTabs = nullptr;
    QCheckBox* fNewPage = nullptr;
    QComboBox* fPaginateAs = nullptr;
    QPOneKeyEditText* fShortcut = nullptr;
    QComboBox* fNext = nullptr;
    QLabel* fFont = nullptr;
    QComboBox* fAlignment = nullptr;
    QComboBox* fSpacing = nullptr;
    QComboBox* fSpaceBefore = nullptr;
    QPIndentSpin* fLeft = nullptr;
    QPIndentSpin* fRight = nullptr;
    // Set while the model writes into the controls, so their change
    // signals do not come back to it.
    int fShowing = 0;
};

class QPElementsDialogFactory : public QMElementsDialogFactory {
public:
    std::optional<QMElementList> RunElementsDialog(QMSPDocument& document) override;
};
