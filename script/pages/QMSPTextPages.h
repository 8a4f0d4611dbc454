#pragma once

// The pages of a script text as the locked pages, the page marks and the
// page-margin refresh read them: page starts and indexes of the laid-out
// text, the element and scene facts around a position, and the redraw of
// the page margins. A script text over the program's text object answers
// from its engine layout; one over any other text is a single page.

#include <cstdint>
#include <string>

#include "QMHeaderFooterTimeHandler.h"
#include "QMLockedPageMgr.h"
#include "QMSPPageMarks.h"

class QMGraphics;
class QMSPText;
class QMSPTxText;
class QMTxText;

class QMSPTextPages : public QMLockedPageText, public QMPageMarkSource, public QMMarginRedrawTarget {
public:
    explicit QMSPTextPages(QMSPText& text) : fText(text) {}

    // Pages as far as the layout has reached; past the last page a page
    // starts at the text's end.
    int32_t GetPageCount() const override;
    int32_t GetPageStart(int32_t pageIndex) const override;
    int32_t GetPageIndexAt(int32_t offset) const override;
    int32_t GetTextLength() const override;
    // The header's starting page plus 1.
    int32_t GetFirstPageNumber() const override;
    void InvalidateAll() override;

    bool IsPagePresent(int32_t page) const override { return page >= 0 && page < GetPageCount(); }
    int32_t GetTypeCodeAt(int32_t offset) const override;
    bool StartsNewPage(int32_t offset) const override;
    int32_t FindSceneHeadingAt(int32_t offset) const override;
    std::string GetSceneNumberText(int32_t heading) const override;
    std::string FindPreviousCharacter(int32_t offset) const override;
    const QMParagraphSpec& GetElementParagraph(int32_t typeCode) const override;
    int32_t GetLineSpacingAt(int32_t offset) const override;
    QMFontSpec GetElementFont(int32_t typeCode) const override;
    QMFontSpec GetMarkFontSpec(const std::string& name, QMFollowTextColor follow) const override;
    void FillBackground(QMGraphics& graphics, const QMRect& rect) const override;

    bool IsActive() const override;
    // Redraws the margin areas on view (QMSPTxText).
    void InvalidatePageMarginAreas(QMMarginRedraw kind, int32_t position) override;

private:
    QMSPTxText* ScriptTx() const;
    QMTxText* Tx() const;

    QMSPText& fText;
};
