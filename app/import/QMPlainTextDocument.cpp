/*
 * Builds the document around its one text, and replaces a text's whole content in a single
 * insertion before styling it paragraph by paragraph.
 */
#include "QMPlainTextDocument.h"

#include "QMRangeSpec.h"
#include "QMTextPosition.h"

QMPlainTextDocument::QMPlainTextDocument() : fText(GetUndoMgr(), this) { ObserveText(); }

// The undo records refer to the text: they go before it.
QMPlainTextDocument::~QMPlainTextDocument() {
    if (QMUndoHistory* undo = GetUndoMgr()) undo->ClearAll();
}

void QMReplaceTextParagraphs(QMTxText& text, const std::vector<std::string>& paragraphs, const QMStyleSheetID* style) {
    std::string all;
    for (const std::string& paragraph : paragraphs) all += paragraph + "\r";
    if (!all.empty()) all.pop_back();
    text.InsertText(all, QMRangeSpec(0, text.GetTextLength()), QMKeepFormat::kNo, QMRedraw::kNo);
    if (!style) return;
    int32_t offset = 0;
    for (const std::string& paragraph : paragraphs) {
        text.SetParagraphStyle(*style, QMTextPosition(offset), QMKeepBreaks::kYes);
        // The 1 is the CR: "ab" and "c" become "ab\rc", with starts 0 and 3. Paragraphs must hold
        // no CR themselves.
        offset += static_cast<int32_t>(paragraph.size()) + 1;
    }
}
