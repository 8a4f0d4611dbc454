// The small texts the script document gives the window: the status-bar
// hint of what Tab and Return do at the caret, and the shortcut listings
// of elements and macros.

#include "QMElementList.h"
#include "QMMacroParser.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"

namespace {

// Compared with GetTypeCode and passed to FindByTypeCode, so they must match the codes in the
// element list.
constexpr int32_t kSceneHeading = 3;
constexpr int32_t kAction = 4;
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;

// The values are those of QMKeyHintTypefill::kind. Whoever fills that struct must use the same
// numbers.
enum TypefillKind : int32_t { kCharacters = 0, kExtensions = 1, kSceneIntros = 2, kLocations = 3, kTimesOfDay = 4 };

// The index is not checked and must lie within the table; the callers here pass 115 to 118.
std::string AdditionalString(int32_t index) {
    return QMStringKeys::kAdditionalStrings[size_t(index)].GetResourceString();
}

// Where the caret stands, as the hint tables read it.
struct HintState {
    // A reference, so the state must not outlive the caller's struct. GetKeyHint builds it as a
    // local and uses it at once.
    const QMKeyHintTypefill& typefill;
    bool empty = false;  // the caret's paragraph holds no text
    bool IsOpen(int32_t kind) const { return typefill.open && typefill.kind == kind; }
    bool Typed() const { return !typefill.typed.empty(); }
};

std::string CharacterReturn(const HintState& s) {
    // On an empty paragraph, typed text counts as choosing a character even when the open list is
    // the extensions one, because this test comes first.
    if (s.IsOpen(kCharacters) || (s.empty && s.Typed())) return "Select Character, Dialogue";
    if (s.IsOpen(kExtensions)) return "Select Extension, Dialogue";
    if (s.empty) return "Select Element";
    return "Dialogue";
}

std::string CharacterTab(const HintState& s) {
    if (s.IsOpen(kCharacters) || (s.empty && s.Typed())) return "Select Character";
    if (s.IsOpen(kExtensions)) return "Select Extension";
    if (s.empty) return "Transition";
    // The kind is read here although the list may be closed. With a name in the paragraph, a
    // closed list and forExtensions set, kind 0 gives "Extensions List" and kind 1 moves on to
    // "Parenthetical".
    if (s.typefill.kind != kExtensions && s.typefill.forExtensions) return "Extensions List";
    return "Parenthetical";
}

std::string SceneHeadingReturn(const HintState& s, const std::string& returnElement) {
    if (s.IsOpen(kSceneIntros)) return "Select Scene Intro, Action";
    // An open location list counts only once the heading has text. On an empty heading it falls
    // through to the element that Return leads to.
    if (!s.empty && s.IsOpen(kLocations)) return "Select Location, Action";
    if (s.IsOpen(kTimesOfDay)) return "Select Time of Day, Action";
    return returnElement;
}

std::string SceneHeadingTab(const HintState& s) {
    if (s.IsOpen(kSceneIntros)) return "Select Scene Intro";
    if (!s.empty && s.IsOpen(kLocations)) return "Select Location";
    if (s.IsOpen(kTimesOfDay)) return "Select Time of Day";
    if (s.empty) return "Action";
    // The matching list is closed here, and the kind tells how far the heading has come: 2 leads
    // to locations, 3 to times of day, and anything else to Action.
    if (s.typefill.kind == kLocations) return "Time of Day List";
    if (s.typefill.kind == kSceneIntros) return "Location List";
    return "Action";
}

std::string DisplayNameOf(const QMElement* element) { return element ? element->GetDisplayName() : std::string(); }

// The order of the tests decides. A Character paragraph uses its own table only when one of the
// two Typefill switches is on, a Scene Heading does so regardless, and other elements show the
// list's own hint while one is open.
std::string TabPart(const HintState& s, const QMElement& element, const QMElementList& list) {
    const int32_t code = element.GetTypeCode();
    const bool typefillCue = s.typefill.forCharacters || s.typefill.forExtensions;
    std::string what;
    if (code == kCharacter && typefillCue) what = CharacterTab(s);
    else if (code == kSceneHeading) what = SceneHeadingTab(s);
    else if (s.typefill.open) what = s.typefill.ownHint;
    else {
        const QMParagraphFill fill = s.empty ? QMParagraphFill::kEmpty : QMParagraphFill::kHasText;
        // The element's next type depends on whether the paragraph is empty. If the list has no
        // element of that type, the name is empty.
        what = DisplayNameOf(list.FindByTypeCode(element.GetNextType(QMShiftKey::kUp, fill)));
    }
    return " " + AdditionalString(116) + " " + what;
}

std::string ReturnPart(const HintState& s, const QMElement& element, const QMElementList& list) {
    const int32_t code = element.GetTypeCode();
    const bool typefillCue = s.typefill.forCharacters || s.typefill.forExtensions;
    // The return key is an element name, so it is looked up by name, unlike the type code used for
    // Tab.
    const std::string returnElement = DisplayNameOf(list.FindByName(element.GetReturnKey()));
    std::string what;
    if (code == kCharacter && typefillCue) what = CharacterReturn(s);
    else if (code == kSceneHeading) what = SceneHeadingReturn(s, returnElement);
    else if (s.typefill.open) what = s.typefill.ownHint;
    else if (s.empty || code == kParenthetical) what = AdditionalString(118);
    else what = returnElement;
    return AdditionalString(117) + " " + what;
}

}  // namespace

std::string QMSPDocument::GetKeyHint(const QMKeyHintTypefill& typefill) {
    const std::string idle = AdditionalString(115);
    QMSPText& text = GetSPText();
    const QMGenericRange<int> selection = text.GetSelectionRange();
    if (selection.GetStart() != selection.GetEnd()) return idle;

    const int32_t caret = selection.GetStart();
    const QMElementList& list = fScript->GetElementList();
    const QMElement* element = text.GetElementAt(caret);
    // An element without a name is treated like none: both fall back to Action, and without an
    // Action element the idle text is shown.
    if (!element || element->GetName().empty()) element = list.FindByTypeCode(kAction);
    if (!element) return idle;

    const QMGenericRange<int> paragraph = text.GetParagraphRange(caret);
    std::string chars = text.GetText(paragraph);
    // The paragraph mark is not counted. For "INT." and its mark starting at 10, four characters
    // remain, so the end is at 14.
    if (!chars.empty() && chars.back() == '\r') chars.pop_back();
    const bool atEnd = caret == paragraph.GetStart() + int32_t(chars.size());
    // Inside "()" Return still leaves the parenthetical.
    const bool emptyParenthetical = element->GetTypeCode() == kParenthetical && chars.size() == 2;
    // Only the length of two is tested, not the brackets. With the caret between them, at start +
    // 1, atEnd is false but the hint is still given.
    if (!atEnd && !emptyParenthetical) return idle;

    const HintState state{typefill, chars.empty()};
    return TabPart(state, *element, list) + ", " + ReturnPart(state, *element, list);
}

std::string QMSPDocument::GetElementShortcutList() const {
    std::string listing;
    for (const QMElement& element : fScript->GetElementList().GetElements())
        listing += "[" + element.GetShortcut() + "] " + element.GetDisplayName() + " ";
    return listing;
}

std::string QMSPDocument::GetMacroShortcutList(bool shift, bool ctrl, bool alt) const {
    std::string listing;
    for (const QMMacroObject& macro : fScript->GetText().GetTextData().GetMacros()) {
        const std::string& code = macro.GetShortcut();
        // Three flags and a key are needed, since the key is read at index 3. A shortcut "011K"
        // has Shift off, Ctrl and Alt on, and is listed as "[K]".
        if (code.size() < 4) continue;
        // Any character but "1" counts as a flag that is off.
        if ((code[0] == '1') != shift || (code[1] == '1') != ctrl || (code[2] == '1') != alt) continue;
        listing += "[" + code.substr(3, 1) + "] " + macro.GetName() + " ";
    }
    return listing;
}

void QMSPDocument::ReplaceMacros(const QMMacroList& macros) {
    QMMacroList& own = fScript->GetText().GetTextData().GetMacros();
    // The tables are then built from the document's own list, not from the argument, which belongs
    // to the caller and may be gone after the call.
    own = macros;
    // The alias tables know the list by its place, which stays the same.
    QMMacroParser::Instance().Build(own, true);
    SetModified(true);
}
