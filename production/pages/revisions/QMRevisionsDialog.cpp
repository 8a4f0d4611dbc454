/*
 * Edits a private copy of a script's revision settings and writes it back as a single undoable
 * step. The constructor copies the script's settings into fWorking, and adding, deleting or
 * advancing a set changes only that copy and fDeletedIDs. Text marked with a deleted set keeps its
 * mark until Apply, which looks for runs whose id no longer belongs to a working set. The deleted
 * ids are remembered so that no new set can take over such text in the meantime.
 */
#include "QMRevisionsDialog.h"

#include <algorithm>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMRevisionSettingsUndo.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTextRevisedRuns.h"
#include "QMSPTxTextBase.h"
#include "QMStringResource.h"

namespace {

// The label a new set starts from.
constexpr const char* kNewSetLabel = "Revision";

// The revised runs of the script text, from its start.
std::vector<QMRevisedRun> RevisedRuns(QMSPText& text) {
    std::vector<QMRevisedRun> runs;
    // Any other kind of text base gives an empty list, so DeleteSet then asks no question and
    // Apply finds no marks to remove.
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    if (!base) return runs;
    const QMSPTextRevisedRuns walker(base->GetTxText());
    int32_t at = 0;
    while (std::optional<QMRevisedRun> run = walker.FindNextRevisedRun(at)) {
        runs.push_back(*run);
        // A run that ends at or before the search position would be found again for ever, so it is
        // kept once and the walk stops.
        if (run->end <= at) break;
        at = run->end;
    }
    return runs;
}

// DiffersFromScript and Apply both rest on this comparison: a set property left out of it could be
// edited without either of them noticing.
bool SameSet(const QMRevisionObject& a, const QMRevisionObject& b) {
    return a.GetName() == b.GetName() && a.GetMark() == b.GetMark() && a.GetPageColor() == b.GetPageColor() &&
           a.GetColor() == b.GetColor() && a.GetID() == b.GetID() && a.GetStyle() == b.GetStyle() &&
           a.IsFullRevision() == b.IsFullRevision();
}

// The arguments are not const because reading the active index may first repair the settings, even
// by adding the default set. That index is therefore compared before the sets are walked. The
// four-iterator std::equal copes with lists of different lengths, and the order of the sets
// counts.
bool SameSettings(QMRevisionMgr& a, QMRevisionMgr& b) {
    return a.GetActiveSetIndex() == b.GetActiveSetIndex() && a.GetMarkLocation() == b.GetMarkLocation() &&
           a.GetShowAllSets() == b.GetShowAllSets() && a.GetShowAllMarks() == b.GetShowAllMarks() &&
           a.GetRevisionMode() == b.GetRevisionMode() && a.GetRevisionsShown() == b.GetRevisionsShown() &&
           a.GetShowPageColor() == b.GetShowPageColor() &&
           std::equal(a.GetRevisionSets().begin(), a.GetRevisionSets().end(), b.GetRevisionSets().begin(),
                      b.GetRevisionSets().end(), SameSet);
}

}  // namespace

QMRevisionsDialog::QMRevisionsDialog(QMSPText& text)
    : fWorking(text.GetTextData().GetRevisionMgr()), fText(&text) {}

QMColor QMRevisionsDialog::PageColorForIndex(int32_t index) {
    if (index < 1 || index >= kPageColorCount) return kQMRevisionPageColors[0];
    return kQMRevisionPageColors[static_cast<size_t>(index)];
}

int32_t QMRevisionsDialog::IndexForPageColor(const QMColor& color) {
    // The search starts at 1 because 0 already serves as the answer for white and for a colour
    // that is not in the table.
    for (int32_t i = 1; i < kPageColorCount; ++i)
        if (kQMRevisionPageColors[static_cast<size_t>(i)] == color) return i;
    return 0;
}

int32_t QMRevisionsDialog::NextFreeRevisionID() const {
    const std::vector<QMRevisionObject>& sets = fWorking.GetRevisionSets();
    for (int32_t id = 1; id <= kMaxRevisionID; ++id) {
        // Runs in the script still carry a deleted id until Apply. If a new set took that id,
        // those runs would count as its own and keep their marks. With sets 1, 2 and 4 left and 3
        // deleted, the answer is 5.
        if (std::find(fDeletedIDs.begin(), fDeletedIDs.end(), id) != fDeletedIDs.end()) continue;
        if (std::none_of(sets.begin(), sets.end(), [id](const QMRevisionObject& set) { return set.GetID() == id; }))
            return id;
    }
    return -1;
}

std::string QMRevisionsDialog::MakeUniqueSetName() const {
    const std::string base = kNewSetLabel;
    std::string candidate = base;
    // With "Revision" and "Revision1" taken, the answer is "Revision2". The loop ends because
    // there are only finitely many sets to collide with.
    for (int32_t counter = 1; fWorking.FindSetByName(candidate) != nullptr; ++counter)
        candidate = base + std::to_string(counter);
    return candidate;
}

int32_t QMRevisionsDialog::AddSet() {
    // A set without an id of its own could never mark text apart from
    // another: none is added once the ids run out.
    if (NextFreeRevisionID() < 0) {
        ShowAlert(QMRevisionsDialogTexts::kNoFreeID, {}, kQMAlertButtonsOK, InformationDialogType());
        return -1;
    }
    QMRevisionObject set;
    set.SetName(MakeUniqueSetName());
    set.SetID(NextFreeRevisionID());
    fWorking.GetRevisionSets().push_back(set);
    return set.GetID();
}

bool QMRevisionsDialog::DeleteSet(int32_t index) {
    // Read before the range check, since this call may add the default set and so change the count
    // that the index is checked against.
    const int32_t active = GetActiveSetIndex();
    if (index < 0 || index >= GetSetCount()) return false;
    if (index == active) {
        ShowAlert(QMStringResource::TextOr(QMRevisionsDialogTexts::kActiveCannotBeDeleted,
                                           "The active revision cannot be deleted."),
                  {}, kQMAlertButtonsOK, InformationDialogType());
        return false;
    }
    std::vector<QMRevisionObject>& sets = fWorking.GetRevisionSets();
    const int32_t id = sets[static_cast<size_t>(index)].GetID();
    const std::vector<QMRevisedRun> runs = RevisedRuns(*fText);
    const bool inUse = std::any_of(runs.begin(), runs.end(), [id](const QMRevisedRun& run) { return run.id == id; });
    // The question comes before any change, so declining leaves the working copy as it was. A set
    // without runs in the script is deleted without asking.
    if (inUse && ShowAlert(QMStringResource::TextOr(
                               QMRevisionsDialogTexts::kDeleteRemovesRevisions,
                               "Deleting a revision will remove all revisions of this type from the script."),
                           {}, kQMAlertButtonsOKCancel, InformationDialogType(), 0, "Delete",
                           "Don't Delete") != kQMAlertOK)
        return false;
    fDeletedIDs.push_back(id);
    sets.erase(sets.begin() + index);
    // Erasing an earlier set moves the active one down a place: with set 2 active, deleting set 0
    // makes it set 1. Deleting a later set needs no correction.
    if (index < active) fWorking.SetActiveSetIndex(active - 1);
    return true;
}

bool QMRevisionsDialog::MoveToNextSet() {
    const int32_t next = GetActiveSetIndex() + 1;
    if (next >= GetSetCount()) return false;
    if (ShowAlert(QMRevisionsDialogTexts::kMoveToNextSet, "", kQMAlertButtonsOKCancel, InformationDialogType(), 0,
                  "Continue", "Cancel") != kQMAlertOK)
        return false;
    fWorking.SetActiveSetIndex(next);
    return true;
}

bool QMRevisionsDialog::DiffersFromScript() {
    return !SameSettings(fText->GetTextData().GetRevisionMgr(), fWorking);
}

bool QMRevisionsDialog::Apply() {
    QMRevisionMgr& settings = fText->GetTextData().GetRevisionMgr();
    // The stretches whose set no longer exists lose their marks.
    std::vector<QMRevisedRun> orphans;
    // This catches every run with an id unknown to the working sets, not just those listed in
    // fDeletedIDs.
    for (const QMRevisedRun& run : RevisedRuns(*fText))
        if (fWorking.IndexOfID(run.id) < 0) orphans.push_back(run);
    // OK without a change leaves no undo step.
    if (orphans.empty() && SameSettings(settings, fWorking)) return false;
    {
        // The undo object is built from the old settings and the orphaned runs, so it has to come
        // before the assignment below. The undoable is declared ahead of the action scope because
        // the scope refers to it and is destroyed first.
        QMRevisionSettingsUndoable undoable(
            *fText, std::make_unique<QMRevisionSettingsUndoObject>(
                        *fText, settings, orphans, QMRevisionSettingsUndoObject::RunsAction::kRemark));
        const QMUndoActionScope action(undoable, kQMRevisionSettingsAction);
        settings = fWorking;
        // Done inside the action scope, so that one undo covers both the settings and the marks.
        QMSetRevisionOfRuns(*fText, orphans, true);
    }
    if (auto* base = dynamic_cast<QMSPTxTextBase*>(&fText->GetBase())) base->GetTxText().InvalidateView();
    return !orphans.empty();
}
