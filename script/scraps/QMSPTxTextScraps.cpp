// Copying from a script's text object makes a script scrap; pasting one
// into it uses what the scrap carries.

#include "QMPlainTextScriptShaper.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPScrapText.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"

namespace {

enum : int32_t { kCharacter = 5 };

// The cue of the dialogue before a position; either flag set means the
// search passed an action or a scene heading on its way.
class SpeakerSearch : public QMSPSpeakerSearch {
public:
    explicit SpeakerSearch(QMScript& script) : fScript(script) {}
    std::string FindSpeaker(int32_t position, bool& passedAction, bool& passedHeading) override {
        const QMScript::PreviousCharacter found = fScript.FindPreviousCharacter(position, QMScript::QMBareName::kYes);
        passedAction = found.passedAction;
        passedHeading = found.passedSceneHeading;
        return found.name;
    }

private:
    QMScript& fScript;
};

// The script's element of the scrap element's name, compared ignoring
// case; one the script lacks joins its list over the paragraph style the
// pasted paragraph brought.
const QMElement* ScriptElementFor(QMElementList& elements, const QMElement& scrapElement,
                                  const QMStyleSheetID& pastedStyle) {
    for (const QMElement& element : elements.GetElements())
        if (element.HasSameNameIgnoringCase(scrapElement)) return &element;
    QMElement added = scrapElement;
    added.GetParagraphSpec().SetStyleSheetID(pastedStyle);
    elements.Append(added);
    return &elements.At(elements.GetCount() - 1);
}

}  // namespace

int32_t QMSPTxText::GetCopyScrapKind() const { return GetOwner() ? QMScrapKind::kScript : QMScrapKind::kPlain; }

void QMSPTxText::CopyToScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
    QMMultiPageText::CopyToScrap(scrap, range);
    auto* script = dynamic_cast<QMSPScrapText*>(&scrap);
    if (script == nullptr || GetOwner() == nullptr) return;
    SpeakerSearch speakers(GetOwner()->GetScript());
    script->FillFromScript(range, *GetOwner(), speakers);
}

// Text of more than one line is screenplay text: it goes in as the
// paragraphs the shaper makes of it. A word or a line without a return
// joins the paragraph it is put into.
QMGenericRange<int> QMSPTxText::PasteForeignText(const std::string& text, const QMRangeSpec& range) {
    QMPlainTextScriptShaper* shaper = QMPlainTextScriptShaper::Instance();
    if (GetOwner() != nullptr && shaper != nullptr && text.find('\r') != std::string::npos) {
        if (const std::unique_ptr<QMTxScrapText> scrap = shaper->Shape(text, *GetOwner()))
            return PasteScrap(*scrap, range);
    }
    return QMMultiPageText::PasteForeignText(text, range);
}

int32_t QMSPTxText::AdjustPasteSpacing(QMTxScrapText& scrap, int32_t offset) {
    if (QMSPText* owner = GetOwner()) {
        if (auto* script = dynamic_cast<QMSPScrapText*>(&scrap)) script->DecodeNotes();
        QMRevisionMgr& revisions = owner->GetTextData().GetRevisionMgr();
        if (revisions.GetRevisionMode())
            scrap.GetText().SetFontDesc(QMFontDesc::QMFontDescWithCustomStyle(revisions.GetActiveRevision().GetID()),
                                        QMProgramRangeSpecs::Document(), QMPrepareUndo::kNo);
        if (auto* script = dynamic_cast<QMSPScrapText*>(&scrap)) {
            offset = script->PrepareParagraphPaste(*this, offset);
            script->TakeNotesAt(offset, *owner);
        }
    }
    return QMMultiPageText::AdjustPasteSpacing(scrap, offset);
}

void QMSPTxText::AfterPasteScrap(QMTxScrapText& scrap, int32_t offset) {
    auto* script = dynamic_cast<QMSPScrapText*>(&scrap);
    if (script == nullptr || GetOwner() == nullptr) return;
    ApplyPastedElements(*script, offset);
    script->ApplyParagraphRuns(offset, GetOwner()->GetParagraphDataMgr());
    script->AnchorPastedNotes(offset, *GetOwner());
}

// Each pasted paragraph takes the script's element of the name its element
// had in the scrap, so that paragraphs keep their elements between scripts
// whose styles differ.
void QMSPTxText::ApplyPastedElements(QMSPScrapText& scrap, int32_t offset) {
    QMTxText& pasted = scrap.GetText();
    QMScript& script = GetOwner()->GetScript();
    const int32_t length = pasted.GetTextLength();
    for (int32_t q = 0; q < length;) {
        const QMGenericRange<int> paragraph = pasted.GetParagraphRange(q);
        const QMStyleSheetID style = pasted.GetStyleSheetID(QMRangeSpec::QMRangeSpecAtOffset(paragraph.GetStart()));
        const QMElement* source = nullptr;
        for (const QMElement& element : scrap.GetElements().GetElements())
            if (element.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(style)) source = &element;
        const int32_t at = offset + paragraph.GetStart();
        if (source != nullptr && at <= GetTextLength()) {
            const QMStyleSheetID here = GetStyleSheetID(QMRangeSpec::QMRangeSpecAtOffset(at));
            const QMElement* element = ScriptElementFor(script.GetElementList(), *source, here);
            script.SetElementOnRange(*element, QMRangeSpec(at, at), QMKeepParentheses::kYes);
        }
        if (paragraph.GetEnd() <= q) break;
        q = paragraph.GetEnd();
    }
}

int32_t QMSPTxText::GetTypeCodeAt(int32_t position) {
    if (GetOwner() == nullptr || position < 0 || position > GetTextLength()) return 0;
    return GetOwner()->GetTypeCodeAt(position);
}

// The dialogue that continues at the position gets the cue of the speech it
// continues as a Character paragraph of its own in front of it, with the
// continued mark when the script adds it to a speaker who goes on.
void QMSPTxText::ReCue(int32_t position) {
    QMSPText* owner = GetOwner();
    if (owner == nullptr || position <= 0 || position > GetTextLength()) return;
    const std::string name =
        owner->GetScript().FindPreviousCharacter(position - 1, QMScript::QMBareName::kYes).name;
    if (name.empty()) return;
    InsertText(name + "\r", QMRangeSpec::QMRangeSpecAtOffset(position), QMKeepFormat::kNo, QMRedraw::kNo);
    SetCharacterElement(position);
    owner->AppendCueContinued(position);
}

void QMSPTxText::SetCharacterElement(int32_t position) {
    if (QMSPText* owner = GetOwner())
        owner->GetScript().SetElementTypeOnRange(kCharacter, QMRangeSpec(position, position), QMKeepParentheses::kNo);
}
