#include "QMRTFTargets.h"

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
    const QMRangeSpec inserted(start, fText.GetTextLength());
    fText.SetCharFormat(FontOf(format), inserted, QMPrepareUndo::kNo);
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(format.alignment), inserted);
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
