/*
 * Gathers the paragraphs that carry one kind of string, moves the selection among them and writes
 * an edited list back. Build fills the records and the kind that Find, FindNext and ApplyTo then
 * work from, so it has to come first. Build and ApplyTo share one walk over the scene number
 * manager, and both ways of moving end in GoToParagraphData.
 */
#include "QMParDataFinder.h"

#include <algorithm>

#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSceneNumberMgr.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

namespace {

QMParagraphRangeSpec ParagraphTextAt(int32_t offset) {
    return QMParagraphRangeSpec::QMParagraphRangeSpecOfRange(QMRangeSpec::QMRangeSpecAtOffset(offset));
}

// The start of the paragraph after the one holding the offset: the end of
// its text plus one (one past the text's end after a last paragraph
// without a return).
int32_t NextParagraphStart(QMSPText& text, int32_t offset) {
    return text.ResolveRange(ParagraphTextAt(offset)).GetEnd() + 1;
}

// Calls `found` with the start and string of every paragraph that carries
// a string of the kind, in text order. A manager that answers a paragraph
// already passed ends the walk rather than looping.
template <class F>
void ForEachParData(QMSPText& text, QMSceneNumberMgr& numbers, int32_t kind, F found) {
    int32_t position = 0;
    for (;;) {
        const QMParDataInfo info = numbers.GetParDataInfo(kind, position, QMDirection::kForward);
        // The position starts at 0 and only grows, so a negative offset ends the walk here too.
        if (info.offset < position) return;
        found(info);
        position = NextParagraphStart(text, info.offset);
    }
}

}  // namespace

void QMParDataFinder::Build(int32_t kind, QMTextDisplay* display) {
    // The old list goes before the display is checked, so a failed build leaves no records of
    // another text behind.
    fRecords.clear();
    fKind = kind;
    QMSPText* text = display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
    QMSceneNumberMgr* numbers = text ? text->GetSceneNumberMgr() : nullptr;
    if (!numbers) return;
    ForEachParData(*text, *numbers, kind,
                   [&](const QMParDataInfo& info) { fRecords.emplace_back(info.text, info.offset); });
}

void QMParDataFinder::Find(const std::string& name, QMTextDisplay* display) {
    if (!display) return;
    const QMNameObject wanted(name);
    const auto match = std::ranges::find_if(
        fRecords, [&](const QMParDataObject& record) { return record.HasSameNameIgnoringCase(wanted); });
    if (match != fRecords.end()) GoToParagraphData(*match, *display);
}

void QMParDataFinder::FindNext(QMDirection direction, QMTextDisplay* display, const std::string&) {
    if (!display || fRecords.empty()) return;
    QMTextInterface* text = display->GetTextInterface();
    if (!text) return;
    const int32_t s = text->ResolveRange(QMProgramRangeSpecs::Selection()).GetStart();
    const auto begin = fRecords.begin();
    auto chosen = begin;
    if (direction == QMDirection::kForward) {
        // With records at 0, 50 and 120, a selection starting at 50 goes to 120, since the
        // comparison is strict; one starting at 120 finds nothing later and wraps to 0.
        chosen = std::find_if(begin, fRecords.end(), [&](const QMParDataObject& r) { return r.GetOffset() > s; });
        if (chosen == fRecords.end()) chosen = begin;
    } else {
        // Starting at the second record means there is always one before the hit to step back to.
        // With records at 0, 50 and 120, a selection at 50 goes to 0, one at 200 goes to 120, and
        // one at 0 stays on 0. A single record is chosen from anywhere.
        const auto atOrAfter =
            std::find_if(begin + 1, fRecords.end(), [&](const QMParDataObject& r) { return r.GetOffset() >= s; });
        chosen = atOrAfter == fRecords.end() ? fRecords.end() - 1 : atOrAfter - 1;
    }
    GoToParagraphData(*chosen, *display);
}

void QMParDataFinder::ApplyTo(QMSPText& text) {
    QMSceneNumberMgr* numbers = text.GetSceneNumberMgr();
    if (!numbers) return;
    // Clearing comes first so that entries deleted from the list lose their strings too; done
    // after the loop below, it would wipe the new ones.
    ForEachParData(text, *numbers, fKind,
                   [&](const QMParDataInfo& info) { numbers->SetParDataText(fKind, "", info.offset); });
    for (const QMParDataObject& record : fRecords) numbers->SetParDataText(fKind, record.GetName(), record.GetOffset());
}

void GoToParagraphData(const QMParDataObject& record, QMTextDisplay& display) {
    QMTextInterface* text = display.GetTextInterface();
    if (!text) return;
    const QMGenericRange<int> paragraph = text->ResolveRange(ParagraphTextAt(record.GetOffset()));
    display.Activate();
    display.SelectRange(QMRangeSpec(paragraph), QMRedraw::kYes);
    // This call scrolls to whatever is selected, so it depends on the selection made just above.
    display.SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMProgramRangeSpecs::Selection());
}
