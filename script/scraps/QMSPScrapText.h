#pragma once

// The clipboard scrap of script text: the plain scrap (QMTxScrapText) and,
// after it, what a script needs to rebuild what was copied:
//
//   elements        record: the element list (a counted vector)
//   speaker         string: the cue of the dialogue the copy begins in
//   note items      record: a counted vector of QMSPScrapNoteScrapItem
//   run count       int32, then each paragraph run as a record, its range
//                   relative to the copied range's start

#include <cstdint>
#include <string>
#include <vector>

#include "QMElementList.h"
#include "QMNameObject.h"
#include "QMParagraphRun.h"
#include "QMScriptNote.h"
#include "QMTxScrapText.h"

class QMRangeSpec;
class QMSPText;

// One script note anchored in the copied text. The note travels as the
// bytes of its own record, read and written unchanged.
// FIXME: holds a QMScriptNote once the script's notes exist.
class QMSPScrapNoteScrapItem : public QMNameObject {
public:
    QMSPScrapNoteScrapItem();
    QMSPScrapNoteScrapItem(std::string noteRecord, int32_t paragraphOffset, int32_t sourceStart, int32_t sourceEnd);

    // Name, note (record), paragraph offset, source start, source end.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::string& GetNoteRecord() const { return fNoteRecord; }
    int32_t GetParagraphOffset() const { return fParagraphOffset; }
    int32_t GetSourceStart() const { return fSourceStart; }
    int32_t GetSourceEnd() const { return fSourceEnd; }

private:
    std::string fNoteRecord;
    int32_t fParagraphOffset = 0;
    int32_t fSourceStart = 0;
    int32_t fSourceEnd = 0;
};

// What the paste preparation of a script scrap asks of the script text it
// pastes into, beyond its text object.
class QMSPScrapPasteTarget {
public:
    virtual ~QMSPScrapPasteTarget() = default;
    // The element type code of the paragraph holding the position; 0 for
    // none or past the text.
    virtual int32_t GetTypeCodeAt(int32_t position) = 0;
    // Gives the dialogue that continues at the position its cue again.
    virtual void ReCue(int32_t position) = 0;
    // The paragraph holding the position takes the Character element.
    virtual void SetCharacterElement(int32_t position) = 0;
};

// The script's speaker search: the cue of the dialogue block before a
// position. Either exception flag set means the name is not to be kept.
class QMSPSpeakerSearch {
public:
    virtual ~QMSPSpeakerSearch() = default;
    virtual std::string FindSpeaker(int32_t position, bool& firstException, bool& secondException) = 0;
};

class QMSPScrapText : public QMTxScrapText {
public:
    QMSPScrapText();

    // Each part is read whole before it replaces the scrap's own.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // With a target that is also a QMSPScrapPasteTarget, the script's rules
    // keep cues, parentheticals and dialogue apart; else the plain rules.
    int32_t PrepareParagraphPaste(QMTxText& target, int32_t offset) override;
    // Each run merges into the target's run of its paragraph (which keeps
    // its own note ids) or becomes a new run; ranges move by `offset`.
    void ApplyParagraphRuns(int32_t offset, QMAbstractParagraphDataMgr& manager) override;

    // After the plain copy of the range (whose state it reads): the
    // script's elements, the speaker when the range lies in dialogue, and
    // the runs of the whole scenes the range holds, made relative to it.
    void FillFromScript(const QMRangeSpec& range, QMSPText& script, QMSPSpeakerSearch& speakers);
    // Reads the notes of the note items before anything is pasted: a
    // damaged one throws "Corrupted file" while the target is untouched.
    void DecodeNotes();
    // The notes of the paragraph the scrap is pasted into leave the script
    // and travel with the scrap (after DecodeNotes, before the text goes
    // in), so that they are anchored again with the pasted notes; only for
    // a scrap of more than one character.
    void TakeNotesAt(int32_t offset, QMSPText& script);
    // Re-creates the notes read by DecodeNotes in the script's note
    // manager, each anchored in the pasted paragraph at `offset` plus its
    // paragraph offset and stamped with the current time; the notes taken
    // from the paste position go to the paragraph where the paragraph run
    // at `offset` starts.
    void AnchorPastedNotes(int32_t offset, QMSPText& script);
    // Keeps the speaker found for the position unless the search flags it.
    void CaptureSpeaker(QMSPSpeakerSearch& speakers, int32_t position);

    const QMElementList& GetElements() const { return fElements; }
    void SetElements(const QMElementList& elements) { fElements = elements; }
    const std::string& GetSpeaker() const { return fSpeaker; }
    void SetSpeaker(const std::string& speaker) { fSpeaker = speaker; }
    const std::vector<QMSPScrapNoteScrapItem>& GetNoteItems() const { return fNoteItems; }
    void AddNoteItem(const QMSPScrapNoteScrapItem& item) { fNoteItems.push_back(item); }
    // An index past the end appends.
    void InsertNoteItem(int32_t index, const QMSPScrapNoteScrapItem& item);
    const std::vector<QMSPParagraphRun>& GetParagraphRuns() const { return fParagraphRuns; }
    void AddParagraphRun(const QMSPParagraphRun& run) { fParagraphRuns.push_back(run); }
    // Empties the speaker and the paragraph runs.
    void ClearScriptData();

    // Whether the element of the scrap's paragraph at the position (found
    // in the scrap's own element list by its style-sheet id) has the type.
    bool ScrapParagraphHasType(int32_t position, int32_t typeCode);

private:
    struct ScriptPaste;

    void FillNoteItems(QMSPText& script, const std::vector<int32_t>& starts, int32_t s, int32_t e);

    QMElementList fElements;
    std::vector<QMSPScrapNoteScrapItem> fNoteItems;
    std::vector<QMScriptNote> fDecodedNotes;  // one per note item, by DecodeNotes
    size_t fTakenNotes = 0;                   // the first items, by TakeNotesAt
    std::string fSpeaker;
    std::vector<QMSPParagraphRun> fParagraphRuns;
};
