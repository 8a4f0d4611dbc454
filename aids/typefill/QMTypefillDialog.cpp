/*
 * Edits a script's six name lists in place and keeps copies that can undo it. The constructor
 * copies the lists and notes which elements are set in capitals; SetCurrentList then picks the
 * list that GetNames, Rebuild, Store and Alphabetize work on. Changes go to the script's own lists
 * and not to a working copy, so there is no commit step, and Revert writes the copies back.
 */
#include "QMTypefillDialog.h"

#include <algorithm>

#include "QMCastEntryList.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMTypefillLists.h"

namespace {

namespace Kinds = QMTypefillListKinds;

constexpr int32_t kSceneHeading = 3;
constexpr int32_t kCharacter = 5;
constexpr int32_t kTransition = 8;
// Bit 15 of a font style: all capitals.
constexpr int32_t kAllCapitals = 0x8000;

// A type code without an element counts as not in capitals.
bool InCapitals(QMSPText& text, int32_t typeCode) {
    const QMElement* element = text.GetElementList().FindByTypeCode(typeCode);
    return element && (element->GetFontSpec().GetStyle() & kAllCapitals) != 0;
}

// Every character of a scene's cast, once, as the scenes list them.
std::vector<std::string> CastNames(QMScript& script) {
    // Has to come before the scene count is read, since the loop walks the list this brings up to
    // date.
    script.RebuildSceneListIfStale();
    std::vector<std::string> names;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMCastEntryList cast = script.GetScene(i).GetCastList();
        for (const QMCastEntry& entry : cast.GetEntries())
            if (std::find(names.begin(), names.end(), entry.name) == names.end()) names.push_back(entry.name);
    }
    return names;
}

// A template because characters and plain names are entries of different types. Whole entries
// move, so what belongs to a name goes with it, and names that compare equal keep their order.
template <class Entry>
void SortByName(std::vector<Entry>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        return QMTypefillLists::NameLess(a.GetName(), b.GetName());
    });
}

// Characters are held in another entry type and have to be handled before this call: their kind
// would fall to the default and give the transitions.
std::vector<QMNameObject>& NameListOfKind(QMSPTextData& data, int32_t kind) {
    switch (kind) {
        case Kinds::kExtensions: return data.GetTypefillExtensions();
        case Kinds::kSceneIntros: return data.GetTypefillSceneIntros();
        case Kinds::kLocations: return data.GetTypefillLocations();
        case Kinds::kTimesOfDay: return data.GetTypefillTimesOfDay();
        default: return data.GetTypefillTransitions();
    }
}

}  // namespace

// Capitals are read once here, so a later change to an element's style does not reach
// IsCapitalList.
QMTypefillDialog::QMTypefillDialog(QMSPText& text)
    : fText(text),
      fCharacterCapitals(InCapitals(text, kCharacter)),
      fSceneHeadingCapitals(InCapitals(text, kSceneHeading)),
      fTransitionCapitals(InCapitals(text, kTransition)) {
    QMSPTextData& data = text.GetTextData();
    fSavedCharacters = data.GetTypefillCharacters();
    fSavedExtensions = data.GetTypefillExtensions();
    fSavedSceneIntros = data.GetTypefillSceneIntros();
    fSavedLocations = data.GetTypefillLocations();
    fSavedTimesOfDay = data.GetTypefillTimesOfDay();
    fSavedTransitions = data.GetTypefillTransitions();
}

void QMTypefillDialog::SetCurrentList(int32_t listKind) {
    // A value of 0 or 9 becomes 1, which keeps fKind within 1 to 6; the subtraction in GetNames
    // and the switches on the kind count on that.
    fKind = listKind >= Kinds::kExtensions && listKind <= Kinds::kTransitions ? listKind : Kinds::kCharacters;
}

// A list kind's list type is one less.
std::vector<std::string> QMTypefillDialog::GetNames() const { return QMTypefillLists(fText).NamesOfType(fKind - 1); }

// Extensions follow the character element, while intros, locations and times of day follow the
// scene heading.
bool QMTypefillDialog::IsCapitalList() const {
    switch (fKind) {
        case Kinds::kCharacters:
        case Kinds::kExtensions: return fCharacterCapitals;
        case Kinds::kSceneIntros:
        case Kinds::kLocations:
        case Kinds::kTimesOfDay: return fSceneHeadingCapitals;
        case Kinds::kTransitions: return fTransitionCapitals;
        default: return false;
    }
}

void QMTypefillDialog::Rebuild() {
    // Only Characters uses the cast, so the other kinds avoid a possible rebuild of the scene list
    // and pass an empty one.
    const std::vector<std::string> cast =
        fKind == Kinds::kCharacters ? CastNames(fText.GetScript()) : std::vector<std::string>{};
    QMTypefillLists(fText).RebuildList(fKind, cast);
}

void QMTypefillDialog::Store(const std::vector<std::string>& names) { QMTypefillLists(fText).SetList(names, fKind); }

void QMTypefillDialog::Alphabetize() {
    QMSPTextData& data = fText.GetTextData();
    if (fKind == Kinds::kCharacters) SortByName(data.GetTypefillCharacters());
    else SortByName(NameListOfKind(data, fKind));
}

void QMTypefillDialog::Revert() {
    QMSPTextData& data = fText.GetTextData();
    // Assigned by copy, so the saved lists stay whole and Revert can be called again. All six go
    // back, whichever list is current.
    data.GetTypefillCharacters() = fSavedCharacters;
    data.GetTypefillExtensions() = fSavedExtensions;
    data.GetTypefillSceneIntros() = fSavedSceneIntros;
    data.GetTypefillLocations() = fSavedLocations;
    data.GetTypefillTimesOfDay() = fSavedTimesOfDay;
    data.GetTypefillTransitions() = fSavedTransitions;
}
