#pragma once

// A script's elements as paragraph styles of its real text object, and
// paragraphs put in with their elements' styles: what the tests and
// benchmarks over a real script share. Header only, for programs that link
// the script library.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QMColor.h"
#include "QMElement.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMFontSpec.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMStyleSheetID.h"
#include "QMTextPosition.h"
#include "QMTxText.h"

// Paragraphs as their text and the name of their element.
using Paragraphs = std::vector<std::pair<std::string, const char*>>;

// The program's standard elements (with digit shortcuts) put into the
// list, each one defined as a paragraph style of the text.
inline void DefineStandardElements(QMElementList& list, QMTxText& text) {
    InstallStandardElements(list, QMElementShortcuts::kDigits);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        QMElement& element = list.At(i);
        QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescFromSpec(element.GetParagraphSpec());
        paragraph.SetStyleSheetID(QMStyleSheetID());
        text.DefineStyle(element.GetFontSpec(), paragraph, QMChangeExisting::kNo);
        element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
    }
}

// An element named `name` whose paragraph style, newly defined in the
// text, is 12-point Courier between the indents (in points from the
// page's left edge).
inline QMElement DefineCourierElement(QMTxText& text, const char* name, int32_t leftIndent, int32_t rightIndent) {
    QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(leftIndent);
    paragraph.SetRightIndent(rightIndent);
    const QMFontSpec font("Courier", 12, 0, QMColor(0, 0, 0), QMColor(255, 255, 255), 0, 0);
    text.DefineStyle(font, paragraph, QMChangeExisting::kNo);
    QMElement element;
    element.SetName(name);
    element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
    return element;
}

// Puts the paragraphs into the empty text, each with its element's style;
// answers where each paragraph starts.
inline std::vector<int32_t> InsertParagraphs(QMTxText& text, const QMElementList& elements,
                                             const Paragraphs& paragraphs) {
    std::string all;
    for (const auto& [chars, name] : paragraphs) all += chars + "\r";
    all.pop_back();
    text.InsertText(all, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    std::vector<int32_t> starts;
    int32_t offset = 0;
    for (const auto& [chars, name] : paragraphs) {
        starts.push_back(offset);
        text.SetParagraphStyle(elements.FindByName(name)->GetParagraphSpec().GetStyleSheetID(),
                               QMTextPosition(offset), QMKeepBreaks::kYes);
        offset += static_cast<int32_t>(chars.size()) + 1;
    }
    return starts;
}
