/*
 * Answers page questions about a script text from the engine layout of the text object beneath it,
 * and questions about elements, scenes and characters from the script text itself. Nothing is
 * cached: the text object is looked up again on each call, so answers follow the layout as it
 * stands. Where that lookup gives null, page questions fall back to a single page and drawing to
 * the plain window colour.
 */
#include "QMSPTextPages.h"

#include <algorithm>

#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMGraphics.h"
#include "QMMoreContinued.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMSceneNumberMgr.h"
#include "QMTextPosition.h"

// Null when the base is not a QMSPTxTextBase, so a caller has to test the result before using it.
QMSPTxText* QMSPTextPages::ScriptTx() const {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&fText.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

QMTxText* QMSPTextPages::Tx() const { return ScriptTx(); }

int32_t QMSPTextPages::GetPageCount() const {
    QMTxText* tx = Tx();
    // At least 1, so page 0 exists even when the layout reports no pages yet.
    return tx ? std::max(1, tx->GetPageCount(QMLayout::kAsIs)) : 1;
}

int32_t QMSPTextPages::GetPageStart(int32_t pageIndex) const {
    if (pageIndex <= 0) return 0;
    QMTxText* tx = Tx();
    // With 3 pages, index 3 answers the text length, so the start of page i + 1 can serve as the
    // end of page i, the last page included.
    if (!tx || pageIndex >= GetPageCount()) return GetTextLength();
    return tx->GetPageRange(pageIndex).GetStart();
}

int32_t QMSPTextPages::GetPageIndexAt(int32_t offset) const {
    QMTxText* tx = Tx();
    if (!tx) return 0;
    // An offset outside the text is pulled to its nearest end before the engine sees it; a
    // negative answer from the engine becomes page 0.
    const int32_t clamped = std::clamp(offset, 0, GetTextLength());
    return std::max(0, tx->GetPageIndexAt(QMTextPosition(clamped), QMLayout::kAsIs));
}

int32_t QMSPTextPages::GetFirstPageNumber() const {
    auto* pages = dynamic_cast<QMMultiPageText*>(Tx());
    // A page number offset of 0 makes the first page 1; the cast also gives null for a null text,
    // which answers 1 too.
    return pages ? pages->GetPageData().headerMgr.GetPageNumberOffset() + 1 : 1;
}

int32_t QMSPTextPages::GetTextLength() const { return fText.GetTextLength(); }

void QMSPTextPages::InvalidateAll() { fText.InvalidateAll(); }

int32_t QMSPTextPages::GetTypeCodeAt(int32_t offset) const { return fText.GetTypeCodeAt(offset); }

bool QMSPTextPages::StartsNewPage(int32_t offset) const {
    const QMElement* element = fText.GetElementAt(offset);
    return element && element->GetParagraphSpec().GetNewPage();
}

int32_t QMSPTextPages::FindSceneHeadingAt(int32_t offset) const {
    return fText.GetSceneNumberMgr()->FindSceneHeadingAt(offset);
}

std::string QMSPTextPages::GetSceneNumberText(int32_t heading) const {
    return fText.GetSceneNumberMgr()->GetParDataText(0, heading);
}

std::string QMSPTextPages::FindPreviousCharacter(int32_t offset) const {
    if (offset < 0) return "";
    return fText.GetScript().FindPreviousCharacter(offset, QMScript::QMBareName::kNo).name;
}

const QMParagraphSpec& QMSPTextPages::GetElementParagraph(int32_t typeCode) const {
    const QMElement* element = fText.GetElementList().FindByTypeCode(typeCode);
    // A type code that no element in the list has takes the default element's paragraph.
    return element ? element->GetParagraphSpec() : QMDefaultElement().GetParagraphSpec();
}

int32_t QMSPTextPages::GetLineSpacingAt(int32_t offset) const {
    const QMElement* element = fText.GetElementAt(offset);
    return element ? element->GetParagraphSpec().GetSpacing() : 0;
}

QMFontSpec QMSPTextPages::GetElementFont(int32_t typeCode) const {
    const QMElement* element = fText.GetElementList().FindByTypeCode(typeCode);
    return element ? element->GetFontSpec() : QMDefaultElement().GetFontSpec();
}

QMFontSpec QMSPTextPages::GetMarkFontSpec(const std::string& name, QMFollowTextColor follow) const {
    if (QMSPTxText* tx = ScriptTx()) return tx->GetMarkFontSpec(name, follow);
    // Without a text object the font comes straight from the MORE and CONTINUED settings: the
    // name's highlight and the follow choice have no effect.
    return fText.GetScript().GetMoreContinued().GetFontSpec();
}

void QMSPTextPages::FillBackground(QMGraphics& graphics, const QMRect& rect) const {
    if (QMSPTxText* tx = ScriptTx()) tx->FillBackground(rect, graphics);
    else graphics.FillRect(rect, QMColor::WindowColor());
}

bool QMSPTextPages::IsActive() const { return fText.GetBase().IsActive(); }

void QMSPTextPages::InvalidatePageMarginAreas(QMMarginRedraw kind, int32_t position) {
    if (QMSPTxText* tx = ScriptTx()) tx->InvalidatePageMarginAreas(kind, position);
}
