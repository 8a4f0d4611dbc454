#pragma once

// One kind of report paragraph: its character format and its paragraph
// format. Kind 0 stands for no element: default formatting. An element of
// any other kind always has a white background.
//
// QMReportElementWithIndent is the form a report applies: the element and
// a hanging indent that indents every line but the first of a paragraph.

#include <cstdint>

#include "QMFontSpec.h"
#include "QMParagraphDesc.h"

class QMReportElement {
public:
    // Kind 0 with default formatting.
    QMReportElement();
    QMReportElement(int32_t kind, const QMParagraphDesc& paragraph, const QMFontSpec& font);
    virtual ~QMReportElement() = default;
    QMReportElement(const QMReportElement&) = default;
    QMReportElement& operator=(const QMReportElement&) = default;

    int32_t GetKind() const { return fKind; }
    QMFontSpec GetFont() const { return fFont; }
    void SetFont(const QMFontSpec& font);
    QMParagraphDesc GetParagraph() const { return fParagraph; }
    // Every attribute the descriptor marks valid is copied (and becomes
    // valid here); the others stay.
    void MergeParagraph(const QMParagraphDesc& desc);
    bool Equals(const QMReportElement& other) const;

    // The default font: the provider's default face, 12 points, plain, in
    // the window's colours.
    static QMFontSpec DefaultFont();

private:
    int32_t fKind = 0;
    QMParagraphDesc fParagraph;
    QMFontSpec fFont;
};

struct QMReportElementWithIndent {
    QMReportElement element;
    int32_t hangingIndent = 0;  // points
    // The paragraphs written in it stay on the page of the paragraph after
    // them: a caption or heading is never left at the foot of a page with
    // what it heads on the next.
    bool keepWithNext = false;

    // The paragraph's left indent, adjusted by `delta`.
    void AddLeftIndent(int32_t delta);
    void AddRightIndent(int32_t delta);
    int32_t LeftIndent() const { return element.GetParagraph().GetLeftIndent(); }
    int32_t RightIndent() const { return element.GetParagraph().GetRightIndent(); }
    // Style bits added to the font.
    void AddStyles(int32_t bits);
    // A copy that keeps its paragraphs with the next one.
    QMReportElementWithIndent KeptWithNext() const {
        QMReportElementWithIndent kept = *this;
        kept.keepWithNext = true;
        return kept;
    }
};

// The font style bits the reports set.
namespace QMReportStyle {
inline constexpr int32_t kBold = 1;
inline constexpr int32_t kItalic = 2;
inline constexpr int32_t kUnderline = 4;
inline constexpr int32_t kAllCaps = 0x8000;
}  // namespace QMReportStyle
