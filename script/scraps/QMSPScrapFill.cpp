// Filling a script scrap with what the script knows of the copied range.

#include <algorithm>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "QMException.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPScrapText.h"
#include "QMSPText.h"
#include "QMSceneRangeSpec.h"
#include "QMScriptNoteRecord.h"
#include "QMTxText.h"

namespace {

enum : int32_t { kSceneHeading = 3, kCharacter = 5, kParenthetical = 6, kDialogue = 7 };

bool IsSpoken(int32_t code) { return code == kDialogue || code == kParenthetical; }

// The starts of the paragraphs that [s, e) touches.
std::vector<int32_t> ParagraphStarts(QMSPText& script, int32_t s, int32_t e) {
    std::vector<int32_t> starts;
    for (int32_t at = s; at < e;) {
        const QMGenericRange<int> paragraph = script.GetParagraphRange(at);
        // This can lie before s when the range begins in mid-paragraph: paragraphs 0-10 and 10-25
        // with [4, 12) give 0 and 10. Callers compare with s to tell such a paragraph apart.
        starts.push_back(paragraph.GetStart());
        // Without this a paragraph range that does not advance would loop forever.
        if (paragraph.GetEnd() <= at) break;
        at = paragraph.GetEnd();
    }
    return starts;
}

}  // namespace

// Keeps the speaker only when the search raises neither flag; otherwise fSpeaker stays as it was,
// which is empty when FillFromScript calls, since it clears first.
void QMSPScrapText::CaptureSpeaker(QMSPSpeakerSearch& speakers, int32_t position) {
    bool firstException = false;
    bool secondException = false;
    std::string name = speakers.FindSpeaker(position, firstException, secondException);
    if (!firstException && !secondException) fSpeaker = std::move(name);
}

void QMSPScrapText::FillFromScript(const QMRangeSpec& range, QMSPText& script, QMSPSpeakerSearch& speakers) {
    ClearScriptData();
    fElements = script.GetElementList();
    const QMGenericRange<int> resolved = script.Resolve(range);
    const int32_t s = resolved.GetStart();
    const int32_t e = resolved.GetEnd();
    // An empty range has no last character for e - 1 to name below; the scrap then has the element
    // list but no speaker or runs.
    if (s >= e) return;
    const std::vector<int32_t> starts = ParagraphStarts(script, s, e);
    const int32_t first = script.GetTypeCodeAt(s);
    const int32_t last = script.GetTypeCodeAt(e - 1);
    bool allSpoken = true;
    for (int32_t start : starts) allSpoken = allSpoken && IsSpoken(script.GetTypeCodeAt(start));
    const bool onePara = starts.size() == 1 && StartsParagraph() && EndsAtParagraphBound();
    // The copy counts as speech when it runs from a cue into spoken text, when every paragraph it
    // touches is spoken, or when it is one whole spoken paragraph. Types 7, 3, 7 fail: both ends
    // are spoken, but the heading between them clears allSpoken.
    const bool inDialogue = (first == kCharacter && IsSpoken(last)) || (IsSpoken(first) && IsSpoken(last) && allSpoken) ||
                            (onePara && IsSpoken(first));
    if (inDialogue) CaptureSpeaker(speakers, s);

    QMSPParagraphDataMgr& runs = script.GetParagraphDataMgr();
    for (int32_t start : starts) {
        // A heading cut off at its front starts before s and gives no scene data.
        if (start < s || script.GetTypeCodeAt(start) != kSceneHeading) continue;
        const QMGenericRange<int> scene = script.Resolve(QMSceneRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(start)));
        // Scene data goes along only with a whole scene: a copy of 50-200 leaves out the data of a
        // scene at 120-260.
        if (scene.GetStart() < s || scene.GetEnd() > e) continue;
        const QMSPParagraphRun* run = runs.FindRun(start);
        // The run found must begin exactly at the heading, or its data would be credited to the
        // wrong paragraph.
        if (!run || run->GetStart() != start) continue;
        QMSPParagraphRun copy(*run);
        // Ranges become relative to the copy, so a run at 120-140 with s = 50 is kept as 70-90;
        // ApplyParagraphRuns adds the paste offset back.
        copy.SetRange(run->GetStart() - s, run->GetEnd() - s);
        // The ids name notes of this script; the notes travel as items.
        copy.SetNoteIds({});
        fParagraphRuns.push_back(copy);
    }
    FillNoteItems(script, starts, s, e);
}

// The notes of the paragraphs that lie whole inside the copy (those a cut
// removes), each with the offset of its paragraph from the copy's start.
void QMSPScrapText::FillNoteItems(QMSPText& script, const std::vector<int32_t>& starts, int32_t s, int32_t e) {
    fNoteItems.clear();
    const QMScriptNoteMgr& notes = script.GetTextData().GetScriptNoteMgr();
    for (int32_t start : starts) {
        const bool whole = start >= s && script.GetParagraphRange(start).GetEnd() <= e;
        const QMSPParagraphRun* run = whole ? script.GetParagraphDataMgr().FindRun(start) : nullptr;
        if (!run || run->GetStart() != start) continue;
        // Each note is stored as a written record, so the item does not depend on the script's
        // note afterwards. An id without a note is skipped.
        for (int32_t id : run->GetNoteIds())
            if (const QMScriptNote* note = notes.FindNote(id))
                fNoteItems.emplace_back(QMWriteScriptNoteRecord(*note), start - s, run->GetStart() - s,
                                        run->GetEnd() - s);
    }
}

// Decodes all or nothing: one bad record empties the list and throws, so a success leaves one
// decoded note per item, in the same order. It must come before TakeNotesAt, which adds to both
// lists, and AnchorPastedNotes, which reads them in step.
void QMSPScrapText::DecodeNotes() {
    fDecodedNotes.clear();
    for (const QMSPScrapNoteScrapItem& item : fNoteItems) {
        try {
            fDecodedNotes.push_back(QMReadScriptNoteRecord(item.GetNoteRecord()));
        } catch (const QMException&) {
            fDecodedNotes.clear();
            throw QMException("Corrupted file", 0);
        }
    }
}

// Moves the notes of the run at the paste offset out of the script to the front of the scrap's
// lists, where AnchorPastedNotes finds them by fTakenNotes and puts them back. A scrap of at most
// one character takes none.
void QMSPScrapText::TakeNotesAt(int32_t offset, QMSPText& script) {
    fTakenNotes = 0;
    if (GetText().GetTextLength() <= 1) return;
    QMSPParagraphRun* run = script.GetParagraphDataMgr().FindRun(offset);
    if (!run || run->GetNoteIds().empty()) return;
    QMScriptNoteMgr& notes = script.GetTextData().GetScriptNoteMgr();
    // A copy, because RemoveNoteId changes the run's list while the loop goes on.
    const std::vector<int32_t> ids = run->GetNoteIds();
    // Items and decoded notes stay one for one: the taken notes go first,
    // in the run's order.
    fDecodedNotes.resize(std::min(fDecodedNotes.size(), fNoteItems.size()));
    for (const int32_t id : ids) {
        const QMScriptNote* note = notes.FindNote(id);
        if (!note) continue;
        // The count before the increment is the slot, so the taken notes land at 0, 1, 2 and keep
        // the run's order.
        const auto index = static_cast<std::ptrdiff_t>(fTakenNotes++);
        fNoteItems.insert(fNoteItems.begin() + index,
                          QMSPScrapNoteScrapItem(QMWriteScriptNoteRecord(*note), 0, run->GetStart(), run->GetEnd()));
        fDecodedNotes.insert(fDecodedNotes.begin() + index, *note);
        // The note leaves the manager only after its record and its copy are stored, since both
        // are made through the pointer.
        notes.RemoveNote(id);
        run->RemoveNoteId(id);
    }
}

void QMSPScrapText::AnchorPastedNotes(int32_t offset, QMSPText& script) {
    const boost::posix_time::ptime now = boost::posix_time::second_clock::universal_time();
    QMSPParagraphDataMgr& runs = script.GetParagraphDataMgr();
    const QMSPParagraphRun* runAtPaste = runs.FindRun(offset);
    // Taken notes go back to the start of the run that now holds the paste offset; their items
    // have paragraph offset 0.
    const int32_t takenBase = runAtPaste ? runAtPaste->GetStart() : offset;
    const size_t count = std::min(fNoteItems.size(), fDecodedNotes.size());
    for (size_t i = 0; i < count; ++i) {
        const int32_t base = i < fTakenNotes ? takenBase : offset;
        // With a paste at 300, a scrap note whose paragraph offset is 40 aims at 340. The clamp
        // keeps the offset within the text, and the note is then anchored at the start of the
        // paragraph there.
        const int32_t at = std::clamp(base + fNoteItems[i].GetParagraphOffset(), 0, script.GetTextLength());
        script.GetTextData().GetScriptNoteMgr().PasteNote(fDecodedNotes[i], now, runs,
                                                         script.GetParagraphRange(at).GetStart());
    }
    // The taken notes are the script's again: the scrap, pasted once more,
    // carries only its own.
    fNoteItems.erase(fNoteItems.begin(), fNoteItems.begin() + static_cast<std::ptrdiff_t>(fTakenNotes));
    fTakenNotes = 0;
    // Another paste of this scrap needs DecodeNotes again, or count is 0 and no note is anchored.
    fDecodedNotes.clear();
}
