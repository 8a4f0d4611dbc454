/*
 * Holds the logic of a dialog that edits an element list, working on its own copy, fElements.
 * Handlers change the current element, and the Show methods and Refresh push its values out to the
 * controls. Start has to run first; operations that add, remove or replace elements refill the
 * lists before they refresh. Indents are stored in whole points but shown and entered in inches.
 * Elements before kFirstEditable cannot be renamed, deleted or given another paginate-as type.
 */
#include "QMElementsDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "QMAlert.h"
#include "QMCommonDialogFactory.h"
#include "QMDialogTypes.h"
#include "QMFontDesc.h"
#include "QMMeasurement.h"
#include "QMStringResource.h"
#include "QMStyleSheetID.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// One and a half and double spacing as 16.16 fixed-point lines.
constexpr int32_t kOneAndAHalf = 0x18000;
constexpr int32_t kDouble = 0x20000;

std::string NewElementBase() { return QMStringResource::TextOr(1, "New Element"); }

// Rounding to whole points can shift a value slightly: 1.3 inches is 93.6 points, stored as 94,
// which reads back as 1.306 inches.
int32_t Points(double inches) { return QMMeasurement::RoundToInt(inches * kPointsPerInch); }

}  // namespace

QMElementsDialog::QMElementsDialog(const QMElementList& elements) : fElements(elements) {}

// Null when the index is outside the list, as with no selection, so callers test it first. The
// pointer leads into fElements; do not keep it across a change to the list.
QMElement* QMElementsDialog::Current() {
    const int32_t index = GetCurrentIndex();
    if (index < 0 || index >= fElements.GetCount()) return nullptr;
    return &fElements.At(index);
}

void QMElementsDialog::Start() {
    FillElementList();
    SetCurrentIndex(0);
    Refresh();
    FillPaginateAsList();
    FillNextElementList();
    // Refresh has already made these selections, but before the paginate-as and next-element lists
    // were filled, so they are made again.
    ShowBasic();
}

void QMElementsDialog::Refresh() {
    const int32_t index = GetCurrentIndex();
    const QMElement* element = Current();
    if (element == nullptr) return;
    const bool editable = index >= kFirstEditable;
    EnableName(editable);
    EnableDelete(editable);
    SetNameText(element->GetName());
    ShowBasic();
    SetFontDescription(DescribeFontSpec(element->GetFontSpec()));
    ShowParagraph();
}

void QMElementsDialog::ShowBasic() {
    const QMElement* element = Current();
    if (element == nullptr) return;
    EnablePaginateAs(GetCurrentIndex() >= kFirstEditable);
    SetStartNewPageCheck(element->GetParagraphSpec().GetNewPage());
    // The element stores a type code, the control shows a name; a code that no element has selects
    // the empty text.
    const QMElement* paginateAs = fElements.FindByTypeCode(element->GetPaginateAsCode());
    SelectPaginateAs(paginateAs ? paginateAs->GetDisplayName() : std::string());
    SetShortcutText(element->GetShortcut());
    SelectNextElement(element->GetReturnKey());
}

void QMElementsDialog::ShowParagraph() {
    const QMElement* element = Current();
    if (element == nullptr) return;
    const QMParagraphSpec& spec = element->GetParagraphSpec();
    const double left = spec.GetLeftIndent() / kPointsPerInch;
    const double right = spec.GetRightIndent() / kPointsPerInch;
    SetLeftIndentText(FormatInches(left));
    SetLeftIndentSpin(QMMeasurement::RoundToInt(left * kIndentStepsPerInch));
    SetRightIndentText(FormatInches(right));
    SetRightIndentSpin(QMMeasurement::RoundToInt(right * kIndentStepsPerInch));
    SetSpaceBeforeText(std::to_string(spec.GetSpaceBefore()));
    SetAlignmentIndex(spec.GetAlignment());
    const int32_t spacing = spec.GetSpacing();
    // Anything but 0 and one and a half shows as double. The stored value stays as it is until
    // SetSpacing is called.
    SetSpacingIndex(spacing == 0 ? 0 : spacing == kOneAndAHalf ? 1 : 2);
}

// 90 points are 1.25 inches and read 1.250 followed by the inch mark; snprintf cuts the text at
// the buffer's size.
std::string QMElementsDialog::FormatInches(double inches) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.3f\"", inches);
    return text;
}

void QMElementsDialog::SetStartNewPage(bool on) {
    if (QMElement* element = Current()) element->GetParagraphSpec().SetNewPage(on);
}

void QMElementsDialog::SetPaginateAs(const std::string& displayName) {
    QMElement* element = Current();
    if (element == nullptr || GetCurrentIndex() < kFirstEditable) return;
    // The control gives a display name, but the element is given the type's own name. An unknown
    // display name changes nothing.
    if (const QMElement* type = fElements.FindByDisplayName(displayName)) element->SetPaginateAs(type->GetName());
}

void QMElementsDialog::SetNextElement(const std::string& displayName) {
    QMElement* element = Current();
    if (element == nullptr) return;
    const QMElement* next = fElements.FindByDisplayName(displayName);
    // Unlike the paginate-as type, a name that matches no element is kept as it was given.
    element->SetReturnKey(next ? next->GetName() : displayName);
}

void QMElementsDialog::SetShortcut(const std::string& shortcut) {
    QMElement* element = Current();
    if (element == nullptr) return;
    const auto& all = fElements.GetElements();
    // Keeps shortcuts unique: when one is taken, ShortcutInUse is called and the element keeps the
    // one it had.
    if (std::any_of(all.begin(), all.end(), [&](const QMElement& e) { return e.GetShortcut() == shortcut; })) {
        ShortcutInUse();
        return;
    }
    element->SetShortcut(shortcut);
}

void QMElementsDialog::SetAlignment(int32_t position) {
    if (QMElement* element = Current()) element->GetParagraphSpec().SetAlignment(position);
}

void QMElementsDialog::SetSpacing(int32_t position) {
    if (QMElement* element = Current())
        element->GetParagraphSpec().SetSpacing(position == 0 ? 0 : position == 1 ? kOneAndAHalf : kDouble);
}

// False means the number was refused and the writer told. The alert spells out its limits, so it
// has to change together with kMostSpaceBefore.
bool QMElementsDialog::SetSpaceBefore(int32_t lines) {
    if (lines < 0 || lines > kMostSpaceBefore) {
        ShowAlert("Enter a number between 0 and 30.", {}, kQMAlertButtonsOK, WarningDialogType());
        return false;
    }
    if (QMElement* element = Current()) element->GetParagraphSpec().SetSpaceBefore(lines);
    return true;
}

// Takes a spin position, limits it to the allowed steps and converts it to inches. False means
// nothing was changed, neither the controls nor the element.
bool QMElementsDialog::StepLeftIndent(int32_t position) {
    QMElement* element = Current();
    if (element == nullptr) return false;
    const double left = std::clamp(position, 0, kMostIndentSteps) / double(kIndentStepsPerInch);
    const double right = element->GetParagraphSpec().GetRightIndent() / kPointsPerInch;
    // The text must stay at least an inch wide: with the right indent at 7.25, a left indent of
    // 6.25 is still taken, anything further right is refused.
    if (right - left < 1.0) return false;
    SetLeftIndentText(FormatInches(left));
    SetLeftIndentSpin(QMMeasurement::RoundToInt(left * kIndentStepsPerInch));
    element->GetParagraphSpec().SetLeftIndent(Points(left));
    return true;
}

bool QMElementsDialog::StepRightIndent(int32_t position) {
    QMElement* element = Current();
    if (element == nullptr) return false;
    const double right = std::clamp(position, 0, kMostIndentSteps) / double(kIndentStepsPerInch);
    const double left = element->GetParagraphSpec().GetLeftIndent() / kPointsPerInch;
    // The difference has to be more than 0.875 inch: with the left indent at 1.25, a right indent
    // of 2.125 is refused and 2.25 is taken.
    if (right - left <= 0.875) return false;
    SetRightIndentText(FormatInches(right));
    SetRightIndentSpin(QMMeasurement::RoundToInt(right * kIndentStepsPerInch));
    element->GetParagraphSpec().SetRightIndent(Points(right));
    return true;
}

bool QMElementsDialog::SetIndents(double leftInches, double rightInches) {
    QMElement* element = Current();
    const double most = double(kMostIndentSteps) / kIndentStepsPerInch;
    // All or nothing: both values are checked before either is stored. The tiny allowance keeps a
    // pair exactly an inch apart from failing through floating-point rounding.
    if (element == nullptr || leftInches < 0 || leftInches > most || rightInches < 0 || rightInches > most ||
        leftInches + 1.0 > rightInches + 1e-9)
        return false;
    element->GetParagraphSpec().SetLeftIndent(Points(leftInches));
    element->GetParagraphSpec().SetRightIndent(Points(rightInches));
    // Reads the stored points back, so the controls show the rounded values rather than the ones
    // passed in.
    ShowParagraph();
    return true;
}

double QMElementsDialog::GetLeftIndentInches() {
    const QMElement* element = Current();
    return element ? element->GetParagraphSpec().GetLeftIndent() / kPointsPerInch : 0.0;
}

double QMElementsDialog::GetRightIndentInches() {
    const QMElement* element = Current();
    return element ? element->GetParagraphSpec().GetRightIndent() / kPointsPerInch : 0.0;
}

void QMElementsDialog::ChooseFont() {
    QMElement* element = Current();
    if (element == nullptr) return;
    // The font dialog works on a copy, so cancelling leaves the element's font as it was.
    QMFontSpec font = element->GetFontSpec();
    if (RunFontDialog(font)) element->GetFontSpec() = font;
    SetFontDescription(DescribeFontSpec(element->GetFontSpec()));
}

void QMElementsDialog::ApplyFontToAll() {
    const QMElement* current = Current();
    if (current == nullptr) return;
    // Name and size are copied out first because the loop also writes to the current element's own
    // font. Styles are not touched, so each element keeps its own.
    const std::string name = current->GetFontSpec().GetName();
    const int32_t size = current->GetFontSpec().GetSize();
    for (int32_t i = 0; i < fElements.GetCount(); ++i) {
        QMFontSpec& font = fElements.At(i).GetFontSpec();
        font.SetName(name);
        font.SetSize(size);
    }
}

// Finds the highest number in use after the base text and adds one; the bare base counts as 1.
// With "New Element" and "New Element 4" present the answer is "New Element 5"; with neither it is
// the base alone.
std::string QMElementsDialog::MakeNewElementName() const {
    const std::string base = NewElementBase();
    int32_t largest = 0;
    for (const QMElement& element : fElements.GetElements()) {
        const std::string& name = element.GetName();
        if (name.compare(0, base.size(), base) != 0) continue;
        const char* rest = name.c_str() + base.size();
        char* end = nullptr;
        const long number = std::strtol(rest, &end, 10);
        // When no digits follow, strtol leaves end at rest and the name counts as 1. The clamp
        // comes before the cast, so a huge number in a name cannot overflow int32_t here or in the
        // addition below.
        largest = std::max<int32_t>(largest, end == rest ? 1 : static_cast<int32_t>(std::clamp(number, 1L, 100000L)));
    }
    return largest == 0 ? base : base + " " + std::to_string(largest + 1);
}

std::string QMElementsDialog::FirstFreeShortcut() const {
    const auto& all = fElements.GetElements();
    // Tries the printable ASCII characters from '0' to '~', digits first. Should all 79 be taken,
    // the answer is an empty shortcut.
    for (int c = '0'; c < 0x7F; ++c) {
        const std::string shortcut(1, static_cast<char>(c));
        if (std::none_of(all.begin(), all.end(), [&](const QMElement& e) { return e.GetShortcut() == shortcut; }))
            return shortcut;
    }
    return {};
}

// The new element starts as a copy of the Action element, so it has its font and paragraph
// settings. Its name and shortcut are worked out before it is appended, so it does not count as a
// user of either.
void QMElementsDialog::NewElement() {
    const QMElement* action = fElements.GetActionElement();
    QMElement element = action ? *action : QMElement();
    element.SetName(MakeNewElementName());
    element.SetShortcut(FirstFreeShortcut());
    element.SetReturnKey("Action");
    // Clears the ID copied from Action, or the two elements would share one paragraph style.
    element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
    fElements.Append(element);
    FillElementList();
    SetCurrentIndex(fElements.GetCount() - 1);
    // The new name has to be in this list before Refresh selects the next element in it.
    FillNextElementList();
    Refresh();
    FocusName();
}

void QMElementsDialog::DeleteElement() {
    const int32_t index = GetCurrentIndex();
    if (index < kFirstEditable || index >= fElements.GetCount()) return;
    // A copy, as the name is compared while the elements are being changed. Elements that went on
    // to the deleted one go on to Action instead, so no return key is left naming it.
    const std::string name = fElements.At(index).GetName();
    for (int32_t i = 0; i < fElements.GetCount(); ++i)
        if (fElements.At(i).GetReturnKey() == name) fElements.At(i).SetReturnKey("Action");
    fElements.Remove(index);
    FillElementList();
    FillNextElementList();
    // Deleting the last of 12 elements leaves index 11 past the end, so 10 is selected; Refresh
    // would otherwise find no current element and show nothing.
    if (index >= fElements.GetCount()) SetCurrentIndex(fElements.GetCount() - 1);
    Refresh();
}

// False only when another element has the name, after an alert. True means the dialog may go on,
// even if nothing was stored.
bool QMElementsDialog::CommitName() {
    QMElement* element = Current();
    if (element == nullptr) return true;
    const std::string name = GetNameText();
    // Tested before the search for duplicates, which would otherwise find the element itself.
    if (name == element->GetName()) return true;
    if (fElements.FindByName(name) != nullptr) {
        ShowAlert("A style with that name already exists.", {}, kQMAlertButtonsOK, WarningDialogType());
        return false;
    }
    // An empty name, or a new one for an element that cannot be renamed, is dropped without a
    // message and the old name stays.
    if (name.empty() || GetCurrentIndex() < kFirstEditable) return true;
    const std::string old = element->GetName();
    element->SetName(name);
    // Elements that went on to it by its old name go on to it still.
    for (int32_t i = 0; i < fElements.GetCount(); ++i)
        if (fElements.At(i).GetReturnKey() == old) fElements.At(i).SetReturnKey(name);
    return true;
}

void QMElementsDialog::ApplyTemplateElements(const QMElementList& templateElements) {
    QMElementList list = templateElements;
    // Has to run while fElements still holds the old list, whose style sheet IDs are matched by
    // name; the assignment below discards it.
    for (int32_t i = 0; i < list.GetCount(); ++i) fElements.CopyStyleSheetIDByName(list.At(i));
    fElements = list;
    FillElementList();
    SetCurrentIndex(0);
    FillNextElementList();
    Refresh();
}

// Writes to font only when a choice was made; without a dialog factory, or on cancel, it answers
// false and leaves font alone.
bool QMElementsDialog::RunFontDialog(QMFontSpec& font) {
    QMCommonDialogFactory* dialogs = QMCommonDialogFactory::Instance();
    if (dialogs == nullptr) return false;
    QMFontDesc chosen = QMFontDesc::QMFontDescFromSpec(font);
    if (!dialogs->ChooseFont(chosen)) return false;
    // Only the QMFontSpec part of the chosen description is kept.
    font = static_cast<const QMFontSpec&>(chosen);
    return true;
}
