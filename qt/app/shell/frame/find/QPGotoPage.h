#pragma once

// The Go to tab of the find window: a list of targets (Page, Scene,
// Paragraph, Bookmark, Revision, Header label; Page alone for a text that
// is no script), each with its own form. Next goes to the named target, or
// without a name steps to the next one; Previous steps back. Header labels
// can be deleted and changed from here. What it lists is its model's
// (QMGotoDialog); the moves are the finders' (QMFinders.h,
// QMParDataFinder.h), on the active script window's text.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "QMFinders.h"
#include "QMGotoDialog.h"
#include "QMObserver.h"
#include "QMParDataObject.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

class QPGotoPage : public QWidget, public QMGotoDialog, public QMObserver {
public:
    explicit QPGotoPage(QWidget* parent = nullptr);
    ~QPGotoPage() override;
    // While shown: a new active document lists its targets again and the
    // current target's names ("Active Document Changed"); another pane
    // changes what Next and Previous can do ("switch panel type", "Pane
    // Activated").
    void Notify(const QMNotification& notification) override;
    // The targets of the active text (keeping the chosen one, or choosing
    // the first when it is gone), then the current target's form.
    void Refresh();
    // The target's form, filled from the active text.
    void TargetChanged();
    void Next();
    void Previous();
    void DeleteLabel();
    void ChangeLabel();
    // The focus goes to the current form's first box.
    void FocusInput();
    int GetTarget() const;

    QListWidget* fTargets = nullptr;
    QStackedWidget* fForms = nullptr;
    QComboBox* fPageBox = nullptr;
    QComboBox* fSceneBox = nullptr;
    QComboBox* fElementBox = nullptr;
    QLineEdit* fParagraphText = nullptr;
    QComboBox* fBookmarkBox = nullptr;
    QComboBox* fRevisionBox = nullptr;
    QComboBox* fLabelBox = nullptr;
    QPushButton* fDeleteLabel = nullptr;
    QPushButton* fChangeLabel = nullptr;
    QPushButton* fNext = nullptr;
    QPushButton* fPrevious = nullptr;
    QPushButton* fClose = nullptr;

private:
    QWidget* MakeForms();
    void ShowTargets(const std::vector<std::string>& names);
    // The default button reads "Go To" while a page or scene box holds a
    // name, "Next" otherwise.
    void ValueEdited();
    static void FillKeeping(QComboBox& box, const std::vector<std::string>& items, bool selectFirst);
    // Previous, and Next where no name is given: the step to the target's
    // next or previous one.
    void Step(QMDirection direction, QMTextDisplay& display);
    // The record of the label chosen in its box, looked up in the text;
    // none when no label is chosen or it is gone.
    std::optional<QMParDataObject> ChosenLabel(QMTextDisplay& display);

    QMSceneFinder fScenes;
    QMParagraphFinder fParagraphs;
    QMPageFinder fPages;
    QMRevisionFinder fRevisions;
};
