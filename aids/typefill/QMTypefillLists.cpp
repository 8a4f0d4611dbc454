/*
 * Changes and searches the name lists kept in the script's text data, which fText leads to; the
 * object has no copy of its own, so two objects on one text work on the same lists. Names arrive
 * through Learn, one paragraph at a time, or through SetList, and both end in the Add methods,
 * where empty and repeated names are turned away. RebuildList gathers names with PartsOfKind,
 * orders them by count and hands them to SetList. Characters are a vector of a different type from
 * the other five, so methods handle them before asking NameList.
 */
#include "QMTypefillLists.h"

#include <algorithm>
#include <cctype>

#include "QMMoreContinued.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTypefillParsers.h"
#include "QMTypefillSettings.h"

namespace {

namespace Types = QMTypefillListTypes;
namespace Kinds = QMTypefillListKinds;

// Element type codes as GetTypeCodeAt reports them. Learn and PartsOfKind choose the parser by
// them, and Learn ignores any other code.
constexpr int32_t kSceneHeading = 3;
constexpr int32_t kCharacter = 5;
constexpr int32_t kTransition = 8;

template <class Entry>
bool AddIfAbsent(std::vector<Entry>& list, const std::string& name) {
    // Parsers may hand over an empty part, so callers such as Learn pass parts on untested and
    // rely on this check.
    if (name.empty()) return false;
    // The first spelling wins: with "MAYA" listed, "Maya" is refused and the entry stays "MAYA".
    for (const Entry& entry : list)
        if (QMSameIgnoringCase(entry.GetName(), name)) return false;
    list.emplace_back(name);
    return true;
}

// Each paragraph's text (without its return) with its element type.
template <class Visit>
void ForEachParagraph(QMSPText& text, Visit visit) {
    const int32_t length = text.GetTextLength();
    for (int32_t p = 0; p < length;) {
        const QMGenericRange<int> paragraph = text.GetParagraphRange(p);
        std::string chars = text.GetText(paragraph);
        // The return must go, or it would become part of the last name parsed from the paragraph.
        if (!chars.empty() && chars.back() == '\r') chars.pop_back();
        visit(chars, text.GetTypeCodeAt(paragraph.GetStart()));
        // A range that does not reach past p would keep the loop on the same paragraph for good,
        // so the walk stops there.
        if (paragraph.GetEnd() <= p) break;
        p = paragraph.GetEnd();
    }
}

// Every whole-word occurrence of `from`, ignoring case, becomes `to`.
std::string ReplaceWholeWords(const std::string& name, const std::string& from, const std::string& to) {
    // An empty `from` could match without moving i forward, and the loop would not end.
    if (from.empty()) return name;
    std::string result;
    size_t i = 0;
    // Positions past the end count as outside a word, so a match may finish the name. The cast is
    // needed because isalnum is undefined for negative char values.
    const auto isWord = [&](size_t at) { return at < name.size() && std::isalnum(static_cast<unsigned char>(name[at])); };
    while (i < name.size()) {
        // Both neighbours must be outside a word. With "ANN" becoming "EVE", "ANN AND ANNA" gives
        // "EVE AND ANNA": the match at 8 is refused because another A follows it.
        const bool starts = QMStartsIgnoringCase(name.substr(i), from) && (i == 0 || !isWord(i - 1)) &&
                            !isWord(i + from.size());
        if (starts) {
            // The replacement goes to the result and is not scanned again, so "ANN" can become
            // "ANN LEE" without repeating.
            result += to;
            i += from.size();
        } else {
            result += name[i++];
        }
    }
    return result;
}

}  // namespace

// Points at the list inside the text data, so changes through it change the script's list, even
// from a const method. Null means Characters or an unknown type; the Add methods dereference
// without a test because they pass fixed types that have a list.
std::vector<QMNameObject>* QMTypefillLists::NameList(int32_t listType) const {
    QMSPTextData& data = fText.GetTextData();
    switch (listType) {
        case Types::kExtensions: return &data.GetTypefillExtensions();
        case Types::kSceneIntros: return &data.GetTypefillSceneIntros();
        case Types::kLocations: return &data.GetTypefillLocations();
        case Types::kTimesOfDay: return &data.GetTypefillTimesOfDay();
        case Types::kTransitions: return &data.GetTypefillTransitions();
        default: return nullptr;
    }
}

std::vector<std::string> QMTypefillLists::NamesOfType(int32_t listType) const {
    std::vector<std::string> names;
    if (listType == Types::kCharacters) {
        for (const QMCharacter& c : fText.GetTextData().GetTypefillCharacters()) names.push_back(c.GetName());
    } else if (const auto* list = NameList(listType)) {
        for (const QMNameObject& n : *list) names.push_back(n.GetName());
    }
    return names;
}

std::string QMTypefillLists::ContinuedMark() const {
    const std::string& mark = fText.GetScript().GetMoreContinued().GetMarkText(1);
    return mark.empty() ? "(CONT'D)" : mark;
}

// With a source, a match is copied whole, so it keeps the source's spelling and its other data:
// "MAYA" asked for and "Maya" in the source adds "Maya". A name the source lacks gets a fresh
// entry.
bool QMTypefillLists::AddCharacter(const std::string& name, const std::vector<QMCharacter>* source) {
    if (name.empty()) return false;
    std::vector<QMCharacter>& characters = fText.GetTextData().GetTypefillCharacters();
    if (source) {
        for (const QMCharacter& known : *source) {
            if (!QMSameIgnoringCase(known.GetName(), name)) continue;
            // This branch does not pass through AddIfAbsent, so it needs its own duplicate check.
            for (const QMCharacter& c : characters)
                if (QMSameIgnoringCase(c.GetName(), name)) return false;
            characters.push_back(known);
            return true;
        }
    }
    return AddIfAbsent(characters, name);
}

bool QMTypefillLists::AddExtension(const std::string& extension) {
    // Both sides are straightened, so the mark is recognised whichever quotes either of them uses.
    if (QMSameIgnoringCase(QMStraightenQuotes(extension), QMStraightenQuotes(ContinuedMark()))) return false;
    return AddIfAbsent(*NameList(Types::kExtensions), extension);
}

bool QMTypefillLists::AddLocation(const std::string& location) {
    // The text a heading shows for a location still to be named is never one.
    if (!location.empty() && QMSameIgnoringCase(location, QMTypefillNoLocationText())) return false;
    return AddIfAbsent(*NameList(Types::kLocations), location);
}

bool QMTypefillLists::AddSceneIntro(const std::string& intro) {
    return AddIfAbsent(*NameList(Types::kSceneIntros), intro);
}

bool QMTypefillLists::AddTimeOfDay(const std::string& time) { return AddIfAbsent(*NameList(Types::kTimesOfDay), time); }

bool QMTypefillLists::AddTransition(const std::string& transition) {
    return AddIfAbsent(*NameList(Types::kTransitions), transition);
}

void QMTypefillLists::Learn(const std::string& paragraphText, int32_t elementType) {
    if (elementType == kCharacter) {
        const QMCharacterElement cue(paragraphText);
        AddCharacter(cue.GetNamePart());
        AddExtension(cue.GetExtensionPart());
    } else if (elementType == kSceneHeading) {
        // Where a heading divides depends on the separators held in this script's text data.
        const QMSPTextData& data = fText.GetTextData();
        const QMSceneHeading heading(paragraphText, data.GetSceneIntroSeparator(), data.GetTimeOfDaySeparator());
        AddLocation(QMTrimTypefill(heading.GetLocation()));
        AddSceneIntro(heading.GetSceneIntro());
        AddTimeOfDay(heading.GetTimeOfDay());
    } else if (elementType == kTransition) {
        AddTransition(QMTrimTypefill(paragraphText));
    }
}

void QMTypefillLists::SetList(const std::vector<std::string>& names, int32_t listKind) {
    if (listKind == Kinds::kCharacters) {
        // The old entries are moved aside as the source for AddCharacter, and the list must be
        // empty before the loop, or the old names would count as duplicates.
        std::vector<QMCharacter> old = std::move(fText.GetTextData().GetTypefillCharacters());
        fText.GetTextData().GetTypefillCharacters().clear();
        for (const std::string& name : names) AddCharacter(name, &old);
        return;
    }
    // Kinds count from 1 and types from 0 in the same order, so kind 4, Locations, is type 3. A
    // kind without a list changes nothing.
    const int32_t listType = listKind - 1;
    if (NameList(listType) == nullptr) return;
    NameList(listType)->clear();
    for (const std::string& name : names) {
        // Extensions and locations have refusals beyond empty and repeated names, so they must go
        // through their own Add methods.
        switch (listKind) {
            case Kinds::kExtensions: AddExtension(name); break;
            case Kinds::kLocations: AddLocation(name); break;
            default: AddIfAbsent(*NameList(listType), name); break;
        }
    }
}

// Walks the whole script and returns one part per paragraph of the matching element, with repeats
// and empty parts left in; RebuildList needs the repeats to count and drops the empty ones.
std::vector<std::string> QMTypefillLists::PartsOfKind(int32_t listKind) const {
    const int32_t element = listKind <= Kinds::kExtensions ? kCharacter
                            : listKind == Kinds::kTransitions ? kTransition
                                                              : kSceneHeading;
    const QMSPTextData& data = fText.GetTextData();
    std::vector<std::string> parts;
    ForEachParagraph(fText, [&](const std::string& chars, int32_t type) {
        if (type != element) return;
        const QMCharacterElement cue(chars);
        const QMSceneHeading heading(chars, data.GetSceneIntroSeparator(), data.GetTimeOfDaySeparator());
        switch (listKind) {
            case Kinds::kCharacters: parts.push_back(cue.GetNamePart()); break;
            case Kinds::kExtensions: parts.push_back(cue.GetExtensionPart()); break;
            case Kinds::kSceneIntros: parts.push_back(heading.GetSceneIntro()); break;
            case Kinds::kLocations: parts.push_back(QMTrimTypefill(heading.GetLocation())); break;
            case Kinds::kTimesOfDay: parts.push_back(heading.GetTimeOfDay()); break;
            default: parts.push_back(QMTrimTypefill(chars)); break;
        }
    });
    return parts;
}

// Counting is by exact spelling. If "Beach" occurs three times and "BEACH" five, they are two
// counts; "BEACH" sorts first and SetList then refuses "Beach", so the commoner spelling stays. A
// character already listed keeps its listed spelling instead.
void QMTypefillLists::RebuildList(int32_t listKind, const std::vector<std::string>& castNames) {
    std::vector<std::pair<std::string, int32_t>> counts;
    const auto count = [&](const std::string& name, int32_t by) {
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (found == counts.end())
            counts.emplace_back(name, by);
        else
            found->second += by;
    };
    for (const std::string& part : PartsOfKind(listKind))
        if (!part.empty()) count(part, 1);
    // Adding 0 lists a cast name without raising the count of one that already speaks, and leaves
    // the silent ones below every counted name.
    if (listKind == Kinds::kCharacters)
        for (const std::string& name : castNames) count(name, 0);
    // Stability keeps equal counts in the order they were first met in the script, and silent cast
    // names in the order given.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> names;
    for (const auto& [name, n] : counts) names.push_back(name);
    SetList(names, listKind);
}

// Entries are renamed in place through SetName, so a character keeps its other data. An empty
// oldName changes nothing, since ReplaceWholeWords returns each name as it was.
void QMTypefillLists::RenameCharacter(const std::string& oldName, const std::string& newName) {
    std::vector<QMCharacter>& characters = fText.GetTextData().GetTypefillCharacters();
    bool changed = false;
    for (QMCharacter& c : characters) {
        const std::string renamed = ReplaceWholeWords(c.GetName(), oldName, newName);
        if (renamed == c.GetName()) continue;
        c.SetName(renamed);
        changed = true;
    }
    // Sorting only after a real change keeps the frequency order of RebuildList when the rename
    // touches no character.
    if (changed)
        std::stable_sort(characters.begin(), characters.end(),
                         [](const QMCharacter& a, const QMCharacter& b) { return NameLess(a.GetName(), b.GetName()); });
    // These are the five types for which NameList is not null, so the result can be dereferenced.
    // Their order is left as it is.
    for (int32_t type : {Types::kSceneIntros, Types::kLocations, Types::kTransitions, Types::kTimesOfDay,
                         Types::kExtensions})
        for (QMNameObject& entry : *NameList(type)) entry.SetName(ReplaceWholeWords(entry.GetName(), oldName, newName));
}

// Names that differ only in ASCII case compare as equal, so a stable sort leaves them in their
// former order.
bool QMTypefillLists::NameLess(const std::string& a, const std::string& b) {
    const std::string ua = QMUpperASCII(a), ub = QMUpperASCII(b);
    return ua < ub;
}

// List order decides between several matches: for "m", a list with MAYA before MARK gives MAYA,
// which after RebuildList is the more frequent one.
std::string QMTypefillLists::FindFirstMatch(int32_t listType, const std::string& prefix) const {
    if (prefix.empty()) return {};
    if (listType == Types::kCharacters) {
        for (const QMCharacter& c : fText.GetTextData().GetTypefillCharacters())
            if (QMStartsIgnoringCase(c.GetNameRef(), prefix)) return c.GetName();
        return {};
    }
    if (const auto* list = NameList(listType))
        for (const QMNameObject& n : *list)
            if (QMStartsIgnoringCase(n.GetNameRef(), prefix)) return n.GetName();
    return {};
}

// Unlike FindFirstMatch, this does not turn an empty prefix away, which lets the pop-up offer rows
// before anything is typed.
std::vector<QMTypefillListItem> QMTypefillLists::BuildMatchList(int32_t listType, const std::string& prefix,
                                                                bool capitals, bool alphabetize) const {
    std::vector<QMTypefillListItem> rows;
    const auto take = [&](const std::string& name) {
        if (QMStartsIgnoringCase(name, prefix)) rows.push_back({capitals ? QMUpperASCII(name) : name, 0});
    };
    if (listType == Types::kCharacters) {
        for (const QMCharacter& c : fText.GetTextData().GetTypefillCharacters()) take(c.GetNameRef());
    } else if (const auto* list = NameList(listType)) {
        for (const QMNameObject& n : *list) take(n.GetNameRef());
    }
    // One row that reads as what is typed leaves nothing to complete; in
    // an element shown in capitals, "night" already reads as NIGHT.
    if (rows.size() == 1 && (capitals ? QMSameIgnoringCase(rows[0].name, prefix) : rows[0].name == prefix))
        return {};
    // Sorting touches only these copied rows; the script's list keeps its order.
    if (alphabetize)
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return NameLess(a.name, b.name); });
    return rows;
}

// The cue is parsed first, so "MAYA (V.O.)" is looked up as MAYA.
bool QMTypefillLists::IsKnownCharacter(const std::string& cue) const {
    const std::string name = QMCharacterElement(cue).GetNamePart();
    for (const QMCharacter& c : fText.GetTextData().GetTypefillCharacters())
        if (QMSameIgnoringCase(c.GetName(), name)) return true;
    return false;
}
