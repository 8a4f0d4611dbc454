#pragma once

// The six Typefill lists of a script and every rule that changes or
// searches them: adding without duplicates (names compare ignoring case),
// learning from a finished paragraph, replacing a list, rebuilding it from
// the script by frequency, renaming a character, and the prefix matching
// the pop-up shows.
//
// List kinds (the lists dialog, SetList, RebuildList): 1 Characters,
// 2 Extensions, 3 SceneIntros, 4 Locations, 5 TimesOfDay, 6 Transitions.

#include <cstdint>
#include <string>
#include <vector>

#include "QMCharacter.h"
#include "QMTypefillWindow.h"

class QMSPText;

namespace QMTypefillListKinds {
constexpr int32_t kCharacters = 1;
constexpr int32_t kExtensions = 2;
constexpr int32_t kSceneIntros = 3;
constexpr int32_t kLocations = 4;
constexpr int32_t kTimesOfDay = 5;
constexpr int32_t kTransitions = 6;
}  // namespace QMTypefillListKinds

class QMTypefillLists {
public:
    explicit QMTypefillLists(QMSPText& text) : fText(text) {}

    // The names of a list type (0 Characters .. 5 Transitions), in order.
    std::vector<std::string> NamesOfType(int32_t listType) const;

    // Each answers whether an entry was added.
    bool AddCharacter(const std::string& name, const std::vector<QMCharacter>* source = nullptr);
    // An extension equal to the script's continued mark ("(CONT'D)",
    // straight or curly quotes) is never added: the mark is the program's.
    bool AddExtension(const std::string& extension);
    bool AddLocation(const std::string& location);
    bool AddSceneIntro(const std::string& intro);
    bool AddTimeOfDay(const std::string& time);
    bool AddTransition(const std::string& transition);

    // The text of a finished paragraph of the element type teaches its
    // lists: a cue its name and extension, a heading its three parts, a
    // transition itself.
    void Learn(const std::string& paragraphText, int32_t elementType);
    // Replaces the list of the kind by the names in order, with that
    // list's add rule: empty names and later duplicates go; a character
    // already listed keeps its entry (and actor).
    void SetList(const std::vector<std::string>& names, int32_t listKind);
    // The list of the kind as found in the script, most frequent first;
    // characters of the cast who never speak follow.
    void RebuildList(int32_t listKind, const std::vector<std::string>& castNames = {});
    // Whole-word occurrences of oldName (ignoring case) become newName in
    // every list; the Characters list is sorted by name afterwards.
    void RenameCharacter(const std::string& oldName, const std::string& newName);

    // The first entry of the list type that the prefix begins, ignoring
    // case; empty for an empty prefix or no match.
    std::string FindFirstMatch(int32_t listType, const std::string& prefix) const;
    // The pop-up rows for the prefix: matching entries in list order
    // (upper-cased for an all-capitals element, sorted when alphabetising);
    // none when the only match is the prefix itself.
    std::vector<QMTypefillListItem> BuildMatchList(int32_t listType, const std::string& prefix, bool capitals,
                                                   bool alphabetize) const;

    // The name part of the cue (before any "(", trimmed) is listed in
    // Characters, ignoring case.
    bool IsKnownCharacter(const std::string& cue) const;

    // The script's continued mark ("(CONT'D)" unless set otherwise).
    std::string ContinuedMark() const;
    // Orders names ignoring case; a name sorts before the longer ones it
    // begins.
    static bool NameLess(const std::string& a, const std::string& b);

private:
    std::vector<QMNameObject>* NameList(int32_t listType) const;
    std::vector<std::string> PartsOfKind(int32_t listKind) const;

    QMSPText& fText;
};
