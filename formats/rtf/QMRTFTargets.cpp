/*
 * Four sinks take each run of text with its format. Three write it on at once, to a byte stream or
 * to the end of a text object, where the run is inserted first and then formatted over the range
 * it fills. The fourth splits runs into paragraphs, keeps one open between calls, and gives up its
 * list through TakeParagraphs after the last Write.
 */
#include "QMRTFTargets.h"

#include <algorithm>

#include "QMCodePage.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMOStream.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMTxText.h"

namespace {

QMFontDesc FontOf(const QMRTFFormat& format) {
    return QMFontDesc::QMFontDescFromSpec(QMFontSpec(format.fontName, format.size, format.style,
                                                     QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0));
}

constexpr int32_t kCapitals = 0x8000;

}  // namespace

void QMRTFPlainTarget::Write(const std::string& text, const QMRTFFormat& format) {
    std::string bytes = text;
    if (bytes != "\r" && (format.style & kCapitals) != 0) {
        for (char& c : bytes) c = QMCodePage::ToUpper(c);
    }
    fOut.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

int32_t QMRTFRichTextTarget::GetPageWidth() { return fText.GetViewRect().width; }

void QMRTFRichTextTarget::Write(const std::string& text, const QMRTFFormat& format) {
    const int32_t start = fText.GetTextLength();
    fText.InsertText(text, QMRangeSpec(start, start), QMKeepFormat::kYes, QMRedraw::kNo);
    if (text == "\r") return;
    // The end is read back from the text, so the range covers what the insertion really added.
    const QMRangeSpec inserted(start, fText.GetTextLength());
    fText.SetCharFormat(FontOf(format), inserted, QMPrepareUndo::kNo);
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(format.alignment), inserted);
    // -1 means no indent was given; 0 is a real value and is applied.
    if (format.leftIndent != -1)
        fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithLeftIndent(format.leftIndent), inserted);
    if (format.rightPosition != -1)
        fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithRightIndent(format.rightPosition), inserted);
}

void QMRTFScriptTarget::Write(const std::string& text, const QMRTFFormat& format) {
    const int32_t start = fText.GetTextLength();
    fText.InsertText(text, QMRangeSpec(start, start));
    if (text == "\r") return;
    const QMRangeSpec inserted(start, fText.GetTextLength());
    // The element first: applying it gives the paragraphs its formats,
    // which the run's own formats then override.
    if (const QMElement* element = fText.GetElementList().FindByTypeCode(format.elementType))
        fText.SetElementOnRange(*element, inserted, QMKeepParentheses::kYes);
    fText.SetFontDesc(FontOf(format), inserted, false);
    fText.SetParagraphDesc(QMParagraphDesc::QMParagraphDescWithAlignment(format.alignment), inserted);
}

void QMRTFParagraphsTarget::Write(const std::string& text, const QMRTFFormat& format) {
    const bool capitals = (format.style & kCapitals) != 0;
    for (const char c : text) {
        if (c == '\r') {
            // The paragraph's properties are those at its mark, where the
            // file gives them there.
            if (format.styleNumber >= 0 || !fFormatTaken) TakeFormat(format);
            EndParagraph();
        } else if (c == 0x0C) {
            // Ending the paragraph first keeps the break off the text before it; the flag then
            // waits for the next visible paragraph.
            EndParagraph();
            fPageBreak = true;
        } else {
            // The first character fixes the format; later runs leave it alone until the mark.
            if (!fFormatTaken) TakeFormat(format);
            fOpen.text += c == 0x0A ? ' ' : capitals ? QMCodePage::ToUpper(c) : c;
        }
    }
}

void QMRTFParagraphsTarget::TakeFormat(const QMRTFFormat& format) {
    fFormatTaken = true;
    fOpen.styleNumber = format.styleNumber;
    // An indent of -1 counts as 0, and the sum never goes below 0: left 72 with first -36 gives
    // 36, left 18 with first -36 gives 0.
    fOpen.indent = std::max(0, std::max(0, format.leftIndent) + (format.firstIndent == -1 ? 0 : format.firstIndent));
    fOpen.alignment = format.alignment;
}

void QMRTFParagraphsTarget::EndParagraph() {
    const bool visible = std::any_of(fOpen.text.begin(), fOpen.text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) > ' '; });
    if (visible) {
        // Blank paragraphs skip this, so a page break survives them and marks the first visible
        // one.
        fOpen.pageBreakBefore = fPageBreak;
        fPageBreak = false;
        fParagraphs.push_back(std::move(fOpen));
    }
    // Needed after the move too: the next paragraph starts with style -1 and no text.
    fOpen = Paragraph();
    fFormatTaken = false;
}

std::vector<QMRTFParagraphsTarget::Paragraph> QMRTFParagraphsTarget::TakeParagraphs() {
    // Text after the last mark has nothing else to end it and would be lost.
    EndParagraph();
    return std::move(fParagraphs);
}
