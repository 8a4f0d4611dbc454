#include "QMSPXMLText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementType.h"
#include "QMFontStyle.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneSummaries.h"
#include "QMStyleSheetRanges.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLLineHeight.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLParagraphNodeReader.h"
#include "QMXMLParagraphNodeWriter.h"
#include "QMXMLUserDataNode.h"
#include "QMXMLSPEmbeddedRef.h"
#include "QMXMLSceneProperties.h"
#include "QMXMLScriptNote.h"
#include "QMScriptNote.h"

namespace {

// The attributes of `wanted` that `current` does not have throughout.
QMFontDesc FontDifference(const QMFontDesc& current, const QMFontSpec& wanted) {
    QMFontDesc change;
    if (!current.IsFontValid() || current.GetName() != wanted.GetName()) change.SetName(wanted.GetName());
    if (!current.IsSizeValid() || current.GetSize() != wanted.GetSize()) change.SetSize(wanted.GetSize());
    if (current.GetValidStyles() != QMFontStyle::kAllStyles || current.GetStyle() != wanted.GetStyle()) {
        change.SetStyle(wanted.GetStyle());
        change.SetValidStyles(QMFontStyle::kAllStyles);
    }
    if (!current.IsTextColorValid() || current.GetTextColor() != wanted.GetTextColor())
        change.SetTextColor(wanted.GetTextColor());
    if (!current.IsBackgroundColorValid() || current.GetBackgroundColor() != wanted.GetBackgroundColor())
        change.SetBackgroundColor(wanted.GetBackgroundColor());
    if (!current.IsCustomStyleValid() || current.GetCustomStyle() != wanted.GetCustomStyle())
        change.SetCustomStyle(wanted.GetCustomStyle());
    if (!current.IsAdornmentStyleValid() || current.GetAdornmentStyle() != wanted.GetAdornmentStyle())
        change.SetAdornmentStyle(wanted.GetAdornmentStyle());
    return change;
}

}  // namespace

QMSPXMLText::QMSPXMLText(QMXMLCursor& cursor, QMSPText& text) : QMXMLText(cursor, QMTxTextOf(text)), fScript(text) {}

QMSPXMLText::~QMSPXMLText() = default;

QMXMLDualDialogueBatch& QMSPXMLText::GetDualDialogueBatch() {
    if (!fDualDialogue) fDualDialogue = std::make_unique<QMXMLDualDialogueBatch>(fScript, GetCursor());
    return *fDualDialogue;
}

void QMSPXMLText::AppendDualDialogue(EmbeddedRefMaker make) {
    fDualDialogueStarts.push_back(GetReadLength());
    AppendEmbeddedRef(std::move(make));
}

std::unique_ptr<QMXMLNodeReader> QMSPXMLText::CreateReader() {
    const std::string name = GetCursor().GetNodeName();
    if (name == "Paragraph") return std::make_unique<QMXMLSPParagraphNodeReader>(fScript, *this, GetCursor());
    if (name == "DualDialogue") return std::make_unique<QMXMLDualDialogueReader>(fScript, *this, GetCursor());
    if (name == "UserParagraphData") return std::make_unique<QMXMLUserDataNodeReader>(*this, GetCursor());
    if (name == "OmittedScene") return std::make_unique<QMXMLOmittedSceneReader>(fScript, *this, GetCursor());
    if (name == "SceneProperties") return std::make_unique<QMXMLScenePropertiesNodeReader>(*this, GetCursor());
    if (name == "ScriptNote") return std::make_unique<QMXMLScriptNoteReader>(*this, GetCursor(), fScript, true);
    if (name == "Tabstops") return std::make_unique<QMNullXMLNodeReader>(*this, GetCursor());
    return CreateReaderNamed(name);
}

std::unique_ptr<QMXMLNodeWriter> QMSPXMLText::CreateWriter(QMGenericRange<int> paragraph) {
    return std::make_unique<QMXMLSPParagraphNodeWriter>(fScript, GetCursor(), paragraph, GetStyleRuns());
}

void QMSPXMLText::ApplyParagraph(const QMXMLParagraphFormat& format, QMGenericRange<int> text,
                                 QMGenericRange<int> whole) {
    if (format.element) ApplyElement(*format.element, whole);
    ApplyRecord(format, whole.GetStart());
    AttachParagraphUserData(fScript, format.userData, text);
    ApplyDesc(format, whole);
}

// The element's styles name the paragraph's element. The characters went
// in with the format at the text's end, which the element's character
// style may leave in places (the engine keeps what differs from the style
// that format came from): what still differs from the element's font is
// set. All the content went in with that one format, so what differs is
// the same for every paragraph of an element, and asked once.
void QMSPXMLText::ApplyElement(const QMElement& element, QMGenericRange<int> whole) {
    QMTxText& text = GetText();
    const QMRangeSpec range(whole);
    if (!fElementsApplied && &element != fCommonElement)
        text.SetStyleSheetID(element.GetParagraphSpec().GetStyleSheetID(), range);
    if (whole.GetStart() == whole.GetEnd()) return;
    auto known = fFontChanges.find(&element);
    if (known == fFontChanges.end())
        known = fFontChanges.emplace(&element, FontDifference(text.GetCharFormat(range), element.GetFontSpec())).first;
    if (known->second.IsAnyValid()) text.SetCharFormat(known->second, range, QMPrepareUndo::kNo);
}

void QMSPXMLText::Flush() {
    QMXMLText::Flush();
    // Its blocks went in: the next ones are read into a new scratch script.
    fDualDialogue.reset();
    fDualDialogueStarts.clear();
    fFontChanges.clear();
    fCommonElement = nullptr;
    fElementsApplied = false;
}

void QMSPXMLText::PrepareParagraphs(const std::vector<const QMElement*>& elements,
                                    const std::vector<QMGenericRange<int>>& wholes, QMGenericRange<int> all) {
    std::map<const QMElement*, int32_t> counts;
    for (const QMElement* element : elements)
        if (element) ++counts[element];
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (common == counts.end() || all.GetStart() >= all.GetEnd()) return;
    const QMElement* commonElement = fCommonElement = common->first;
    QMTxText& text = GetText();
    text.SetStyleSheetID(commonElement->GetParagraphSpec().GetStyleSheetID(), QMRangeSpec(all));
    // Paragraphs that overlap (one nested in another, in an odd file) take
    // their styles one by one, in text order, so that the later one wins
    // where they meet.
    for (size_t i = 0; i + 1 < wholes.size(); ++i)
        if (wholes[i].GetEnd() > wholes[i + 1].GetStart()) return;
    // The paragraphs of each other element, in text order; the elements in
    // the order their first paragraphs come.
    std::vector<std::pair<const QMElement*, std::vector<QMGenericRange<int>>>> others;
    std::map<const QMElement*, size_t> indexOf;
    for (size_t i = 0; i < elements.size() && i < wholes.size(); ++i) {
        const QMElement* element = elements[i];
        if (!element || element == commonElement) continue;
        auto [at, added] = indexOf.emplace(element, others.size());
        if (added) others.emplace_back(element, std::vector<QMGenericRange<int>>{});
        others[at->second].second.push_back(wholes[i]);
    }
    for (const auto& [element, ranges] : others)
        QMSetStyleSheetIDOnRanges(text, element->GetParagraphSpec().GetStyleSheetID(), ranges);
    fElementsApplied = true;
}

void QMSPXMLText::ApplyRecord(const QMXMLParagraphFormat& format, int32_t start) {
    // The paragraph is in the text now: its scene can take its properties.
    if (format.scene) ApplySceneProperties(*format.scene, QMScene(&fScript, start));
    AnchorNotes(format, start);
    if (format.number.empty() && format.bookmark.empty() && format.label.empty()) return;
    QMSPParagraphDataMgr& records = fScript.GetParagraphDataMgr();
    QMSPParagraphRun* run = records.FindRun(start);
    if (!run) {
        records.SetRunData(QMSPParagraphRun(), start);
        run = records.FindRun(start);
    }
    if (!run) return;
    if (!format.number.empty()) run->SetNumber(format.number);
    if (!format.bookmark.empty()) run->SetBookmark(format.bookmark);
    if (!format.label.empty()) run->SetLabel(format.label);
}

void QMSPXMLText::ApplyDesc(const QMXMLParagraphFormat& format, QMGenericRange<int> range) {
    QMParagraphDesc desc = format.desc;
    // A dual-dialogue block stands where its first cue would: without a
    // space of its own in the file it takes the Character element's, as a
    // block made in the window does (its paragraph's element, General,
    // has none of its own).
    if (!desc.IsSpaceBeforeValid() &&
        std::binary_search(fDualDialogueStarts.begin(), fDualDialogueStarts.end(), range.GetStart()))
        if (const QMElement* cue = fScript.GetElementList().FindByTypeCode(QMElementTypeCode::kCharacter))
            desc.SetSpaceBefore(cue->GetParagraphSpec().GetSpaceBefore());
    if (desc.IsSpaceBeforeValid()) {
        const QMStyleSheetID id = format.element ? format.element->GetParagraphSpec().GetStyleSheetID()
                                                 : GetText().GetStyleSheetID(QMRangeSpec(range));
        desc.SetSpaceBefore(desc.GetSpaceBefore() * QMLineHeightOfStyle(GetText(), id));
    }
    if (IsAnyParagraphAttributeValid(desc)) GetText().SetParagraphFormat(desc, QMRangeSpec(range));
}

// Each note gets its ID from the manager; the paragraph's run lists them.
void QMSPXMLText::AnchorNotes(const QMXMLParagraphFormat& format, int32_t start) {
    if (format.notes.empty()) return;
    QMSPParagraphDataMgr& records = fScript.GetParagraphDataMgr();
    if (!records.FindRun(start)) records.SetRunData(QMSPParagraphRun(), start);
    QMSPParagraphRun* run = records.FindRun(start);
    if (!run) return;
    for (const auto& note : format.notes) {
        QMScriptNote anchored = *note;
        anchored.SetAnchor(start);
        run->AddNoteId(fScript.GetTextData().GetScriptNoteMgr().AddNote(anchored));
    }
}
