#pragma once

// The Go to tab of the find window: a list of targets (Page, Scene,
// Paragraph, Bookmark, Revision, Header label; Page alone for a text that
// is no script), each with its own form. Next goes to the named target, or
// without a name steps to the next one; Previous steps back. Header labels
// can be deleted and changed from here. The moves are the finders'
// (QMFinders.h, QMParDataFinder.h), on the active script window's text.

#include <QWidget>

#include <cstdint>
#include <string>

#include "QMFinders.h"
#include "QMObserver.h"
#include "QMParDataFinder.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

class QPGotoPage : public QWidget, public QMObserver {
public:
    enum Target : int { kPage = 0, kScene, kParagraph, kBookmark, kRevision, kHeaderLabel, kTargetCount };

    explicit QPGotoPage(QWidget* parent = nullptr);
    ~QPGotoPage() override;
    // A new active document: its targets; another pane: Next and Previous
    // as it allows.
    void Notify(const QMNotification& notification) override;
    // The targets of the active text, the current target's list and the
    // enable state of Next and Previous.
    void Refresh();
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
    void FillTargetList();
    void EnableNavigation();
    // The default button reads "Go To" while a page or scene box holds a
    // name, "Next" otherwise.
    void ValueEdited();
    static void FillKeeping(QComboBox& box, const std::vector<std::string>& items, bool selectFirst);

    QMSceneFinder fScenes;
    QMParagraphFinder fParagraphs;
    QMPageFinder fPages;
    QMRevisionFinder fRevisions;
    QMParDataFinder fItems;  // the scenes, bookmarks or labels listed
};
