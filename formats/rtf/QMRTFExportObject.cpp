#include "QMRTFExportObject.h"

#include <algorithm>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementType.h"
#include "QMExportDualDialogue.h"
#include "QMFontMappingMgr.h"
#include "QMDefaultFonts.h"
#include "QMFontTable.h"
#include "QMGraphics.h"
#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMStyleRunWalker.h"
#include "QMTxDualDialogueBlock.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kTwips = 20;
constexpr int32_t kSingleSpacing = 1;
constexpr int32_t kOneAndAHalfSpacing = 2;
constexpr int32_t kModernFamily = 0x30;

// The face another program finds for the program's screenplay font names
// ("Courier Quillmate", "Courier"): every system has it or sets a face of
// its metrics in its place, ten characters an inch at 12 points.
constexpr const char* kScreenplayFace = "Courier New";

std::string Num(int32_t value) { return std::to_string(value); }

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

// The length of a column text without the returns that close it: the
// block's own paragraph ends the last speech.
int32_t SpeechLength(QMTxText& column) {
    int32_t length = column.GetTextLength();
    while (length > 0 && (column.GetCharAt(length - 1) == '\r' || column.GetCharAt(length - 1) == '\n')) --length;
    return length;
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

// A style or font name in a table, where ";" ends the name.
std::string EscapedName(const std::string& name) {
    std::string out;
    for (const char c : Escaped(name)) {
        if (c == ';')
            out += "\\'3b";
        else
            out += c;
    }
    return out;
}

}  // namespace

QMRTFExportObject::QMRTFFont QMRTFExportObject::FontFor(const std::string& name) {
    const QMFontTable& installed = QMFontTable::Get();
    // Drawn in the font itself, or in what the program maps it to.
    const std::string face = installed.HasFont(name) ? name : QMMapFontName(name);
    if (const QMFontTable::Entry* entry = installed.GetEntry(installed.IndexOf(face))) {
        const std::string pitch = entry->family == kModernFamily ? "\\fprq1" : entry->family != 0 ? "\\fprq2" : "";
        return {face, FamilyWord(entry->family), pitch};
    }
    // The program's screenplay names, and anything it draws as them.
    return {kScreenplayFace, "\\fmodern", "\\fprq1"};
}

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

std::string QMRTFExportObject::Header() {
    // The font table comes first, so that the style sheet and the runs
    // find their fonts in it.
    const std::string fonts = FontTable();
    std::string header = "{\\rtf1\\ansi\\ansicpg1252\\deff0 {\\fonttbl" + fonts + "}";
    if (fElements) header += StyleSheet();
    header += "\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere \r";
    header += "\\margl0\\margr0\\paperw" + Num(QMPrintAreaInfo().GetPageRect().width * kTwips);
    return header;
}

void QMRTFExportObject::AddFont(const std::string& name) {
    if (fFontNumbers.count(name)) return;
    QMRTFFont font = FontFor(name);
    // Names the program draws in one face share its entry.
    const auto same = std::find_if(fFonts.begin(), fFonts.end(), [&](const QMRTFFont& f) { return f.name == font.name; });
    if (same != fFonts.end()) {
        fFontNumbers[name] = int32_t(same - fFonts.begin());
        return;
    }
    fFontNumbers[name] = int32_t(fFonts.size());
    fFonts.push_back(std::move(font));
}

int32_t QMRTFExportObject::FontNumber(const std::string& name) const {
    const auto found = fFontNumbers.find(name);
    return found == fFontNumbers.end() ? 0 : found->second;
}

// Every font the document uses, the elements' first, each once.
std::string QMRTFExportObject::FontTable() {
    if (fElements)
        for (const QMElement& element : fElements->GetElements()) AddFont(element.GetFontSpec().GetName());
    if (fTxText) {
        const int32_t length = fTxText->GetTextLength();
        QMStyleRunWalker runs(*fTxText, QMRangeSpec(0, length));
        while (runs.Next()) AddFont(runs.GetFontName());
        for (const QMExportedDualDialogue& dual : QMDualDialoguesIn(*fTxText, 0, length))
            for (QMTxText* column : {&dual.block->GetBlock().GetLeftText(), &dual.block->GetBlock().GetRightText()}) {
                QMStyleRunWalker speech(*column, QMRangeSpec(0, column->GetTextLength()));
                while (speech.Next()) AddFont(speech.GetFontName());
            }
    }
    // A text without fonts still names the one it is set in.
    if (fFonts.empty()) AddFont(std::string(kDefaultScriptFontName));
    std::string table;
    for (size_t i = 0; i < fFonts.size(); ++i) {
        const QMRTFFont& font = fFonts[i];
        table += "{\\f" + Num(int32_t(i)) + font.family + "\\fcharset0" + font.pitch + " " + EscapedName(font.name) + ";}";
        if (i % 4 == 2) table += "\r";
    }
    return table;
}

std::string QMRTFExportObject::StyleSheet() {
    std::string sheet = "{\\stylesheet{\\f0 \\sbasedon222\\snext0 Normal;}\r";
    const QMRect page = fTxText ? fTxText->GetViewRect() : QMRect();
    const auto& elements = fElements->GetElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const QMElement& element = elements[i];
        const QMParagraphSpec& paragraph = element.GetParagraphSpec();
        const QMFontSpec& font = element.GetFontSpec();
        const int32_t height = FontHeight(font);
        sheet += "{\\s" + Num(int32_t(i) + 1);
        if (font.GetStyle() & 0x8000) sheet += "\\caps";
        if (paragraph.GetSpacing() != 0) {
            const int32_t extra = paragraph.GetSpacing() == 0x20000 ? 2 : 3;
            sheet += "\\sl" + Num((height / 2 + extra) * kTwips);
        }
        sheet += "\\li" + Num(paragraph.GetLeftIndent() * kTwips);
        // From the page's own right edge, wherever a window shows the page:
        // the same on every save, and what the paragraphs' \ri says.
        sheet += "\\ri" + Num((page.width - paragraph.GetRightIndent()) * kTwips);
        sheet += "\\f" + Num(FontNumber(font.GetName()));
        sheet += "\\fs" + Num((font.GetSize() > 0 ? font.GetSize() : 12) * 2);
        sheet += "\\sb" + Num(height * paragraph.GetSpaceBefore() * kTwips);
        const QMElement* next = fElements->FindByName(element.GetReturnKey());
        if (!next) next = fElements->FindByTypeCode(QMElementTypeCode::kAction);
        // \snext names a style by its \s number: the element's place + 1.
        sheet += " \\sbasedon0\\snext" + Num(next ? IndexOf(*fElements, next) + 1 : 0);
        // The element's own name, custom elements' too, so that a reader
        // maps each paragraph back to the element it was.
        sheet += " " + EscapedName(element.GetName()) + ";}\r";
    }
    return sheet + "}\r";
}

std::string QMRTFExportObject::Group(const QMStyleRunWalker& run, const std::string& text) {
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
    if (fElements) {
        // A speech of a dual-dialogue block keeps the script's paragraph
        // style with character styles of its own.
        const QMElement* element = fElements->FindByStyleSheetID(run.GetStyleSheetID());
        if (!element) element = fElements->FindByParagraphStyle(run.GetStyleSheetID());
        out += "\\s" + Num(IndexOf(*fElements, element) + 1);
    }
    out += "\\fi" + Num(run.GetFirstIndent() * kTwips) + "\\ri" + Num(run.GetRightIndent() * kTwips) + "\\li" +
           Num(run.GetLeftIndent() * kTwips) + " ";
    return out + text + "}\r";
}

std::string QMRTFExportObject::Run() {
    const QMStyleRunWalker& run = *fWalker;
    const int32_t length = fTxText->GetTextLength();
    const int32_t end = std::min(run.GetRunEnd(), length);
    const auto chars = [&](int32_t from, int32_t to) {
        return Escaped(fTxText->GetText(QMRangeSpec(from, to), QMCaseStyles::kIgnore, QMObjectMarks::kDrop));
    };
    const bool last = run.GetRunEnd() >= length;
    std::string out;
    int32_t from = run.GetRunStart();
    // A block's speeches end its paragraph: its return, which may be the
    // next run's first character, is not written again.
    const bool skipped = from == fSkippedReturn && from < end;
    if (skipped) ++from;
    const std::vector<QMExportedDualDialogue> blocks = QMDualDialoguesIn(*fTxText, from, end);
    for (const QMExportedDualDialogue& dual : blocks) {
        if (dual.offset > from) out += Group(run, chars(from, dual.offset));
        out += Speeches(dual.block->GetBlock().GetLeftText(), dual.block->GetBlock().GetRightText());
        from = dual.offset + 2;
        if (from < length && fTxText->GetCharAt(from) == '\r') {
            if (from < end)
                ++from;
            else
                fSkippedReturn = from;
        }
    }
    if (from < end || (blocks.empty() && !skipped)) out += Group(run, chars(from, end) + (last ? "\\par " : ""));
    return out;
}

std::string QMRTFExportObject::Speeches(QMTxText& left, QMTxText& right) {
    std::string out;
    for (QMTxText* column : {&left, &right}) {
        const int32_t length = SpeechLength(*column);
        if (length == 0) continue;
        QMStyleRunWalker runs(*column, QMRangeSpec(0, length));
        while (runs.Next()) {
            const int32_t to = std::min(runs.GetRunEnd(), length);
            std::string text = Escaped(
                column->GetText(QMRangeSpec(runs.GetRunStart(), to), QMCaseStyles::kIgnore, QMObjectMarks::kDrop));
            // Each speech's last paragraph is closed inside its own group,
            // where its format holds.
            if (to >= length) text += "\\par ";
            out += Group(runs, text);
        }
    }
    return out;
}
