/*
 * Builds report elements and changes their font and paragraph format. Paragraph changes go through
 * MergeParagraph, which the indent helpers feed with a descriptor for one attribute. Font changes
 * take a copy, alter it and hand it back to SetFont.
 */
#include "QMReportElement.h"

#include "QMFontDesc.h"

namespace {
constexpr QMColor kWhite(65535, 65535, 65535);
}  // namespace

QMFontSpec QMReportElement::DefaultFont() {
    return QMFontSpec(GetDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
}

QMReportElement::QMReportElement() : fFont(DefaultFont()) {}

// Kind 0 ignores both arguments and keeps the default paragraph and font. Other kinds take them as
// given, except that a background other than white is replaced.
QMReportElement::QMReportElement(int32_t kind, const QMParagraphDesc& paragraph, const QMFontSpec& font)
    : fKind(kind), fFont(DefaultFont()) {
    if (kind == 0) return;
    fParagraph = paragraph;
    fFont = font;
    if (!(fFont.GetBackgroundColor() == kWhite)) fFont.SetBackgroundColor(kWhite);
}

void QMReportElement::SetFont(const QMFontSpec& font) {
    if (!(font == fFont)) fFont = font;
}

void QMReportElement::MergeParagraph(const QMParagraphDesc& d) {
    if (d.IsAlignmentValid()) fParagraph.SetAlignment(d.GetAlignment());
    if (d.IsFirstIndentValid()) fParagraph.SetFirstIndent(d.GetFirstIndent());
    if (d.IsLeftIndentValid()) fParagraph.SetLeftIndent(d.GetLeftIndent());
    if (d.IsPageBreakValid()) fParagraph.SetNewPage(d.GetNewPage());
    if (d.IsRightIndentValid()) fParagraph.SetRightIndent(d.GetRightIndent());
    if (d.IsSpaceBeforeValid()) fParagraph.SetSpaceBefore(d.GetSpaceBefore());
    if (d.IsLeadingValid()) fParagraph.SetLeading(d.GetLeading());
    if (d.IsSpacingValid()) fParagraph.SetSpacing(d.GetSpacing());
    if (d.IsStyleSheetIDValid()) fParagraph.SetStyleSheetID(d.GetStyleSheetID());
}

bool QMReportElement::Equals(const QMReportElement& other) const {
    return fKind == other.fKind && fParagraph.Equals(other.fParagraph) && fFont == other.fFont;
}

// MergeParagraph replaces a value rather than adding to it, so the sum goes in: an indent of 72
// and a delta of 18 give 90.
void QMReportElementWithIndent::AddLeftIndent(int32_t delta) {
    element.MergeParagraph(QMParagraphDesc::QMParagraphDescWithLeftIndent(LeftIndent() + delta));
}

void QMReportElementWithIndent::AddRightIndent(int32_t delta) {
    element.MergeParagraph(QMParagraphDesc::QMParagraphDescWithRightIndent(RightIndent() + delta));
}

void QMReportElementWithIndent::AddStyles(int32_t bits) {
    QMFontSpec font = element.GetFont();
    // OR keeps the bits already set: style 1 with bits 4 gives 5, and adding 4 again changes
    // nothing.
    font.SetStyle(font.GetStyle() | bits);
    element.SetFont(font);
}
