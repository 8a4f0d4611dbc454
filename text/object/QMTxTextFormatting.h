#pragma once

// The text object's formats (QMTxText's fifth layer): character and
// paragraph formats and style sheets (QMTxTextFormats.cpp), defined styles,
// tabs and measuring (QMTxTextStyles.cpp), and the searches by paragraph
// style with the space before paragraphs (QMTxTextStyleSearch.cpp).

#include <cstdint>

#include <string>
#include <vector>

#include "QMTabStop.h"
#include "QMTxTextSelection.h"

struct TxStyleInfo;

class QMTxTextFormatting : public QMTxTextSelection {
public:
    // Formats (QMTxTextFormats.cpp).
    QMFontDesc GetCharFormat(const QMRangeSpec& range) override;
    bool SetCharFormat(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) override;
    // SetCharFormat with the change flags of a format change.
    virtual void SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo);
    QMParagraphDesc GetParagraphFormat(const QMRangeSpec& range) override;
    void SetParagraphFormat(const QMParagraphDesc& desc, const QMRangeSpec& range) override;
    QMStyleSheetID GetStyleSheetID(const QMRangeSpec& range) override;
    virtual void SetStyleSheetID(const QMStyleSheetID& id, const QMRangeSpec& range);
    // The paragraphs that hold the offsets go to the page of the paragraph
    // after them rather than end a page (a heading with what it heads);
    // the text is laid out again once for all of them.
    void KeepWithNext(const std::vector<int32_t>& paragraphOffsets);
    // SetParagraphFormat and SetTab of each tab over the range, in one
    // change of its paragraphs' records (a report's stretches).
    void FormatParagraphs(const QMParagraphDesc& desc, const std::vector<QMTabStop>& tabs, const QMRangeSpec& range);
    void ClearStyleOverrides(const QMRangeSpec& range);
    void DefineStyle(const QMFontSpec& font, QMParagraphDesc& paragraph, QMChangeExisting change) override;
    // The width of the text in the font as the layout measures it, in the
    // units text is laid out in: set in a style defined from the font
    // (DefineStyle, whose bold is drawn a unit a letter tighter), or with
    // kFormatted as text given the font with SetFontDesc.
    enum class QMMeasureAs { kDefinedStyle, kFormatted };
    int32_t MeasureTextWidth(const QMFontSpec& font, const std::string& text,
                             QMMeasureAs as = QMMeasureAs::kDefinedStyle);
    void SetParagraphStyle(const QMStyleSheetID& id, const QMTextPosition& position,
                           QMKeepBreaks keepBreaks) override;

    // Soft line ends just before and after the position become returns.
    void SplitAtSoftLineEnds(int32_t position);
    // Paragraph-style searches (by the paragraph style's magnitude). The
    // next paragraph of the style starting at or after the position (after
    // its paragraph with kSkip); `passedSecond` tells whether one of the
    // second style came first. -1 when there is none.
    enum class QMCurrentParagraph { kInclude, kSkip };
    int32_t FindNextParagraphOfStyle(int32_t paragraphStyleID, QMCurrentParagraph current, int32_t secondStyleID,
                                     bool* passedSecond, const QMTextPosition& position);
    // The last offset of the nearest paragraph of the style before the
    // position's paragraph; -1 when there is none.
    int32_t FindPreviousParagraphOfStyle(int32_t paragraphStyleID, const QMTextPosition& position);
    // The text (without its return) of the first paragraph of the style at
    // or after the position; answers that paragraph's end, -1 when none.
    int32_t FindNextParagraphTextOfStyle(const QMStyleSheetID& id, std::string& text, const QMTextPosition& position);
    // Space before in lines of the paragraph's style.
    int32_t GetLinesOfSpaceBefore(const QMRangeSpec& range);
    // Applied to the selection, with the line height at the position.
    void SetLinesOfSpaceBefore(int32_t lines, const QMTextPosition& position);
    // One line of space before in a style: a line of its face as this text
    // lays lines out (its ascent and descent here; a script text's lines
    // stand on the screenplay grid).
    virtual int32_t GetSpaceBeforeLineHeight(const TxStyleInfo& style) const;
    // The same for a named style; 0 when the text has no such style.
    int32_t GetSpaceBeforeLineHeightOfStyle(int32_t styleID) const;
    double GetDefaultTabInches(const QMRangeSpec& range);
    void SetTab(const QMTabStop& tab, const QMRangeSpec& range);
    std::vector<QMTabStop> GetTabStops(const QMRangeSpec& range);

protected:
    using QMTxTextSelection::QMTxTextSelection;

    int32_t LineHeightAt(const QMParagraphDesc& format, int32_t offset);
};
