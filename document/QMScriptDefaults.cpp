/*
 * Builds the program's starting values: the macros, the revision sets, the Typefill lists and the
 * title page. The first three are returned as new objects made from constants, so a caller can
 * change its copy without affecting the next. The title page function instead rewrites the text it
 * is given: it clears it, appends the rows of a table from top to bottom, then sets indents and
 * font over the whole. That order matters, because each row's place is counted from the lines
 * already written.
 */
#include "QMScriptDefaults.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "QMDefaultFonts.h"
#include "QMFontDesc.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMStringResourceKeys.h"

namespace {

// `element` and `nextElement` are element names, and an empty `nextElement` names none. The rows
// whose texts are all empty hold just a shortcut. By the code described below, "0111" is Ctrl, Alt
// and 1, and "1119" is Shift, Ctrl, Alt and 9.
struct MacroRow {
    const char* name;
    const char* text;
    const char* element;
    const char* nextElement;
    const char* shortcut;
};

// Shortcut codes are the Shift, Ctrl and Alt flags, then the key: the
// first set is typed with Ctrl and Alt, the second with Shift as well.
constexpr std::array<MacroRow, 20> kMacroRows = {{
    {"INT", "INT. ", "Scene Heading", "", "0111"},
    {"EXT", "EXT. ", "Scene Heading", "", "0112"},
    {"I/E", "I/E ", "Scene Heading", "", "0113"},
    {"DAY", " - DAY", "Scene Heading", "Action", "0114"},
    {"NIGHT", " - NIGHT", "Scene Heading", "Action", "0115"},
    {"SUNRISE", " - SUNRISE", "Scene Heading", "Action", "0116"},
    {"MAGIC", " - MAGIC", "Scene Heading", "Action", "0117"},
    {"CONT", "continuing", "Parenthetical", "Dialogue", "0118"},
    {"INTER", "interrupting", "Parenthetical", "Dialogue", "0119"},
    {"", "", "", "", "0110"},
    {"CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"},
    {"FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
    {"FADEOUT", "FADE OUT.", "Transition", "Scene Heading", "1113"},
    {"FADETO", "FADE TO:", "Transition", "Scene Heading", "1114"},
    {"DISSLV", "DISSOLVE TO:", "Transition", "Scene Heading", "1115"},
    {"BACKTO", "BACK TO:", "Transition", "Scene Heading", "1116"},
    {"MATCHCUT", "MATCH CUT TO:", "Transition", "Scene Heading", "1117"},
    {"JUMPCUT", "JUMP CUT TO:", "Transition", "Scene Heading", "1118"},
    {"FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
    {"", "", "", "", "1110"},
}};

// `line` counts from 0: the project's name, with 4, comes after four empty paragraphs. A carriage
// return in `text` starts a new paragraph.
struct TitleRow {
    int32_t line;
    int32_t size;
    int32_t alignment;  // 0 left, 1 centred
    const char* text;
};

// The rows must stay in rising order of `line`, as text is only appended. QMBuildDefaultTitlePage
// replaces rows 0, 1 and 5 by index, so moving a row means changing it too.
constexpr std::array<TitleRow, 6> kTitleRows = {{
    {4, 24, 1, "(Name of Project)"},
    {5, 18, 1, "by\r(Name of First Writer)"},
    {11, 18, 1, "(Based on, If Any)"},
    {16, 18, 1, "Revisions by\r(Names of Subsequent Writers,\rin Order of Work Performed)"},
    {23, 18, 1, "Current Revisions by\r(Current Writer, date)"},
    {30, 14, 0, "Name\rAddress\rPhone"},
}};

constexpr int32_t kOneInch = 72;

std::vector<QMNameObject> Named(std::initializer_list<const char*> names) {
    std::vector<QMNameObject> list;
    for (const char* name : names) list.emplace_back(name);
    return list;
}

// Appends the row's text on its line (padding with empty paragraphs when
// the text is not there yet) in the row's size and alignment; answers the
// range of the row's text.
QMGenericRange<int> AppendTitleRow(QMMultiPageText& text, const TitleRow& row, const std::string& content,
                                   int32_t& lines) {
    if (lines < row.line) text.InsertTextRaw(std::string(size_t(row.line - lines), '\r'),
                                             QMRangeSpec::QMRangeSpecAtOffset(text.GetTextLength()));
    lines = row.line;
    // Taken after the padding, so the size and alignment cover the row's own text and not the
    // empty paragraphs before it.
    const int32_t start = text.GetTextLength();
    text.InsertTextRaw(content, QMRangeSpec::QMRangeSpecAtOffset(start));
    const QMRangeSpec range(start, text.GetTextLength());
    text.SetCharFormat(QMFontDesc::QMFontDescWithSize(row.size), range, QMPrepareUndo::kNo);
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(row.alignment), range);
    lines += int32_t(std::count(content.begin(), content.end(), '\r'));
    return {start, text.GetTextLength()};
}

}  // namespace

// The rows without a name are included, so the list has 20 entries, in the table's order.
QMMacroList QMDefaultMacros() {
    QMMacroList macros;
    for (const MacroRow& row : kMacroRows) {
        QMMacroObject macro;
        macro.SetName(row.name);
        macro.SetText(row.text);
        macro.SetElement(row.element);
        macro.SetNextElement(row.nextElement);
        macro.SetShortcut(row.shortcut);
        macros.push_back(macro);
    }
    return macros;
}

std::vector<QMRevisionObject> QMDefaultRevisionSets() {
    constexpr std::array<QMColor, 4> colors = {QMColor(65535, 0, 0), QMColor(0, 0, 65535), QMColor(0, 65535, 0),
                                               QMColor(65535, 65535, 0)};
    std::vector<QMRevisionObject> sets;
    for (int32_t i = 0; i < 4; ++i) {
        QMRevisionObject set;
        // The names come from four consecutive table entries, 261 to 264, while the IDs run from 1
        // to 4, one above the loop index.
        set.SetName(QMStringKeys::kQuillmate[size_t(261 + i)].GetResourceString());
        set.SetID(i + 1);
        set.SetColor(colors[size_t(i)]);
        sets.push_back(set);
    }
    return sets;
}

QMDefaultTypefillLists QMMakeDefaultTypefillLists() {
    // The lists are matched to the members of QMDefaultTypefillLists by position, and Named gives
    // them all one type, so two in the wrong order could still compile.
    return {Named({"Cut To:", "Fade In:", "Fade Out.", "Fade To:", "Dissolve To:", "Back To:", "Match Cut To:",
                   "Jump Cut To:", "Fade To Black."}),
            Named({"Int", "Ext", "I/E"}),
            Named({"Day", "Night", "Afternoon", "Morning", "Evening", "Later", "Moments Later", "Continuous",
                   "The Next Day"}),
            Named({"(V.O.)", "(O.S.)", "(O.C.)", "(CONT'D)", "(SUBTITLE)"})};
}

void QMBuildDefaultTitlePage(QMMultiPageText& text, const std::string& projectName, const std::string& writerLine,
                             const std::string& contactBlock) {
    text.DeleteRangeRaw(QMRangeSpec(0, text.GetTextLength()));
    std::array<std::string, kTitleRows.size()> contents;
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = kTitleRows[i].text;
    // An empty argument keeps the placeholder from the table.
    if (!projectName.empty()) contents[0] = projectName;
    if (!writerLine.empty()) contents[1] = writerLine;
    if (!contactBlock.empty()) contents[5] = contactBlock;

    int32_t lines = 0;
    QMGenericRange<int> project;
    for (size_t i = 0; i < kTitleRows.size(); ++i) {
        const QMGenericRange<int> range = AppendTitleRow(text, kTitleRows[i], contents[i], lines);
        // Stays valid to the end, because later rows are added behind it and do not shift its
        // offsets.
        if (i == 0) project = range;
    }
    // One inch in from either edge of the paper, for every paragraph.
    const QMRangeSpec whole(0, text.GetTextLength());
    QMParagraphDesc indents = QMParagraphDesc::QMParagraphDescWithLeftIndent(kOneInch);
    // The right indent is measured from the paper's left edge: on paper 612 points wide it is 612
    // - 72 = 540.
    indents.SetRightIndent(text.GetPageSize().WidthInPoints() - kOneInch);
    text.SetParagraphFormat(indents, whole);
    // Set over the whole text, so the padding paragraphs, which the rows left unformatted, get the
    // font as well.
    text.SetCharFormat(QMFontDesc::QMFontDescWithName(std::string(kDefaultScriptFontName)), whole,
                       QMPrepareUndo::kNo);

    text.SelectRange(QMRangeSpec(project.GetStart(), project.GetEnd()), QMRedraw::kNo);
    QMHeaderMgr& header = text.GetPageData().headerMgr;
    // The present first-page setting is passed back in, so hiding the header does not change it.
    header.SetHeaderShown(QMShown::kHidden, header.IsHeaderOnFirstPage() ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
}
