// Edits of a whole scene heading: renaming it, and omitting the scene
// (its text goes into a marker in the heading) and bringing it back.

#include <algorithm>
#include <optional>
#include <vector>

#include "QMEmbeddedOmittedScene.h"
#include "QMEmbeddedRef.h"
#include "QMElementList.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"

namespace {

// FIXME: from the program's string table once it holds the text.
constexpr std::string_view kOmittedHeading = "OMITTED";
// The engine keeps an embed in the text as the two characters "[]".
constexpr int32_t kEmbedLength = 2;

QMTxText* TxTextOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

// The paragraph without its closing return.
QMGenericRange<int> TextOfParagraph(QMSPText& text, int32_t offset) {
    const QMGenericRange<int> paragraph = text.GetParagraphRange(offset);
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && text.GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}

// The offsets of the program's embeds in [start, end), in text order.
std::vector<int32_t> EmbedOffsets(QMSPText& text, QMGenericRange<int> range) {
    using namespace QMEmbeddedRefKind;
    std::vector<int32_t> offsets;
    for (int32_t kind : {kScriptNote, kHeaderField, kDualDialogue, kOmittedScene, kSceneSummary}) {
        for (int32_t at = range.GetStart();;) {
            const int32_t found = text.GetBase().FindEmbeddedKind(at, kind);
            if (found < 0 || found >= range.GetEnd()) break;
            offsets.push_back(found);
            at = found + kEmbedLength;
        }
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// A text that travelled through the marker's record comes back with its
// paragraph styles but its named styles renumbered: each paragraph takes
// the full style of the element whose paragraph style it has.
void RestoreElementStyles(QMSPText& text, QMGenericRange<int> range) {
    const QMElementList& elements = text.GetElementList();
    for (int32_t at = range.GetStart(); at < range.GetEnd();) {
        const QMGenericRange<int> paragraph = text.GetParagraphRange(at);
        const QMStyleSheetID id = text.GetStyleSheetID(paragraph.GetStart());
        if (text.GetElementAt(paragraph.GetStart()) == nullptr) {
            if (const QMElement* element = elements.FindByParagraphStyle(id))
                text.SetStyleSheetID(element->GetParagraphSpec().GetStyleSheetID(), QMRangeSpec(paragraph));
        }
        if (paragraph.GetEnd() <= at) break;
        at = paragraph.GetEnd();
    }
}

}  // namespace

// Rather than lift the embeds out and put them back, the characters around
// them are deleted and the new text goes in after them: the objects keep
// their data and their order, at the start of the heading.
void QMScene::SetHeadingText(const std::string& newText) const {
    if (IsBeyondText()) return;
    const std::string summary = GetSummary();
    const QMGenericRange<int> heading = TextOfParagraph(*fText, fOffset);
    const std::vector<int32_t> embeds = EmbedOffsets(*fText, heading);
    int32_t end = heading.GetEnd();
    for (auto i = embeds.rbegin(); i != embeds.rend(); ++i) {
        if (*i + kEmbedLength < end) fText->DeleteRange(QMRangeSpec(*i + kEmbedLength, end));
        end = *i;
    }
    if (heading.GetStart() < end) fText->DeleteRange(QMRangeSpec(heading.GetStart(), end));
    const auto at = heading.GetStart() + kEmbedLength * static_cast<int32_t>(embeds.size());
    if (!newText.empty()) fText->InsertText(newText, QMRangeSpec(at, at));
    if (!summary.empty() || FindHeadingRun() != nullptr) SetSummary(summary);
}

void QMScene::Omit() const {
    QMTxText* tx = fText ? TxTextOf(*fText) : nullptr;
    if (tx == nullptr || IsBeyondText()) return;
    const QMGenericRange<int> scene = GetRange();
    std::optional<QMSPParagraphRun> kept;
    if (const QMSPParagraphRun* run = FindHeadingRun()) kept.emplace(*run);
    const QMTextUpdateHold hold(*tx, QMRedraw::kYes);
    QMEmbeddedOmittedScene omitted;
    omitted.SetText(*tx->CopyRangeToNewText(QMRangeSpec(scene)));

    const QMGenericRange<int> heading = TextOfParagraph(*fText, fOffset);
    const int32_t oldHeadingEnd = fText->GetParagraphRange(fOffset).GetEnd();
    fText->InsertText(std::string(kOmittedHeading), QMRangeSpec(heading));
    const auto markerAt = heading.GetStart() + static_cast<int32_t>(kOmittedHeading.size());
    tx->InsertEmbeddedRef(omitted, QMTextPosition(markerAt));

    // The rest of the scene goes. A last scene that does not end with a
    // return takes the heading's return along, so no empty paragraph is
    // left at the end of the text.
    const int32_t newHeadingEnd = fText->GetParagraphRange(fOffset).GetEnd();
    const int32_t sceneEnd = scene.GetEnd() + (newHeadingEnd - oldHeadingEnd);
    int32_t from = newHeadingEnd;
    if (sceneEnd == fText->GetTextLength() && sceneEnd > from && fText->GetCharAt(sceneEnd - 1) != '\r') --from;
    if (from < sceneEnd) fText->DeleteRange(QMRangeSpec(from, sceneEnd));
    if (FindHeadingRun() == nullptr && kept && !kept->IsUnbound()) SetHeadingRun(*kept);
    fText->SetSelection({fOffset, fOffset});
}

void QMScene::Unomit() const {
    QMTxText* tx = fText ? TxTextOf(*fText) : nullptr;
    if (tx == nullptr || IsBeyondText()) return;
    const QMGenericRange<int> heading = fText->GetParagraphRange(fOffset);
    QMEmbeddedOmittedScene omitted;
    const int32_t marker = tx->FindEmbeddedRef(omitted, heading.GetStart(), QMEmbeddedRefKind::kOmittedScene);
    if (marker < 0 || marker >= heading.GetEnd()) return;
    std::optional<QMSPParagraphRun> kept;
    if (const QMSPParagraphRun* run = FindHeadingRun()) kept.emplace(*run);
    const QMTextUpdateHold hold(*tx, QMRedraw::kYes);
    const QMGenericRange<int> pasted = tx->PasteText(omitted.GetText(), QMRangeSpec(heading));
    RestoreElementStyles(*fText, pasted);
    fText->GetScript().GetDeletionMgr().RemoveDeletionsInRange(-1, heading);
    if (kept && !kept->IsUnbound()) SetHeadingRun(*kept);
    fText->SetSelection({fOffset, fOffset});
}
