#pragma once

// The Go to tab's model, without its window: the targets the active text
// offers (Page, Scene, Paragraph, Bookmark, Revision, Header label; Page
// alone for a text that is no script), the names each target lists,
// gathered from the active text display, and whether Next and Previous can
// go. The window half (QPGotoPage) asks it for these whenever it shows a
// target, and follows the active document and pane itself.

#include <string>
#include <vector>

#include "QMParDataFinder.h"

class QMSPText;
class QMTextDisplay;

class QMGotoDialog {
public:
    enum Target : int { kPage = 0, kScene, kParagraph, kBookmark, kRevision, kHeaderLabel, kTargetCount };
    static constexpr const char* kTargetNames[kTargetCount] = {"Page",     "Scene",    "Paragraph",
                                                               "Bookmark", "Revision", "Header label"};

    QMGotoDialog() = default;
    ~QMGotoDialog() = default;
    QMGotoDialog(const QMGotoDialog&) = delete;
    QMGotoDialog& operator=(const QMGotoDialog&) = delete;

    // The targets of the active text: all of them for a script, Page alone
    // otherwise.
    static std::vector<std::string> Targets();
    // The names of a target from the active text. For scenes, bookmarks
    // and header labels they are Items' records, in the same order.
    std::vector<std::string> TargetNames(int target);
    // Next and Previous go when a text display is active and the target is
    // Page or the active pane is a script pane.
    static bool CanStep(int target);

    // The active text display, or null; its script text, or null.
    static QMTextDisplay* ActiveDisplay();
    static QMSPText* ActiveScript();
    // The scenes, bookmarks or labels last listed.
    QMParDataFinder& Items() { return fItems; }

private:
    std::vector<std::string> ItemNames(int32_t kind, QMTextDisplay* display);

    QMParDataFinder fItems;
};
