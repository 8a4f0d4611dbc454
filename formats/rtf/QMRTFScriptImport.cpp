#include "QMRTFScriptImport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementType.h"
#include "QMFontSpec.h"
#include "QMParagraphSpec.h"
#include "QMRect.h"
#include "QMStyleSheetID.h"
#include "QMTxText.h"
#include "QMIStream.h"
#include "QMImportedTitlePage.h"
#include "QMMemObject.h"
#include "QMMultiPageText.h"
#include "QMRTFImportObject.h"
#include "QMRTFTargets.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTextImportObject.h"

namespace {

using namespace QMElementTypeCode;

// The name the plain text import reads the converted paragraphs under.
constexpr const char* kConvertedName = "Converted RTF Text";
// Twelve-point Courier: ten characters an inch, 7.2 points each.
constexpr double kPointsPerColumn = 7.2;
// The text area a centred or right-aligned paragraph is set in: six inches.
constexpr int32_t kTextColumns = 60;
constexpr int32_t kMostColumns = 200;
// Space before is counted in lines of the screenplay's 12 points.
constexpr int32_t kLinePoints = 12;
constexpr int32_t kCapitalsStyle = 0x8000;

// A paragraph as a printout's line: its indent as columns, a centred or
// right-aligned one at its place in the text area, a page break before it
// as the form feed a printout has.
std::string LaidOut(const QMRTFParagraphsTarget::Paragraph& paragraph) {
    const auto length = static_cast<int32_t>(paragraph.text.size());
    int32_t columns = std::min(kMostColumns, static_cast<int32_t>(paragraph.indent / kPointsPerColumn + 0.5));
    if (paragraph.alignment == 1) columns += std::max(0, (kTextColumns - columns - length) / 2);
    if (paragraph.alignment == 2) columns = std::max(columns, kTextColumns - length);
    std::string line = paragraph.pageBreakBefore ? "\f" : "";
    line.append(size_t(columns), ' ');
    line += paragraph.text;
    line += '\n';
    return line;
}

// Runs the importer over the bytes.
bool ImportLines(QMSPDocument& document, const std::string& lines, QMTextImportOptions options,
                 std::vector<QMTitlePageLine>& titlePage) {
    QMMemObject block(static_cast<int32_t>(lines.size()) + 1, 64 * 1024);
    if (!lines.empty()) block.Write(lines.data(), static_cast<int32_t>(lines.size()));
    QMIStream input(block);
    input.Rewind();
    QMTextImportObject importer(document, &input, kConvertedName, std::move(options));
    if (importer.Import() != 0) return false;
    titlePage = importer.GetTitlePage();
    return true;
}

// The program writes its style sheet's first entry, "Normal", based on
// style 222, which no other writer does: every other style of such a
// sheet is an element of the script the file came from.
bool IsOwnStyleSheet(const QMRTFImportObject& reader) {
    const QMRTFStyle& normal = reader.GetStyle(0);
    return normal.basedOn == 222 && normal.name == "Normal";
}

// An element of the script the file came from, which this script lacks
// (a custom element), made from its style: its indents, space before,
// capitals and size over the script's General element.
void AddElementOfStyle(QMSPDocument& document, const QMRTFStyle& style, const std::string& next) {
    QMScript& script = document.GetScript();
    QMElementList& elements = script.GetElementList();
    const QMElement* general = elements.GetGeneralElement();
    QMElement element = general ? *general : QMElement();
    element.SetName(style.name);
    element.SetReturnKey(next.empty() ? std::string(general ? general->GetName() : std::string()) : next);
    element.SetShortcut("");
    QMFontSpec& font = element.GetFontSpec();
    font.SetSize(style.size);
    font.SetStyle(style.capitals ? (font.GetStyle() | kCapitalsStyle) : (font.GetStyle() & ~kCapitalsStyle));
    QMParagraphSpec& paragraph = element.GetParagraphSpec();
    const QMRect page = document.GetText()->GetViewRect();
    paragraph.SetLeftIndent(style.leftIndent);
    // Counted from the page's own right edge, as the file was written.
    paragraph.SetRightIndent(page.width - style.rightIndent);
    paragraph.SetSpaceBefore((style.spaceBefore + kLinePoints / 2) / kLinePoints);
    paragraph.SetStyleSheetID(QMStyleSheetID());
    script.ApplyElementStyle(element, QMChangeExisting::kNo);
    elements.Append(element);
}

// Each style the paragraphs name that the script has no element for, in
// the program's own file, becomes an element.
void AddMissingElements(QMSPDocument& document, const QMRTFImportObject& reader,
                        const std::vector<QMRTFParagraphsTarget::Paragraph>& paragraphs) {
    if (!IsOwnStyleSheet(reader)) return;
    std::vector<int32_t> added;
    for (const QMRTFParagraphsTarget::Paragraph& paragraph : paragraphs) {
        const QMRTFStyle& style = reader.GetStyle(paragraph.styleNumber);
        if (paragraph.styleNumber <= 0 || style.name.empty()) continue;
        if (std::find(added.begin(), added.end(), paragraph.styleNumber) != added.end()) continue;
        added.push_back(paragraph.styleNumber);
        if (QMElementForRTFStyle(document.GetScript().GetElementList(), style.name)) continue;
        const QMRTFStyle& next = reader.GetStyle(style.next);
        AddElementOfStyle(document, style, next.name);
    }
}

}  // namespace

const QMElement* QMElementForRTFStyle(const QMElementList& elements, const std::string& styleName) {
    if (styleName.empty()) return nullptr;
    if (const QMElement* same = elements.FindByName(styleName)) return same;
    for (int32_t i = 0; i < elements.GetCount(); ++i)
        if (EqualsIgnoringAsciiCase(elements.At(i).GetName(), styleName)) return &elements.At(i);
    const std::string upper = ToAsciiUpper(styleName);
    if (upper == "DIALOG") return elements.FindByTypeCode(kDialogue);
    if (upper == "PAREN") return elements.FindByTypeCode(kParenthetical);
    if (upper == "TRANS") return elements.FindByTypeCode(kTransition);
    if (upper == "SCENE" || upper == "SLUG") return elements.FindByTypeCode(kSceneHeading);
    return nullptr;
}

bool QMImportRTFAsScript(QMSPDocument& document, QMIStream& input, const std::string& name) {
    QMRTFParagraphsTarget target;
    QMRTFImportObject reader(&input, name, target);
    if (reader.Import() != 0 || !reader.IsRTF()) return false;
    const std::vector<QMRTFParagraphsTarget::Paragraph> paragraphs = target.TakeParagraphs();
    AddMissingElements(document, reader, paragraphs);
    const QMElementList& elements = document.GetScript().GetElementList();
    std::string lines;
    QMTextImportOptions options;
    options.linesAreParagraphs = true;
    for (const QMRTFParagraphsTarget::Paragraph& paragraph : paragraphs) {
        lines += LaidOut(paragraph);
        const QMElement* element = QMElementForRTFStyle(elements, reader.GetStyle(paragraph.styleNumber).name);
        options.knownElements.push_back(element ? element->GetName() : std::string());
    }
    std::vector<QMTitlePageLine> titlePage;
    if (!ImportLines(document, lines, std::move(options), titlePage)) return false;
    if (const std::shared_ptr<QMMultiPageText>& page = document.GetTitlePage()) QMPutImportedTitlePage(*page, titlePage);
    return true;
}
