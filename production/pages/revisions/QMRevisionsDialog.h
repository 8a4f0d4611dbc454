#pragma once

// What the Revisions dialogs edit: a working copy of one script's revision
// settings (the sets, the active set, where the margin mark stands and
// what is shown). Nothing reaches the script before Apply, so Cancel is
// simply dropping the model. Adding, deleting and advancing sets follow
// the rules below; the refusals and questions go through the program's
// alerts.

#include <cstdint>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMRevisionMgr.h"

class QMSPText;

namespace QMRevisionsDialogTexts {
inline constexpr int32_t kActiveCannotBeDeleted = 32886;
inline constexpr int32_t kDeleteRemovesRevisions = 32887;
inline constexpr const char* kNoFreeID =
    "A script can have at most 200 revision sets, counting those deleted since this dialog opened.";
inline constexpr const char* kMoveToNextSet = "Moving to the next revision set cannot be undone.";
}  // namespace QMRevisionsDialogTexts

class QMRevisionsDialog {
public:
    // Revision ids run from 1 to this.
    static constexpr int32_t kMaxRevisionID = 200;
    static constexpr int32_t kPageColorCount = 10;

    explicit QMRevisionsDialog(QMSPText& text);
    virtual ~QMRevisionsDialog() = default;
    QMRevisionsDialog(const QMRevisionsDialog&) = default;
    QMRevisionsDialog& operator=(const QMRevisionsDialog&) = default;

    virtual QMSPText& GetScriptText() const { return *fText; }

    int32_t GetMarkLocation() const { return fWorking.GetMarkLocation(); }
    void SetMarkLocation(int32_t points) { fWorking.SetMarkLocation(points); }
    bool GetShowAllSets() const { return fWorking.GetShowAllSets(); }
    void SetShowAllSets(bool show) { fWorking.SetShowAllSets(show); }
    bool GetShowAllMarks() const { return fWorking.GetShowAllMarks(); }
    void SetShowAllMarks(bool show) { fWorking.SetShowAllMarks(show); }
    bool GetRevisionMode() const { return fWorking.GetRevisionMode(); }
    void SetRevisionMode(bool on) { fWorking.SetRevisionMode(on); }
    QMRevisionsShown GetRevisionsShown() const { return fWorking.GetRevisionsShown(); }
    void SetRevisionsShown(QMRevisionsShown shown) { fWorking.SetRevisionsShown(shown); }
    bool GetShowPageColor() const { return fWorking.GetShowPageColor(); }
    void SetShowPageColor(bool show) { fWorking.SetShowPageColor(show); }

    // The working sets, edited in place by the Revision Sets dialog.
    std::vector<QMRevisionObject>& GetRevisionSets() { return fWorking.GetRevisionSets(); }
    int32_t GetSetCount() const { return static_cast<int32_t>(fWorking.GetRevisionSets().size()); }
    // Both repair the active set first (a script without sets gets the
    // default set).
    int32_t GetActiveSetIndex() { return fWorking.GetActiveSetIndex(); }
    std::string GetActiveSetName() { return fWorking.GetActiveRevision().GetName(); }
    const std::vector<int32_t>& GetDeletedIDs() const { return fDeletedIDs; }

    // Index 0 (and any index out of range) is white, 1 to 9 the coloured
    // papers in their table order.
    static QMColor PageColorForIndex(int32_t index);
    // 1 to 9 for the coloured papers, 0 for white and anything else.
    static int32_t IndexForPageColor(const QMColor& color);

    // The lowest id from 1 to 200 that no set has and that was not deleted
    // while this model lived; -1 when none is left.
    int32_t NextFreeRevisionID() const;
    // The default label of a new set, followed by 1, 2, ... while a set has
    // the label already.
    std::string MakeUniqueSetName() const;
    // Appends a new set (mark "*", white paper, black text) and answers its
    // id; when every id is taken the writer is told, nothing is added and
    // the answer is -1.
    int32_t AddSet();
    // The active set is refused with an alert; a set whose revisions the
    // script still carries is deleted only when the writer agrees. Answers
    // whether it was deleted; the same set stays active.
    bool DeleteSet(int32_t index);
    // Asks first; answers whether the set after the active one became
    // active (false on the last set, without asking).
    bool MoveToNextSet();
    // Writes the working copy into the script and takes the marks of sets
    // that no longer exist off the text, as one undo step. Answers whether
    // any text lost its marks.
    bool Apply();
    // Whether OK would change the script's settings.
    bool DiffersFromScript();

private:
    QMRevisionMgr fWorking;
    QMSPText* fText;
    std::vector<int32_t> fDeletedIDs;
};
