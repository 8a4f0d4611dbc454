/*
 * Keeps a script's revision sets in a list together with the index of the active one, and answers
 * lookups by id, name and position. Read and the index setter store the index unchecked, so it may
 * be out of range between calls. The non-const queries repair it in place, while GetActiveLook
 * works out the same answer without changing anything. Run ids found in the script text are turned
 * into list positions, where a higher position means a later set.
 */
#include "QMRevisionMgr.h"

#include <algorithm>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMRevisedRuns.h"
#include "QMWholeVectorRecord.h"

namespace {

QMRevisionLook LookOf(const QMRevisionObject& set) {
    return QMRevisionLook{set.GetID(), set.GetColor(), static_cast<int32_t>(set.GetStyle())};
}

}  // namespace

void QMRevisionMgr::Read(QMIStream& in) {
    QMWholeVectorRecord<QMRevisionObject> sets(fSets);
    in.ReadObject(sets);
    in.ReadInt32(fActiveSetIndex);
    in.ReadBool(fShowAllSets);
    in.ReadBool(fShowAllMarks);
    in.ReadBool(fRevisionMode);
    in.ReadInt32(fMarkLocation);
    // The record holds only the two flags, so a script written while showing Last comes back as
    // Active or All.
    fRevisionsShown = fShowAllSets || fShowAllMarks ? QMRevisionsShown::kAll : QMRevisionsShown::kActive;
}

void QMRevisionMgr::Write(QMOStream& out) const {
    // The values carry no keys, so this order has to stay the same as in Read.
    out.WriteObject(QMStreamObjectVector<QMRevisionObject>(fSets));
    out.WriteInt32(fActiveSetIndex);
    out.WriteBool(fShowAllSets);
    out.WriteBool(fShowAllMarks);
    out.WriteBool(fRevisionMode);
    out.WriteInt32(fMarkLocation);
}

void QMRevisionMgr::RepairActiveSet() {
    // A negative index (only damaged data gives one) is repaired too.
    if (fActiveSetIndex >= 0 && fActiveSetIndex < static_cast<int32_t>(fSets.size())) return;
    // The default set goes in first so that index 0 names a real element. With three sets an index
    // of 3 falls back to 0 and nothing is added.
    if (fSets.empty()) fSets.push_back(QMRevisionObject::DefaultSet());
    fActiveSetIndex = 0;
}

int32_t QMRevisionMgr::GetActiveSetIndex() {
    RepairActiveSet();
    return fActiveSetIndex;
}

// The reference points into the vector, so adding or removing sets can leave it dangling.
QMRevisionObject& QMRevisionMgr::GetActiveRevision() {
    RepairActiveSet();
    return fSets[static_cast<size_t>(fActiveSetIndex)];
}

// Unlike the repair, this also moves a valid index back to 0.
void QMRevisionMgr::ResetActiveSet() {
    if (fSets.empty()) fSets.push_back(QMRevisionObject::DefaultSet());
    fActiveSetIndex = 0;
}

int32_t QMRevisionMgr::IndexOfID(int32_t id) const {
    const auto found = std::ranges::find_if(fSets, [id](const QMRevisionObject& set) { return set.GetID() == id; });
    return found == fSets.end() ? -1 : static_cast<int32_t>(found - fSets.begin());
}

const QMRevisionObject* QMRevisionMgr::FindSetByID(int32_t id) const {
    const int32_t index = IndexOfID(id);
    return index < 0 ? nullptr : &fSets[static_cast<size_t>(index)];
}

int32_t QMRevisionMgr::GetIDAtIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(fSets.size())) return -1;
    return fSets[static_cast<size_t>(index)].GetID();
}

const QMRevisionObject* QMRevisionMgr::FindSetByName(const std::string& name) const {
    const auto found =
        std::ranges::find_if(fSets, [&name](const QMRevisionObject& set) { return set.GetName() == name; });
    return found == fSets.end() ? nullptr : &*found;
}

int32_t QMRevisionMgr::GetLastFullRevisionIndex() const {
    for (auto i = static_cast<int32_t>(fSets.size()) - 1; i >= 0; --i)
        if (fSets[static_cast<size_t>(i)].IsFullRevision()) return i;
    return -1;
}

const QMRevisionObject* QMRevisionMgr::GetFirstCountedSet() const {
    if (fSets.empty()) return nullptr;
    return &fSets[static_cast<size_t>(std::max(GetLastFullRevisionIndex(), 0))];
}

int32_t QMRevisionMgr::GetHighestSetIndexInRange(const QMRevisedRuns& text, QMGenericRange<int> range) const {
    int32_t highest = -1;
    int32_t offset = range.GetStart();
    while (const std::optional<QMRevisedRun> run = text.FindNextRevisedRun(offset)) {
        if (run->start >= range.GetEnd()) break;
        // An id that belongs to no set gives -1, which cannot raise the maximum, so such runs do
        // not count.
        highest = std::max(highest, IndexOfID(run->id));
        // A run that does not move on would never end the walk.
        if (run->end <= offset) break;
        offset = run->end;
    }
    return highest;
}

std::optional<QMRevisionLook> QMRevisionMgr::GetActiveLook() const {
    // Answered from a temporary default set: this query is const, so an empty list stays empty.
    if (fSets.empty()) return LookOf(QMRevisionObject::DefaultSet());
    const bool inRange = fActiveSetIndex >= 0 && fActiveSetIndex < static_cast<int32_t>(fSets.size());
    return LookOf(fSets[inRange ? static_cast<size_t>(fActiveSetIndex) : 0]);
}

std::optional<QMRevisionLook> QMRevisionMgr::FindLook(int32_t id) const {
    const QMRevisionObject* set = FindSetByID(id);
    return set ? std::optional<QMRevisionLook>(LookOf(*set)) : std::nullopt;
}
