#pragma once

// The revision sets of one script (oldest first), the active set that new
// edits are stamped with, where the margin mark stands and how revisions
// are shown. Drawing reads it through QMRevisionView.
//
// The active set is repaired whenever it is asked for: with no sets the
// default set ("Red", id 1) is added, and an index past the last set
// falls back to 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QMGenericRange.h"
#include "QMRevisionObject.h"
#include "QMRevisionView.h"
#include "QMStreamObject.h"

class QMRevisedRuns;

// What the Revisions dialog shows (the XML words "Active", "Last", "All").
enum class QMRevisionsShown : int32_t { kActive = 0, kLast = 1, kAll = 2 };

class QMRevisionMgr : public QMStreamObject, public QMRevisionView {
public:
    // 7.75 inches from the page's left edge.
    static constexpr int32_t kDefaultMarkLocation = 558;

    // The sets as one counted vector record, the active index, show all
    // sets, show all marks, revision mode, the mark location. What is
    // shown is not stored: reading sets it to All when either show flag is
    // on, else to Active. Damaged sets leave the sets as they were.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::vector<QMRevisionObject>& GetRevisionSets() { return fSets; }
    const std::vector<QMRevisionObject>& GetRevisionSets() const { return fSets; }

    int32_t GetActiveSetIndex();
    QMRevisionObject& GetActiveRevision();
    // Callers pass the index of an existing set; another is repaired on the
    // next query.
    void SetActiveSetIndex(int32_t index) { fActiveSetIndex = index; }
    // The default set when there are none, and the first set active.
    void ResetActiveSet();

    int32_t GetMarkLocation() const { return fMarkLocation; }
    void SetMarkLocation(int32_t points) { fMarkLocation = points; }
    QMRevisionsShown GetRevisionsShown() const { return fRevisionsShown; }
    void SetRevisionsShown(QMRevisionsShown shown) { fRevisionsShown = shown; }
    bool GetShowPageColor() const { return fShowPageColor; }
    void SetShowPageColor(bool show) { fShowPageColor = show; }
    bool GetShowAllSets() const override { return fShowAllSets; }
    virtual void SetShowAllSets(bool show) { fShowAllSets = show; }
    bool GetShowAllMarks() const override { return fShowAllMarks; }
    virtual void SetShowAllMarks(bool show) { fShowAllMarks = show; }
    bool GetRevisionMode() const override { return fRevisionMode; }
    virtual void SetRevisionMode(bool on) { fRevisionMode = on; }

    // -1 when no set has the id.
    int32_t IndexOfID(int32_t id) const;
    const QMRevisionObject* FindSetByID(int32_t id) const;
    // -1 for an index out of range.
    int32_t GetIDAtIndex(int32_t index) const;
    // Exact: same length, same bytes.
    const QMRevisionObject* FindSetByName(const std::string& name) const;
    // The last full draft, or the first set when no set is one; the sets
    // from it to the end are those that count. Null with no sets.
    const QMRevisionObject* GetFirstCountedSet() const;
    int32_t GetLastFullRevisionIndex() const;
    // The highest set index among the revised runs that start inside the
    // range; -1 when none carries the id of a set.
    int32_t GetHighestSetIndexInRange(const QMRevisedRuns& text, QMGenericRange<int> range) const;

    // QMRevisionView: the active set as the repair would give it, without
    // changing anything.
    std::optional<QMRevisionLook> GetActiveLook() const override;
    std::optional<QMRevisionLook> FindLook(int32_t id) const override;
    int32_t GetDisplayMode() const override { return static_cast<int32_t>(fRevisionsShown); }

private:
    void RepairActiveSet();

    std::vector<QMRevisionObject> fSets;
    int32_t fActiveSetIndex = 0;
    int32_t fMarkLocation = kDefaultMarkLocation;
    bool fShowAllSets = false;
    bool fRevisionMode = false;
    bool fShowAllMarks = false;
    QMRevisionsShown fRevisionsShown = QMRevisionsShown::kActive;
    bool fShowPageColor = false;
};
