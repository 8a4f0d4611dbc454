/*
 * Builds a set of elements from a constant table and installs it in a script. One element record
 * is filled row by row and copied into the result, so whatever a row does not set carries over
 * from the row before. Installing reads the shortcut preference, builds the set, carries over the
 * style sheet IDs of elements the script already has by name, and only then replaces the list.
 */
#include "QMAlternateElements.h"

#include <array>
#include <string>
#include <string_view>

#include "QMAppPrefs.h"
#include "QMElementList.h"
#include "QMElementListReplace.h"
#include "QMElementNames.h"
#include "QMKey.h"
#include "QMScript.h"
#include "QMUnitConversions.h"

namespace {

namespace N = QMElementNames;

constexpr int32_t kBaseFont = -1;  // the font goes back to the base font

// One row of the set. The record written into is reused from row to row,
// so only what a row names changes.
struct AlternateRow {
    std::string_view name;
    std::string_view returnTo;
    // Both indents are positions in inches from the same edge, so the text width is right minus
    // left: Action has 5.0 - 1.25 = 3.75 inches.
    double left;
    double right;
    int32_t spaceBefore;  // lines
    // Lines in 16.16 fixed point: Dialogue's 0x20000 is 2.0, double spacing.
    int32_t spacing;
    int32_t style;  // kBaseFont, or the style bits set on the font
    int32_t alignment;
    bool newPage;
    // Counted from 1 for F1. The rows skip 6, so Dialogue is on F7 while its digit is 5.
    int functionKey;
    std::string_view digit;
};

// Each returnTo is itself the name of a row here; keep it so when adding or removing rows, or
// Return would lead to an element outside the set.
constexpr std::array<AlternateRow, 10> kAlternateRows = {{
    {N::kGeneral, N::kGeneral, 1.25, 7.25, 0, 0, kBaseFont, 0, false, 1, "0"},
    {N::kSceneHeading, N::kAction, 1.25, 7.25, 1, 0, 0x8004, 0, false, 2, "1"},
    {N::kAction, N::kAction, 1.25, 5.0, 1, 0, 0x8000, 0, false, 3, "2"},
    {N::kCharacter, N::kDialogue, 3.5, 6.25, 1, 0, 0x8000, 0, false, 4, "3"},
    {N::kParenthetical, N::kDialogue, 2.75, 5.5, 0, 0, kBaseFont, 0, false, 5, "4"},
    {N::kDialogue, N::kAction, 2.25, 6.0, 0, 0x20000, kBaseFont, 0, false, 7, "5"},
    {N::kTransition, N::kSceneHeading, 4.0, 7.25, 1, 0, 0x8000, 2, false, 8, "6"},
    {N::kCastList, N::kAction, 1.25, 7.25, 0, 0, kBaseFont, 0, false, 9, "7"},
    {N::kAct, N::kScene, 1.25, 7.25, 0, 0, 0x8004, 1, true, 10, "8"},
    {N::kScene, N::kSceneHeading, 1.25, 7.25, 1, 0, 0x8004, 1, false, 11, "9"},
}};

}  // namespace

std::vector<QMElement> QMAlternateElements(QMElementShortcuts shortcuts) {
    const QMFontSpec base = QMStandardElementFont();
    std::vector<QMElement> elements;
    QMElement element;
    element.GetFontSpec() = base;
    for (const AlternateRow& row : kAlternateRows) {
        element.SetName(std::string(row.name));
        element.SetReturnKey(std::string(row.returnTo));
        QMParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetLeftIndent(InchesToPoints(row.left));
        paragraph.SetRightIndent(InchesToPoints(row.right));
        paragraph.SetSpaceBefore(row.spaceBefore);
        paragraph.SetSpacing(row.spacing);
        paragraph.SetLeading(0);
        paragraph.SetAlignment(row.alignment);
        paragraph.SetNewPage(row.newPage);
        // A styled row sets only the style and relies on the rest of the font being the base font.
        // A kBaseFont row has to put the whole font back, or Parenthetical would keep the 0x8000
        // set for Character.
        if (row.style == kBaseFont) element.GetFontSpec() = base;
        else element.GetFontSpec().SetStyle(row.style);
        // The key codes run on from kF1, so function key 7 is kF1 + 6.
        const uint32_t key = QMKeyCodes::kF1 + uint32_t(row.functionKey - 1);
        element.SetShortcut(shortcuts == QMElementShortcuts::kFunctionKeys ? QMKey::QMKeyFromCode(key).GetName()
                                                                           : std::string(row.digit));
        elements.push_back(element);
    }
    return elements;
}

void QMInstallAlternateElementList(QMScript& script) {
    const QMElementShortcuts shortcuts = QMAppPrefs::Instance().GetFunctionKeyShortcuts()
                                             ? QMElementShortcuts::kFunctionKeys
                                             : QMElementShortcuts::kDigits;
    std::vector<QMElement> elements = QMAlternateElements(shortcuts);
    // An element the script has already keeps its paragraph style, so its
    // paragraphs take the new settings and keep their element.
    for (QMElement& element : elements)
        if (const QMElement* old = script.GetElementList().FindByName(element.GetName()))
            element.GetParagraphSpec().SetStyleSheetID(old->GetParagraphSpec().GetStyleSheetID());
    // The IDs above have to be read before this call, which replaces the list they come from.
    SetElementList(script, std::move(elements), true);
}
