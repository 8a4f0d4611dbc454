/*
 * Holds the program-wide default element and builds the standard elements of a script. The default
 * element exists from QMBuildDefaultElement until the exit handler registered there runs, and
 * QMDefaultElement throws outside that span. InstallStandardElements walks a table with one
 * working element, writes each row over it and appends a copy, so whatever a row leaves alone
 * comes from the rows before it. The order of the table therefore decides both the order in the
 * list and the values carried over.
 */
#include "QMElementDefaults.h"

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "QMAppPrefs.h"
#include "QMDefaultFontSpecs.h"
#include "QMDefaultFonts.h"
#include "QMElementList.h"
#include "QMElementNames.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMUnitConversions.h"
#include "QMKey.h"

namespace {

std::unique_ptr<const QMElement> gDefaultElement;

}  // namespace

QMFontSpec QMStandardElementFont() {
    QMFontSpec font(ApplicationDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
    font.SetName(std::string(kDefaultScriptFontName));
    return font;
}

const QMElement& QMDefaultElement() {
    // The throw replaces a null dereference; callers get a reference and need no check of their
    // own.
    if (!gDefaultElement) throw QMException("The default element is used outside the program's run", 0);
    return *gDefaultElement;
}

void QMBuildDefaultElement() {
    // Run this once: a second call destroys the element that references from QMDefaultElement
    // still point to.
    gDefaultElement = std::make_unique<const QMElement>();
    // Frees the element with the exit handlers instead of leaving it to static destruction; from
    // then on QMDefaultElement throws.
    QMExitHandlers::Add([] { gDefaultElement.reset(); });
}

namespace {

namespace N = QMElementNames;

constexpr int32_t kAllCaps = 0x8000;

// kKeep leaves the carried font alone, kBase goes back to the base font, kCaps sets the all-caps
// style on the carried font, and kBaseCaps goes back to the base first.
enum class Font { kKeep, kBase, kCaps, kBaseCaps };

// One row of the standard set. A row changes only what it names: the
// record it writes into carries the rest over from the row before.
struct StandardRow {
    std::string_view name;
    std::string_view returnTo;
    double left;
    double right;
    int32_t spaceBefore;  // lines
    Font font;
    int32_t alignment;     // -1: left as it was
    std::string_view paginateAs;
    uint32_t functionKey;
    std::string_view digit;
};

// Counts from 1, so F(1) is kF1 itself and F(8) is kF1 + 7; this needs the function key codes to
// be consecutive.
constexpr uint32_t F(int n) { return QMKeyCodes::kF1 + static_cast<uint32_t>(n - 1); }

// Keep the order when editing: Scene Heading's kCaps builds on the base font General has just set,
// and Action's kBase drops the capitals again. Function key and digit are separate columns and can
// differ, as in General (F8, "0") and Cast List (F9, "8").
constexpr std::array<StandardRow, 9> kStandardRows = {{
    {N::kGeneral, N::kGeneral, 1.5, 7.5, 0, Font::kBase, -1, "", F(8), "0"},
    {N::kSceneHeading, N::kAction, 1.5, 7.5, 2, Font::kCaps, -1, "", F(1), "1"},
    {N::kAction, N::kAction, 1.5, 7.5, 1, Font::kBase, -1, "", F(2), "2"},
    {N::kCharacter, N::kDialogue, 3.5, 7.25, 1, Font::kCaps, -1, "", F(3), "3"},
    {N::kParenthetical, N::kDialogue, 3.0, 5.5, 0, Font::kBase, -1, "", F(4), "4"},
    {N::kDialogue, N::kAction, 2.5, 6.0, 0, Font::kBase, -1, "", F(5), "5"},
    {N::kTransition, N::kSceneHeading, 5.5, 7.097, 1, Font::kCaps, kQMAlignLeft, "", F(6), "6"},
    {N::kShot, N::kAction, 1.5, 7.5, 1, Font::kBaseCaps, kQMAlignLeft, N::kSceneHeading, F(7), "7"},
    {N::kCastList, N::kAction, 1.5, 7.5, 0, Font::kBaseCaps, kQMAlignLeft, N::kAction, F(9), "8"},
}};

void ApplyFont(QMFontSpec& font, Font kind, const QMFontSpec& base) {
    if (kind == Font::kBase || kind == Font::kBaseCaps) font = base;
    if (kind == Font::kCaps || kind == Font::kBaseCaps) font.SetStyle(kAllCaps);
}

}  // namespace


void InstallStandardElements(QMElementList& list) {
    // The preference is read at this call only; elements already in a list keep their shortcuts
    // when it changes later.
    InstallStandardElements(list, QMAppPrefs::Instance().GetFunctionKeyShortcuts() ? QMElementShortcuts::kFunctionKeys
                                                                                 : QMElementShortcuts::kDigits);
}

void InstallStandardElements(QMElementList& list, QMElementShortcuts shortcuts) {
    const bool functionKeys = shortcuts == QMElementShortcuts::kFunctionKeys;
    const QMFontSpec base = QMStandardElementFont();
    QMElement element;
    element.GetFontSpec() = base;
    for (const StandardRow& row : kStandardRows) {
        element.SetName(std::string(row.name));
        element.SetReturnKey(std::string(row.returnTo));
        QMParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetLeftIndent(InchesToPoints(row.left));
        paragraph.SetRightIndent(InchesToPoints(row.right));
        paragraph.SetSpaceBefore(row.spaceBefore);
        paragraph.SetSpacing(0);
        paragraph.SetLeading(0);
        // Rows with -1 up to Character's successors keep the alignment a new QMElement has; the
        // first row that sets one is Transition.
        if (row.alignment >= 0) paragraph.SetAlignment(row.alignment);
        // An empty text means no change, not clearing: a row added after Shot without a value
        // would inherit Scene Heading.
        if (!row.paginateAs.empty()) element.SetPaginateAs(std::string(row.paginateAs));
        ApplyFont(element.GetFontSpec(), row.font, base);
        element.SetShortcut(functionKeys ? QMKey::QMKeyFromCode(row.functionKey).GetName() : std::string(row.digit));
        // The list stores a copy, so changing the working element for the next row leaves this one
        // as it is.
        list.Append(element);
    }
}
