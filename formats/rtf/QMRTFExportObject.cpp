#include "QMRTFExportObject.h"

#include <algorithm>
#include <set>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementType.h"
#include "QMFontTable.h"
#include "QMGraphics.h"
#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMStyleRunWalker.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kTwips = 20;
constexpr int32_t kSingleSpacing = 1;
constexpr int32_t kOneAndAHalfSpacing = 2;

std::string Num(int32_t value) { return std::to_string(value); }

// The 1-based place of the font among the installed fonts; 0 for one that
// is not installed.
int32_t FontNumber(const std::string& name) { return QMFontTable::Get().IndexOf(name) + 1; }

int32_t FontHeight(const QMFontSpec& font) { return QMGraphics::GetScreenFontMetrics(font).GetHeight(); }

const char* FamilyWord(int32_t family) {
    switch (family) {
        case 0x10: return "\\froman";
        case 0x20: return "\\fswiss";
        case 0x30: return "\\fmodern";
        case 0x40: return "\\fscript";
        case 0x50: return "\\fdecor";
        default: return "";
    }
}

int32_t IndexOf(const QMElementList& elements, const QMElement* element) {
    for (int32_t i = 0; i < elements.GetCount(); ++i)
        if (&elements.GetElements()[size_t(i)] == element) return i;
    return -1;
}

// The run's characters with RTF's escapes. Bytes past ASCII go out as
// hexadecimal escapes of the code page, which every reader takes; many
// drop raw 8-bit bytes.
std::string Escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case '\r': out += "\\par "; break;
            case '\t': out += "\\tab "; break;
            case 0x0A: out += "\\line "; break;
            case 0x0C: out += "\\pagebb "; break;
            case '\\': out += "\\\\"; break;
            case '{': out += "\\{"; break;
            case '}': out += "\\}"; break;
            case 0x91:
            case 0x92: out += '\''; break;
            case 0x93:
            case 0x94: out += '"'; break;
            default:
                if (byte < 0x80) {
                    out += c;
                } else {
                    out += "\\'";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                }
        }
    }
    return out;
}

}  // namespace

QMRTFExportObject::QMRTFExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name)
    : QMExportObject(text, std::move(out), std::move(name)), fTxText(GetText()), fElements(nullptr) {
    if (QMSPText* script = ScriptTextOf(text)) fElements = &script->GetElementList();
}

QMRTFExportObject::~QMRTFExportObject() = default;

int32_t QMRTFExportObject::GetStepCount() { return (fTxText ? fTxText->GetTextLength() : 0) + 2; }

void QMRTFExportObject::OnDone() { fWalker.reset(); }

bool QMRTFExportObject::DoStep(int32_t& counter) {
    const int32_t steps = GetStepCount();
    if (counter == 0) {
        WriteBytes(Header());
        counter = 1;
        if (fTxText) {
            fWalker = std::make_unique<QMStyleRunWalker>(*fTxText, QMRangeSpec(0, fTxText->GetTextLength()));
            if (!fWalker->Next()) counter = steps - 1;
        } else {
            counter = steps - 1;
        }
        return true;
    }
    if (counter >= steps - 1) {
        WriteBytes("}");
        fWalker.reset();
        counter = steps;
        return false;
    }
    WriteBytes(Run());
    counter += std::max(fWalker->GetRunLength(), 0);
    // Runs that do not cover the text to its end still end the export.
    if (!fWalker->Next()) counter = steps - 1;
    return true;
}

std::string QMRTFExportObject::Header() const {
    std::string header = "{\\rtf1\\ansi\\deff22 {\\fonttbl" + FontTable() + "}";
    if (fElements) header += StyleSheet();
    header += "\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere \r";
    header += "\\margl0\\margr0\\paperw" + Num(QMPrintAreaInfo().GetPageRect().width * kTwips);
    return header;
}

// The installed fonts the document uses, in the installed fonts' order.
std::string QMRTFExportObject::FontTable() const {
    std::set<std::string> used;
    if (fElements)
        for (const QMElement& element : fElements->GetElements()) used.insert(element.GetFontSpec().GetName());
    if (fTxText) {
        QMStyleRunWalker runs(*fTxText, QMRangeSpec(0, fTxText->GetTextLength()));
        while (runs.Next()) used.insert(runs.GetFontName());
    }
    const QMFontTable& installed = QMFontTable::Get();
    std::string table;
    int32_t written = 0;
    for (int32_t i = 0; i < installed.GetCount(); ++i) {
        const QMFontTable::Entry& font = *installed.GetEntry(i);
        if (!used.count(font.name)) continue;
        table += "{\\f" + Num(i + 1) + "\\fcharset0" + FamilyWord(font.family) + " " + font.name + ";}";
        if (written++ % 4 == 2) table += "\r";
    }
    return table;
}

std::string QMRTFExportObject::StyleSheet() const {
    std::string sheet = "{\\stylesheet{\\f22 \\sbasedon222\\snext0 Normal;}\r";
    const QMRect page = fTxText ? fTxText->GetViewRect() : QMRect();
    const auto& elements = fElements->GetElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const QMElement& element = elements[i];
        const QMParagraphSpec& paragraph = element.GetParagraphSpec();
        const int32_t height = FontHeight(element.GetFontSpec());
        sheet += "{\\s" + Num(int32_t(i) + 1);
        if (element.GetFontSpec().GetStyle() & 0x8000) sheet += "\\caps";
        if (paragraph.GetSpacing() != 0) {
            const int32_t extra = paragraph.GetSpacing() == 0x20000 ? 2 : 3;
            sheet += "\\sl" + Num((height / 2 + extra) * kTwips);
        }
        sheet += "\\li" + Num(paragraph.GetLeftIndent() * kTwips);
        sheet += "\\ri" + Num((page.x + page.width - paragraph.GetRightIndent()) * kTwips);
        sheet += "\\f" + Num(FontNumber(element.GetFontSpec().GetName()));
        sheet += "\\sb" + Num(height * paragraph.GetSpaceBefore() * kTwips);
        const QMElement* next = fElements->FindByName(element.GetReturnKey());
        if (!next) next = fElements->FindByTypeCode(QMElementTypeCode::kAction);
        // \snext names a style by its \s number: the element's place + 1.
        sheet += " \\sbasedon0\\snext" + Num(next ? IndexOf(*fElements, next) + 1 : 0);
        sheet += " " + element.GetStyleLabel() + ";}\r";
    }
    return sheet + "}\r";
}

std::string QMRTFExportObject::Run() const {
    const QMStyleRunWalker& run = *fWalker;
    std::string out = "{\\pard\\plain ";
    switch (run.GetAlignment()) {
        case 0: out += "\\ql "; break;
        case 1: out += "\\qc "; break;
        case 2: out += "\\qr "; break;
        default: out += "\\qj ";
    }
    const int32_t style = run.GetStyleBits();
    if (style & 0x1) out += "\\b";
    if (style & 0x2) out += "\\i";
    if (style & 0x4) out += "\\ul";
    if (style & 0x8000) out += "\\caps";
    out += "\\sb" + Num(run.GetSpaceBefore() * kTwips);
    out += "\\f" + Num(FontNumber(run.GetFontName()));
    const int32_t size = run.GetPointSize() == 0 ? 12 : run.GetPointSize();
    out += "\\fs" + Num(size * 2);
    if (run.GetSpacingCode() != kSingleSpacing) {
        const QMFontSpec font(run.GetFontName(), size, style, QMColor(), QMColor(), 0, 0);
        const int32_t extra = run.GetSpacingCode() == kOneAndAHalfSpacing ? 2 : 3;
        out += "\\sl" + Num((extra + FontHeight(font) / 2) * kTwips);
    }
    if (fElements) out += "\\s" + Num(IndexOf(*fElements, fElements->FindByStyleSheetID(run.GetStyleSheetID())) + 1);
    out += "\\fi" + Num(run.GetFirstIndent() * kTwips) + "\\ri" + Num(run.GetRightIndent() * kTwips) + "\\li" +
           Num(run.GetLeftIndent() * kTwips) + " ";
    const int32_t length = fTxText->GetTextLength();
    const int32_t end = std::min(run.GetRunEnd(), length);
    out += Escaped(fTxText->GetText(QMRangeSpec(run.GetRunStart(), end), QMCaseStyles::kIgnore, QMObjectMarks::kDrop));
    if (run.GetRunEnd() >= length) out += "\\par ";
    return out + "}\r";
}
