/*
 * Steps through a scene one handle at a time, each plain step starting the next handle at the end
 * offset of the current paragraph. Where that offset holds a dual-dialogue block, the step yields
 * a block handle, which walks the left column and then the right before it rejoins the plain path.
 * Both kinds keep one offset as their place in the script, and the scene end travels with them.
 */
#include "QMSPParagraph.h"

#include "QMDualDialogueBlock.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSceneRangeSpec.h"
#include "QMScript.h"

QMElement QMSPParagraph::GetElement() const {
    const QMElement* element = fText ? fText->GetElementAt(fOffset) : nullptr;
    return element ? *element : QMDefaultElement();
}

QMGenericRange<int> QMSPParagraph::GetScriptRange() const {
    if (fText == nullptr) return {0, 0};
    return fText->GetParagraphRange(fText->Resolve(QMRangeSpec(fOffset, fOffset)).GetStart());
}

QMGenericRange<int> QMSPParagraph::GetRange() const { return GetScriptRange(); }

std::string QMSPParagraph::GetText() const { return fText ? fText->GetText(GetRange()) : std::string(); }

bool QMSPParagraph::ContainsInsertionPoint() const {
    if (fText == nullptr) return false;
    // With both ends included, a caret at 10 lies in the paragraph 0–10 and also in its neighbour
    // 10–20.
    const int32_t caret = fText->Resolve(QMRangeSpec(fText->GetSelectionRange())).GetStart();
    const QMGenericRange<int> range = GetRange();
    return caret >= range.GetStart() && caret <= range.GetEnd();
}

int32_t QMSPParagraph::SceneEnd(QMGenericRange<int> paragraph) {
    if (fSceneEnd < 0) {
        const QMSceneRangeSpec scene(QMRangeSpec::QMRangeSpecAtOffset(paragraph.GetStart()));
        fSceneEnd = fText->ResolveRange(scene).GetEnd();
    }
    return fSceneEnd;
}

std::unique_ptr<QMSPParagraph> QMSPParagraph::Next() {
    if (fText == nullptr || fEnd) return std::make_unique<QMSPParagraph>();
    const QMGenericRange<int> range = GetScriptRange();
    // The walk never leaves the scene it started in; an empty last
    // paragraph (no progress) ends it too.
    const int32_t sceneEnd = SceneEnd(range);
    if (range.GetEnd() == sceneEnd || range.GetEnd() <= range.GetStart()) {
        // This marker keeps its offset and text, so test IsEnd to find the end of a walk; a
        // further Next gives a bare end marker.
        auto end = std::make_unique<QMSPParagraph>(fOffset, *fText);
        end->fEnd = true;
        return end;
    }
    std::unique_ptr<QMSPParagraph> next;
    if (std::shared_ptr<QMDualDialogueBlock> block = fText->GetBase().GetDualDialogueAt(range.GetEnd()))
        next = std::make_unique<QMSPDualDialogueParagraph>(range.GetEnd(), *fText, std::move(block));
    else
        next = std::make_unique<QMSPParagraph>(range.GetEnd(), *fText);
    next->fSceneEnd = sceneEnd;
    return next;
}

// The column is read from fBlock, since the parameter has been moved from by then. This relies on
// fBlock being declared before fColumn, and on a block that is not null.
QMSPDualDialogueParagraph::QMSPDualDialogueParagraph(int32_t offset, QMSPText& text,
                                                     std::shared_ptr<QMDualDialogueBlock> block)
    : QMSPParagraph(offset, text), fBlock(std::move(block)), fColumn(&fBlock->GetLeftText()) {}

QMSPDualDialogueParagraph::~QMSPDualDialogueParagraph() {
    // Next hands out copies that share the block, so each handle of a walk stores it when
    // destroyed, not just the last one.
    if (fBlock) fBlock->Store();
}

// A column is a text of its own: its paragraphs carry the script's
// paragraph styles, but their character styles are the column's.
QMElement QMSPDualDialogueParagraph::GetElement() const {
    if (fColumn == nullptr || GetScriptText() == nullptr) return QMDefaultElement();
    const QMStyleSheetID id = fColumn->GetStyleSheetID(fColumnOffset);
    const QMElement* element = GetScriptText()->GetElementList().FindByParagraphStyle(id);
    return element ? *element : QMDefaultElement();
}

// Inside a column the offsets count from the start of that column's text, so they must not be used
// in the script text.
QMGenericRange<int> QMSPDualDialogueParagraph::GetRange() const {
    return fColumn ? fColumn->GetParagraphRange(fColumnOffset) : GetScriptRange();
}

std::string QMSPDualDialogueParagraph::GetText() const {
    return fColumn ? fColumn->GetText(GetRange()) : QMSPParagraph::GetText();
}

std::unique_ptr<QMSPParagraph> QMSPDualDialogueParagraph::Next() {
    if (fColumn == nullptr) return QMSPParagraph::Next();
    const int32_t end = fColumn->GetParagraphRange(fColumnOffset).GetEnd();
    // With a left column split into 0–12 and 12–30, offset 0 moves to 12, and then the end at 30
    // switches to the right column at 0. An empty column still gets one visit, as its length is
    // tested only on leaving it.
    if (end >= fColumn->GetTextLength() || end <= fColumnOffset) {
        if (fColumn == &fBlock->GetRightText()) {
            // With the column cleared, the base step goes on from the script paragraph that holds
            // the block.
            fColumn = nullptr;
            return QMSPParagraph::Next();
        }
        fColumn = &fBlock->GetRightText();
        fColumnOffset = 0;
    } else {
        fColumnOffset = end;
    }
    return std::make_unique<QMSPDualDialogueParagraph>(*this);
}

void QMForEachBlockParagraph(QMSPText& text, int32_t offset, const std::function<void(const QMSPParagraph&)>& visit) {
    std::shared_ptr<QMDualDialogueBlock> block = text.GetBase().GetDualDialogueAt(offset);
    if (!block) return;
    QMSPDualDialogueParagraph at(offset, text, std::move(block));
    // Each step moves the handle on; it leaves the block after the right
    // column's last paragraph.
    while (at.GetColumnText() != nullptr) {
        visit(at);
        at.Next();
    }
}

QMSPParagraphIterator::QMSPParagraphIterator(QMScript& script, int32_t offset)
    : fCurrent(std::make_shared<QMSPParagraph>(offset, script.GetText())), fScript(&script) {}

QMSPParagraphIterator::QMSPParagraphIterator(QMScript& script, int32_t offset, int32_t sceneEnd)
    : QMSPParagraphIterator(script, offset) {
    fCurrent->fSceneEnd = sceneEnd;
}

bool QMSPParagraphIterator::operator==(const QMSPParagraphIterator& other) const {
    const QMSPParagraph& a = *fCurrent;
    const QMSPParagraph& b = *other.fCurrent;
    // Ends are settled first, because the marker that closes a walk carries a text and an offset,
    // while a default iterator has a null text.
    if (a.IsEnd() || b.IsEnd()) return a.IsEnd() == b.IsEnd();
    return a.GetScriptText() == b.GetScriptText() && a.GetOffset() == b.GetOffset();
}
