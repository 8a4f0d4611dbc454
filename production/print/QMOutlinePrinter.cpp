/*
 * Prints scenes as rows of equal height and cuts each text to a single line. PreparePage measures
 * a sample row and stores its height, which GetItemsPerPage divides into the body and DrawItem
 * multiplies by the position, so measuring must come before both. A row stacks its parts as
 * heading, action, title and summary, and a part that is switched off takes no space.
 */
#include "QMOutlinePrinter.h"

#include <algorithm>

#include "QMColor.h"
#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMSceneDrawing.h"
#include "QMScript.h"

// The row keeps references to the scene and the graphics, so both must outlive it. The line height
// is measured once here, and all the row's geometry derives from it.
QMOutlineRow::QMOutlineRow(const QMScene& scene, QMGraphics& graphics, const QMFontSpec& font, int32_t left,
                           int32_t top, int32_t width, bool showTitle, bool showSummary, bool showAction)
    : fScene(scene),
      fGraphics(graphics),
      fFont(font),
      fLeft(left),
      fTop(top),
      fWidth(width),
      fShowTitle(showTitle),
      fShowSummary(showSummary),
      fShowAction(showAction),
      fLine(QMSceneLineHeight(graphics, font)) {}

int32_t QMOutlineRow::GetHeight() const {
    const int32_t lines = (fShowAction ? 1 : 0) + (fShowTitle ? 1 : 0) + (fShowSummary ? 1 : 0);
    // With a line of 14 points and all three parts shown, the height is 14 + 3 + 3 + 42 + 6 = 68.
    // The extra points fall below the last line and separate the rows.
    return GetBaseHeight() + kTopInset + kBottomInset + lines * fLine + kExtra;
}

// The line `lines` lines below the heading line.
QMRect QMOutlineRow::LineBelow(int32_t lines) const {
    return QMRect(fLeft, fTop + kTopInset + GetBaseHeight() + lines * fLine, fWidth, fLine);
}

QMRect QMOutlineRow::GetActionRect() const { return LineBelow(0); }

QMRect QMOutlineRow::GetTitleRect() const { return LineBelow(fShowAction ? 1 : 0); }

// The summary moves up for each hidden part: it is two lines below the heading line with both
// action and title shown, and directly below it with neither.
QMRect QMOutlineRow::GetSummaryRect() const { return LineBelow((fShowAction ? 1 : 0) + (fShowTitle ? 1 : 0)); }

void QMOutlineRow::Draw() {
    const QMFontSpec bold = QMBoldFont(fFont);
    const auto line = [&](const std::string& text, const QMRect& rect, const QMFontSpec& font) {
        // The text is measured in the same font it is drawn in, since bold text can be wider than
        // plain.
        fGraphics.DrawTextInRect(fGraphics.TruncateTextToWidth(text, rect.width, font, false), rect,
                                 kQMTextAlignLeft, font);
    };
    line(QMSceneHeadingLine(fScene), QMRect(fLeft, fTop + kTopInset, fWidth, GetBaseHeight()), bold);
    if (fShowTitle) line(fScene.GetTitle(), GetTitleRect(), bold);
    if (fShowSummary) {
        std::string summary = fScene.GetSummary();
        // Returns between the summary's paragraphs become spaces, so that the summary stays on its
        // one line.
        std::replace(summary.begin(), summary.end(), '\r', ' ');
        line(summary, GetSummaryRect(), fFont);
    }
    if (fShowAction) line(QMFirstActionLine(fScene), GetActionRect(), fFont);
}

// The given row height serves only until PreparePage measures a real one. It is kept at 1 or more
// because GetItemsPerPage divides by it.
QMOutlinePrinter::QMOutlinePrinter(QMPrintSpec spec, std::string jobName, QMSPDocument* script,
                                   const std::vector<int32_t>& selected, bool showTitle, bool showSummary,
                                   bool showAction, int32_t rowHeight)
    : QMScenePrinter(std::move(spec), std::move(jobName), script, selected),
      fRowHeight(std::max(1, rowHeight)),
      fShowTitle(showTitle),
      fShowSummary(showSummary),
      fShowAction(showAction) {}

QMFontSpec QMOutlinePrinter::Font() const {
    QMFontSpec font = GetScript().GetText().GetTextData().GetIndexCardPrefs().GetFont();
    // Black on the window colour replaces whatever colours the index-card font carries.
    font.SetTextColor(QMColor(0, 0, 0));
    font.SetBackgroundColor(QMColor::WindowColor());
    return font;
}

void QMOutlinePrinter::PreparePage(QMGraphics& graphics) {
    const QMScene sample = GetScript().GetScene(0);
    const QMRect page = GetPageRect();
    // A row's height depends on the font and the three switches, not on the scene's text or the
    // row's place, so one sample holds for every row.
    fRowHeight = std::max(1, QMOutlineRow(sample, graphics, Font(), page.x, page.y, page.width, fShowTitle,
                                          fShowSummary, fShowAction)
                                 .GetHeight());
}

// A row taller than the body still counts as one to a page. A body of 640 points with rows of 68
// holds 9.
int32_t QMOutlinePrinter::GetItemsPerPage() const { return std::max(1, GetBodyRect().height / fRowHeight); }

void QMOutlinePrinter::DrawItem(QMGraphics& graphics, int32_t item, int32_t position) {
    const QMScene scene = GetScript().GetScene(item);
    const QMRect page = GetPageRect();
    QMOutlineRow(scene, graphics, Font(), page.x, page.y + GetHeadingHeight() + fRowHeight * position, page.width,
                 fShowTitle, fShowSummary, fShowAction)
        .Draw();
}
