#pragma once

// Where text was deleted while revision mode was on: the deleted
// characters are gone, but the place still counts as revised (its margin
// mark, the revision finder, the revised page). Each place is a deletion
// run: a text offset and the id of the revision set active at the time.
// The runs are kept sorted by offset and follow every edit of the text.

#include <cstdint>
#include <optional>
#include <vector>

#include "QMGenericRange.h"
#include "QMStreamObject.h"

class QMRevisionMgr;

class QMDeletionRun : public QMStreamObject {
public:
    QMDeletionRun() = default;
    QMDeletionRun(int32_t offset, int32_t revisionID) : fOffset(offset), fRevisionID(revisionID) {}

    // The offset, then the revision id, as 32-bit integers.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetOffset() const { return fOffset; }
    void SetOffset(int32_t offset) { fOffset = offset; }
    int32_t GetRevisionID() const { return fRevisionID; }

    friend bool operator==(const QMDeletionRun& a, const QMDeletionRun& b) {
        return a.fOffset == b.fOffset && a.fRevisionID == b.fRevisionID;
    }

private:
    int32_t fOffset = 0;
    int32_t fRevisionID = -1;  // none
};

class QMDeletionMgr : public QMStreamObject {
public:
    static constexpr int32_t kAnyRevision = -1;

    // One counted vector record of the runs. Reading replaces the runs
    // (only when the record was read whole) and sorts them; writing leaves
    // out a run equal to the one before it.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::vector<QMDeletionRun>& GetDeletionRuns() const { return fRuns; }
    void SetDeletionRuns(const std::vector<QMDeletionRun>& runs);

    // A place and id already first at that offset is not added again.
    void AddDeletion(int32_t revisionID, int32_t offset);
    // After `delta` characters were inserted at `offset` (negative: removed
    // from there). Runs at the offset itself stay; runs inside a removed
    // stretch move to its start.
    void AdjustForEdit(int32_t delta, int32_t offset);
    // What the script text does after every change of its text: adjusts
    // the runs, and when characters were removed in revision mode records
    // the place under the active set.
    void TextChanged(int32_t delta, int32_t offset, QMRevisionMgr& revisions);

    // The first run (in offset order) of the id (any with kAnyRevision)
    // whose offset lies in [start, end); an empty range matches a run at
    // its point.
    std::optional<QMDeletionRun> FindDeletionInRange(int32_t revisionID, QMGenericRange<int> range) const;
    // The highest set index (QMRevisionMgr::IndexOfID) of the runs in
    // [start, end); -1 when none has a known id.
    int32_t GetHighestSetIndexInRange(const QMRevisionMgr& revisions, QMGenericRange<int> range) const;
    // Removes the runs of the id (any with kAnyRevision) in [start, end);
    // answers whether any was removed.
    bool RemoveDeletionsInRange(int32_t revisionID, QMGenericRange<int> range);

private:
    void Sort();

    std::vector<QMDeletionRun> fRuns;
};
