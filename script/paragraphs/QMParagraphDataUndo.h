#pragma once

// A change of the paragraphs' data (scene numbers, header labels,
// bookmarks) kept as one undo step: the data as it was when this was made
// and as it is when the step is recorded. Undo and redo put one of them
// back, draw the text again and say that the scene numbers changed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMSPParagraphRun;
class QMSPText;
class QMUndoMgr;

class QMParagraphDataUndo {
public:
    // Takes the data as it is now.
    explicit QMParagraphDataUndo(QMSPText& text);
    ~QMParagraphDataUndo();

    // Adds the step to the manager (nothing without one); `restored` runs
    // after each undo and redo (the caller marks its document modified).
    void Record(QMUndoMgr* manager, std::string name, std::function<void()> restored) const;

private:
    using Runs = std::shared_ptr<const std::vector<std::unique_ptr<QMSPParagraphRun>>>;
    static Runs RunsOf(QMSPText& text);

    QMSPText& fText;
    Runs fBefore;
};
