/*
 * Copies, streams and merges the data attached to a paragraph. Write and Read mirror each other
 * field by field, while AbsorbJoined decides what survives when two paragraphs become one.
 */
#include "QMParagraphRun.h"

#include <algorithm>

#include "QMIStream.h"
#include "QMOStream.h"

void QMAbstractParagraphRun::AdjustAttached(int32_t delta, int32_t offset) {
    if (offset < fStart || offset > fEnd) return;
    // Keepers work in offsets relative to the run: for a run from 100 to 140, an edit at 110
    // reaches them as offset 10 in a length of 40. Edits exactly at either end count as inside.
    for (const auto& keeper : *fAttached) keeper->AdjustForEdit(delta, offset - fStart, fEnd - fStart);
}

void QMAbstractParagraphRun::Assign(const QMAbstractParagraphRun& other) { *this = other; }

void QMSPParagraphRun::Assign(const QMAbstractParagraphRun& other) {
    // The cast to a reference throws std::bad_cast when the other run is of a different type.
    CopyFrom(dynamic_cast<const QMSPParagraphRun&>(other));
}

void QMSPParagraphRun::CopyFrom(const QMSPParagraphRun& other) {
    QMAbstractParagraphRun::Assign(other);
    fNumber = other.fNumber;
    fLabel = other.fLabel;
    fSummary = other.fSummary;
    fTitle = other.fTitle;
    fBookmark = other.fBookmark;
    fLegacyValue = other.fLegacyValue;
    fReservedValue = other.fReservedValue;
    fColorValue = other.fColorValue;
    fCastList = other.fCastList;
    fNoteIds = other.fNoteIds;
}

void QMSPParagraphRun::Read(QMIStream& in) {
    std::pair<int32_t, int32_t> range{GetStart(), GetEnd()};
    in.ReadIntPair(range);
    in.ReadString(fNumber);
    in.ReadString(fLabel);
    in.ReadString(fBookmark);
    in.ReadInt32(fLegacyValue);
    in.ReadString(fSummary);
    in.ReadString(fTitle);
    in.ReadInt32(fColorValue);
    // The cast entries have no stored count; they fill the rest of the record, so a field added
    // after them would be read as another entry.
    while (in.CanRead()) {
        QMCastEntry entry;
        in.ReadString(entry.name);
        in.ReadBool(entry.speaking);
        in.ReadString(entry.value);
        fCastList.Add(entry.name, entry.value, entry.speaking);
    }
    SetRange(range.first, range.second);
}

void QMSPParagraphRun::Write(QMOStream& out) const {
    out.WriteIntPair({GetStart(), GetEnd()});
    out.WriteString(fNumber);
    out.WriteString(fLabel);
    out.WriteString(fBookmark);
    out.WriteInt32(fLegacyValue);
    out.WriteString(fSummary);
    out.WriteString(fTitle);
    out.WriteInt32(fColorValue);
    for (const auto& entry : fCastList.GetEntries()) {
        out.WriteString(entry.name);
        out.WriteBool(entry.speaking);
        out.WriteString(entry.value);
    }
}

bool QMSPParagraphRun::IsEmpty() const {
    // A colour value of -1 counts as unset. The legacy and reserved values are not looked at, so a
    // run holding nothing else is still empty.
    return fNumber.empty() && fLabel.empty() && fSummary.empty() && fTitle.empty() && fBookmark.empty() &&
           fColorValue == -1 && fCastList.IsEmpty() && fNoteIds.empty();
}

void QMSPParagraphRun::AbsorbJoined(const QMSPParagraphRun& later) {
    // Note ids are united without duplicates: 3, 5 joined with 5, 9 gives 3, 5, 9. Title, summary
    // and cast list are taken over only where this run has none, and its number, label, bookmark
    // and colour stay as they are.
    for (int32_t id : later.fNoteIds)
        if (std::find(fNoteIds.begin(), fNoteIds.end(), id) == fNoteIds.end()) fNoteIds.push_back(id);
    if (fTitle.empty()) fTitle = later.fTitle;
    if (fSummary.empty()) fSummary = later.fSummary;
    if (fCastList.IsEmpty()) fCastList = later.fCastList;
}

void QMSPParagraphRun::RemoveNoteId(int32_t id) {
    auto found = std::find(fNoteIds.begin(), fNoteIds.end(), id);
    if (found != fNoteIds.end()) fNoteIds.erase(found);
}
