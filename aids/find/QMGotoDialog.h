#pragma once

// The Go to tab's model, without its window: the targets the active text
// offers (Page, Scene, Paragraph, Bookmark, Revision, Header label; Page
// alone for a text that is no script), the names each target lists,
// gathered from the active text display, and whether Next and Previous can
// go. It follows the active document ("Active Document Changed") and the
// active pane ("switch panel type", "Pane Activated"). The window half
// (QPGotoPage) shows what it gathers through the Show... operations.

#include <string>
#include <vector>

#include "QMObserver.h"
#include "QMParDataFinder.h"

class QMSPText;
class QMTextDisplay;

class QMGotoDialog : public QMObserver {
public:
    enum Target : int { kPage = 0, kScene, kParagraph, kBookmark, kRevision, kHeaderLabel, kTargetCount };
    static constexpr const char* kTargetNames[kTargetCount] = {"Page",     "Scene",    "Paragraph",
                                                               "Bookmark", "Revision", "Header label"};

    QMGotoDialog();
    ~QMGotoDialog() override;
    QMGotoDialog(const QMGotoDialog&) = delete;
    QMGotoDialog& operator=(const QMGotoDialog&) = delete;

    // While shown: a new active document lists its targets again and the
    // current target's names; another pane changes what Next and Previous
    // can do.
    void Notify(const QMNotification& notification) override;
    // The targets of the active text (ShowTargets), then the current
    // target's form (TargetChanged).
    void Refresh();
    // The names of a target from the active text, shown in its form.
    void ShowTargetNames(int target);
    // Next and Previous go when a text display is active and the target is
    // Page or the active pane is a script pane.
    void UpdateNavigation();

    // The active text display, or null; its script text, or null.
    static QMTextDisplay* ActiveDisplay();
    static QMSPText* ActiveScript();
    // The scenes, bookmarks or labels last listed.
    QMParDataFinder& Items() { return fItems; }

protected:
    // What the window shows.
    virtual void ShowPageLabels(const std::vector<std::string>& labels) = 0;
    // The scenes, bookmarks and header labels are Items' records.
    virtual void ShowScenes() = 0;
    virtual void ShowRevisions(const std::vector<std::string>& names) = 0;
    virtual void ShowElements(const std::vector<std::string>& names) = 0;
    virtual void ShowBookmarks() = 0;
    virtual void ShowHeaderLabels() = 0;
    virtual int GetTargetIndex() const = 0;
    // Keeps the chosen target, or chooses the first when it is gone.
    virtual void ShowTargets(const std::vector<std::string>& names) = 0;
    virtual void TargetChanged() = 0;
    virtual void EnableNavigation(bool textActive, bool scriptPane) = 0;
    // Whether the window shows: a hidden one is filled when it shows.
    virtual bool IsShown() const { return true; }
    // The active pane changed: by default, Next and Previous.
    virtual void ActivePaneChanged() { UpdateNavigation(); }

private:
    QMParDataFinder fItems;
};
