#pragma once

// Paragraph runs: data that belongs to one paragraph but is neither text
// nor format (the scene number, label, summary, title, bookmark, colour,
// cast and the ids of the notes anchored there), kept with the offsets of
// its paragraph so that a manager can move it along with every edit.

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMCastEntryList.h"
#include "QMGenericRange.h"
#include "QMParagraphPositionKeeper.h"
#include "QMStreamObject.h"

class QMAbstractParagraphRun {
public:
    using AttachedList = std::vector<std::shared_ptr<QMParagraphPositionKeeper>>;

    QMAbstractParagraphRun() = default;
    // Copies the range and shares the attached list with the source.
    QMAbstractParagraphRun(const QMAbstractParagraphRun&) = default;
    QMAbstractParagraphRun& operator=(const QMAbstractParagraphRun&) = default;
    virtual ~QMAbstractParagraphRun() = default;

    // Tells the attached objects of an edit at an offset inside the run.
    virtual void AdjustAttached(int32_t delta, int32_t offset);
    // The range, then (in derived runs) the data of `other`.
    virtual void Assign(const QMAbstractParagraphRun& other);

    QMGenericRange<int> GetRange() const { return {fStart, fEnd}; }
    void SetRange(int32_t start, int32_t end) {
        fStart = start;
        fEnd = end;
    }
    int32_t GetStart() const { return fStart; }
    int32_t GetEnd() const { return fEnd; }
    bool HasEmptyRange() const { return fStart >= fEnd; }
    // Not bound to any paragraph.
    bool IsUnbound() const { return fStart == INT_MAX; }
    AttachedList& GetAttached() { return *fAttached; }

private:
    int32_t fStart = INT_MAX;
    int32_t fEnd = 0;
    std::shared_ptr<AttachedList> fAttached = std::make_shared<AttachedList>();
};

class QMSPParagraphRun : public QMAbstractParagraphRun, public QMStreamObject {
public:
    QMSPParagraphRun() = default;
    // Copies every field, castListCurrent included.
    QMSPParagraphRun(const QMSPParagraphRun&) = default;
    QMSPParagraphRun& operator=(const QMSPParagraphRun&) = delete;

    // `other` is a script run.
    void Assign(const QMAbstractParagraphRun& other) override;
    // Every field but castListCurrent, which stays the target's own.
    virtual void CopyFrom(const QMSPParagraphRun& other);

    // Range, Number, Label, Bookmark, legacy value, Summary, Title, colour,
    // then cast entries (name, speaking, value) to the end of the record.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // Nothing a writer would miss: texts empty, no colour, cast or notes.
    bool IsEmpty() const;
    // Takes over what `later` holds when the paragraph of `later` joins
    // this one, so that its notes are not orphaned: its note ids always,
    // and its title, summary and cast where this run's own are empty.
    void AbsorbJoined(const QMSPParagraphRun& later);

    const std::string& GetNumber() const { return fNumber; }
    void SetNumber(const std::string& text) { fNumber = text; }
    const std::string& GetLabel() const { return fLabel; }
    void SetLabel(const std::string& text) { fLabel = text; }
    const std::string& GetSummary() const { return fSummary; }
    void SetSummary(const std::string& text) { fSummary = text; }
    const std::string& GetTitle() const { return fTitle; }
    void SetTitle(const std::string& text) { fTitle = text; }
    const std::string& GetBookmark() const { return fBookmark; }
    void SetBookmark(const std::string& text) { fBookmark = text; }
    int32_t GetLegacyValue() const { return fLegacyValue; }
    void SetLegacyValue(int32_t value) { fLegacyValue = value; }
    int32_t GetReservedValue() const { return fReservedValue; }
    void SetReservedValue(int32_t value) { fReservedValue = value; }
    int32_t GetColorValue() const { return fColorValue; }
    void SetColorValue(int32_t value) { fColorValue = value; }
    bool IsCastListCurrent() const { return fCastListCurrent; }
    void SetCastListCurrent(bool current) { fCastListCurrent = current; }

    const std::vector<int32_t>& GetNoteIds() const { return fNoteIds; }
    void SetNoteIds(std::vector<int32_t> ids) { fNoteIds = std::move(ids); }
    void AddNoteId(int32_t id) { fNoteIds.push_back(id); }
    void RemoveNoteId(int32_t id);

    const QMCastEntryList& GetCastList() const { return fCastList; }
    QMCastEntryList& GetCastList() { return fCastList; }
    void SetCastList(const QMCastEntryList& list) { fCastList = list; }

private:
    std::string fNumber;
    std::string fLabel;
    std::string fSummary;
    std::string fTitle;
    std::string fBookmark;
    int32_t fLegacyValue = 0;
    int32_t fReservedValue = 0;
    int32_t fColorValue = -1;
    bool fCastListCurrent = false;
    std::vector<int32_t> fNoteIds;
    QMCastEntryList fCastList;
};
