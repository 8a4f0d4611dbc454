/*
 * Stores and loads a script scrap and puts its paragraph data into the text it is pasted into.
 * Write and Read pass through the base scrap, the elements, the speaker, the note items and a
 * counted list of runs, and must keep that order alike. Note records travel as raw bytes and are
 * not decoded on reading. Run ranges are relative to the start of the copy, so applying them adds
 * the paste offset.
 */
#include "QMSPScrapText.h"

#include <algorithm>
#include <memory>

#include "QMException.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMParagraphDataMgr.h"
#include "QMRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMStreamObjectVector.h"
#include "QMTxText.h"

namespace {

constexpr const char* kItemName = "QMSPScrapNoteScrapItem";

// A record's body kept as bytes.
class QMRawRecord : public QMStreamObject {
public:
    // Keeps a reference, so the string must outlive this object.
    explicit QMRawRecord(std::string& bytes) : fBytes(bytes) {}
    void Read(QMIStream& in) override {
        // The body has no length of its own: it is whatever remains up to the end of the enclosing
        // record.
        const int32_t count = in.GetRecordEnd() - in.GetPosition();
        // Checked before the string is sized, so that a damaged length is not allocated first.
        in.CheckFits(count);
        fBytes.assign(size_t(std::max(count, 0)), '\0');
        if (count > 0) in.ReadBytes(fBytes.data(), count);
    }
    void Write(QMOStream& out) const override { out.WriteBytes(fBytes.data(), int32_t(fBytes.size())); }

private:
    std::string& fBytes;
};

}  // namespace

QMSPScrapNoteScrapItem::QMSPScrapNoteScrapItem() : QMNameObject(kItemName) {}

QMSPScrapNoteScrapItem::QMSPScrapNoteScrapItem(std::string noteRecord, int32_t paragraphOffset, int32_t sourceStart,
                                               int32_t sourceEnd)
    : QMNameObject(kItemName),
      fNoteRecord(std::move(noteRecord)),
      fParagraphOffset(paragraphOffset),
      fSourceStart(sourceStart),
      fSourceEnd(sourceEnd) {}

void QMSPScrapNoteScrapItem::Read(QMIStream& in) {
    QMNameObject::Read(in);
    QMRawRecord note(fNoteRecord);
    in.ReadObject(note);
    in.ReadInt32(fParagraphOffset);
    in.ReadInt32(fSourceStart);
    in.ReadInt32(fSourceEnd);
}

void QMSPScrapNoteScrapItem::Write(QMOStream& out) const {
    QMNameObject::Write(out);
    // QMRawRecord wants a string it may change, which a const method cannot give from the member,
    // hence the copy.
    std::string bytes = fNoteRecord;
    out.WriteObject(QMRawRecord(bytes));
    out.WriteInt32(fParagraphOffset);
    out.WriteInt32(fSourceStart);
    out.WriteInt32(fSourceEnd);
}

QMSPScrapText::QMSPScrapText() : QMTxScrapText(QMScrapKind::kScript) {}

void QMSPScrapText::Read(QMIStream& in) {
    QMTxScrapText::Read(in);
    // Everything is read into locals and moved to the members at the end, so a failure midway
    // leaves the scrap's script data as it was; the base part has been read by then.
    QMElementList elements;
    in.ReadObject(elements);
    std::string speaker;
    in.ReadString(speaker);
    std::vector<QMSPScrapNoteScrapItem> items;
    QMStreamObjectVector<QMSPScrapNoteScrapItem> itemVector(items);
    in.ReadObject(itemVector);
    int32_t count = 0;
    in.ReadInt32(count);
    if (count < 0) QMIStream::ThrowCorrupted();
    // Tests the count against the smallest possible record before reserve, which would otherwise
    // trust a damaged number.
    in.CheckCount(count, QMIStream::kMinRecordSize);
    std::vector<QMSPParagraphRun> runs;
    runs.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        runs.emplace_back();
        in.ReadObject(runs.back());
    }
    fElements = elements;
    fSpeaker = std::move(speaker);
    fNoteItems = std::move(items);
    fParagraphRuns = std::move(runs);
}

void QMSPScrapText::Write(QMOStream& out) const {
    QMTxScrapText::Write(out);
    out.WriteObject(fElements);
    out.WriteString(fSpeaker);
    out.WriteObject(QMStreamObjectVector<QMSPScrapNoteScrapItem>(fNoteItems));
    out.WriteInt32(int32_t(fParagraphRuns.size()));
    for (const QMSPParagraphRun& run : fParagraphRuns) out.WriteObject(run);
}

void QMSPScrapText::InsertNoteItem(int32_t index, const QMSPScrapNoteScrapItem& item) {
    // Out-of-range indexes are pulled in: among 5 items, -3 inserts at the front and 99 at the
    // end.
    const size_t at = std::min(size_t(std::max(index, 0)), fNoteItems.size());
    fNoteItems.insert(fNoteItems.begin() + std::ptrdiff_t(at), item);
}

void QMSPScrapText::ClearScriptData() {
    fSpeaker.clear();
    fParagraphRuns.clear();
}

bool QMSPScrapText::ScrapParagraphHasType(int32_t position, int32_t typeCode) {
    // A paragraph's element is its paragraph style: the character style of
    // copied text need not be the element's own.
    const QMStyleSheetID id = GetText().GetStyleSheetID(QMRangeSpec::QMRangeSpecAtOffset(position));
    const QMElement* element = fElements.FindByParagraphStyle(id);
    // A style that belongs to no element in the list matches no type.
    return element && element->GetTypeCode() == typeCode;
}

// Lays the scrap's runs over the target's paragraph data, making a run where there is none. The
// scrap's text must already be in place at offset, since the ranges refer to the text after the
// paste.
void QMSPScrapText::ApplyParagraphRuns(int32_t offset, QMAbstractParagraphDataMgr& manager) {
    for (const QMSPParagraphRun& run : fParagraphRuns) {
        const int32_t at = offset + run.GetStart();
        QMAbstractParagraphRun* found = manager.FindRun(at);
        if (!found) found = manager.CreateRunAt(at);
        auto* target = dynamic_cast<QMSPParagraphRun*>(found);
        if (!target) throw QMException("Script scene data can only go into a script's paragraph data", 0);
        // Saved before CopyFrom, because the scrap's runs carry no note ids of this script and the
        // paragraph must keep its own notes.
        const std::vector<int32_t> ownNotes = target->GetNoteIds();
        const bool existed = target->GetStart() <= at && !target->IsUnbound();
        target->CopyFrom(run);
        if (existed) target->SetNoteIds(ownNotes);
        // Set after the copy so that the target's offsets stand: a run kept as 70-90 and pasted at
        // 300 covers 370-390.
        target->SetRange(offset + run.GetStart(), offset + run.GetEnd());
    }
}

std::unique_ptr<QMTxScrapText> QMSPTxText::CreateScrapText(const QMTxScrapBase& kind) {
    // Only the script kind gets the scrap with script data; other kinds are left to the base text.
    if (kind.GetKind() == QMScrapKind::kScript) return std::make_unique<QMSPScrapText>();
    return QMTxText::CreateScrapText(kind);
}
