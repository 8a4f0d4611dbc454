/*
 * Keeps the runs in one vector in offset order and sorts it again after each load, insertion or
 * shift, since the searches and the insertion point depend on that order. TextChanged first shifts
 * the existing runs and then records the new place, so runs that collapsed onto that place are
 * already there when AddDeletion looks for a duplicate.
 */
#include "QMDeletionMgr.h"

#include <algorithm>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMRevisionMgr.h"
#include "QMWholeVectorRecord.h"

namespace {

bool Matches(const QMDeletionRun& run, int32_t revisionID) {
    return revisionID == QMDeletionMgr::kAnyRevision || run.GetRevisionID() == revisionID;
}

bool InRange(int32_t offset, QMGenericRange<int> range) {
    return offset >= range.GetStart() && offset < range.GetEnd();
}

}  // namespace

void QMDeletionRun::Read(QMIStream& in) {
    in.ReadInt32(fOffset);
    in.ReadInt32(fRevisionID);
}

void QMDeletionRun::Write(QMOStream& out) const {
    out.WriteInt32(fOffset);
    out.WriteInt32(fRevisionID);
}

void QMDeletionMgr::Sort() {
    // Stable, so runs at one offset keep their relative order, which decides the one
    // FindDeletionInRange answers.
    std::ranges::stable_sort(fRuns, {}, &QMDeletionRun::GetOffset);
}

void QMDeletionMgr::Read(QMIStream& in) {
    QMWholeVectorRecord<QMDeletionRun> runs(fRuns);
    in.ReadObject(runs);
    Sort();
}

void QMDeletionMgr::Write(QMOStream& out) const {
    std::vector<QMDeletionRun> unique = fRuns;
    // Works on a copy and compares neighbours only: (5,1), (5,2), (5,1) are all written.
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    out.WriteObject(QMStreamObjectVector<QMDeletionRun>(std::as_const(unique)));
}

void QMDeletionMgr::SetDeletionRuns(const std::vector<QMDeletionRun>& runs) {
    fRuns = runs;
    Sort();
}

void QMDeletionMgr::AddDeletion(int32_t revisionID, int32_t offset) {
    const auto at = std::ranges::find_if(fRuns, [offset](const QMDeletionRun& run) { return run.GetOffset() >= offset; });
    if (at != fRuns.end() && at->GetOffset() == offset && at->GetRevisionID() == revisionID) return;
    // Goes in front of the runs already at this offset, so the newest one there is found first.
    fRuns.insert(at, QMDeletionRun(offset, revisionID));
    Sort();
}

void QMDeletionMgr::AdjustForEdit(int32_t delta, int32_t offset) {
    // Removing 4 characters at 10 gives 14: a run at 12 moves to 10, one at 15 to 11. The 64-bit
    // sum cannot overflow.
    const int64_t removedEnd = int64_t{offset} - delta;
    for (QMDeletionRun& run : fRuns) {
        if (run.GetOffset() <= offset) continue;
        if (delta < 0 && run.GetOffset() < removedEnd)
            run.SetOffset(offset);
        else
            run.SetOffset(run.GetOffset() + delta);
    }
    Sort();
}

void QMDeletionMgr::TextChanged(int32_t delta, int32_t offset, QMRevisionMgr& revisions) {
    AdjustForEdit(delta, offset);
    if (delta < 0 && revisions.GetRevisionMode()) AddDeletion(revisions.GetActiveRevision().GetID(), offset);
}

std::optional<QMDeletionRun> QMDeletionMgr::FindDeletionInRange(int32_t revisionID, QMGenericRange<int> range) const {
    for (const QMDeletionRun& run : fRuns) {
        const bool inside = range.GetStart() == range.GetEnd() ? run.GetOffset() == range.GetStart()
                                                               : InRange(run.GetOffset(), range);
        if (inside && Matches(run, revisionID)) return run;
    }
    return std::nullopt;
}

int32_t QMDeletionMgr::GetHighestSetIndexInRange(const QMRevisionMgr& revisions, QMGenericRange<int> range) const {
    int32_t highest = -1;
    for (const QMDeletionRun& run : fRuns) {
        // Stopping here is right only because the runs are sorted.
        if (run.GetOffset() >= range.GetEnd()) break;
        if (run.GetOffset() >= range.GetStart()) highest = std::max(highest, revisions.IndexOfID(run.GetRevisionID()));
    }
    return highest;
}

bool QMDeletionMgr::RemoveDeletionsInRange(int32_t revisionID, QMGenericRange<int> range) {
    // Unlike in FindDeletionInRange, an empty range matches no run here, so nothing is removed.
    return std::erase_if(fRuns, [&](const QMDeletionRun& run) {
               return InRange(run.GetOffset(), range) && Matches(run, revisionID);
           }) > 0;
}
