#pragma once

// A set of text ranges kept sorted by start, disjoint and without empty
// ranges (Add, Remove and the edit adjustments keep it so): the stretches
// a background pass over a text still has to work on. Edits move the
// ranges with the text; with drop-on-edit a range that an edit touches
// inside is dropped rather than stretched.
//
// Normalize tidies a list in stored order: empty ranges go and a range
// that overlaps or touches the one before merges into it.

#include <cstdint>
#include <vector>

#include "QMGenericRange.h"
#include "QMSmartRanges.h"

class QMRangeRegion : public QMSmartRanges<QMGenericRange<int>> {
public:
    QMRangeRegion() = default;
    static QMRangeRegion QMRangeRegionFromRanges(std::vector<QMGenericRange<int>> ranges);

    virtual void Normalize();
    // The list's tidying merges as Normalize does.
    void RemoveEmpty() override { Normalize(); }

    // Inserted after the last range whose start is not after its start,
    // then normalised.
    void Add(const QMGenericRange<int>& r);
    // Subtracts r: overlapped parts go, a range holding r whole splits.
    void Remove(const QMGenericRange<int>& r);
    // length characters inserted at offset.
    void AdjustForInsert(int32_t offset, int32_t length);
    // The characters of r deleted.
    void AdjustForDelete(const QMGenericRange<int>& r);

    // Some range shares at least one offset with r (touching is no overlap).
    bool Overlaps(const QMGenericRange<int>& r) const;
    // The overlapping parts, in stored order.
    QMRangeRegion IntersectWith(const QMGenericRange<int>& r) const;

    void SetDropOnEdit(bool drop) { fDropOnEdit = drop; }

    // What the owner calls the region by; -1 until it names it. Not part
    // of the stored form (Read and Write keep the list's).
    int32_t GetID() const { return fID; }
    void SetID(int32_t id) { fID = id; }

private:
    int32_t fID = -1;
    bool fDropOnEdit = false;
};
