#pragma once

// What the Typefill lists dialog edits: the six lists of one script, one
// page each. The page shows the names of its list, stores the names the
// writer left in it (through the list's own add rules), rebuilds it from
// the script or puts it in name order; Cancel puts back every list as it
// was when the dialog opened.
//
// List kinds as in QMTypefillLists: 1 Characters, 2 Extensions,
// 3 SceneIntros, 4 Locations, 5 TimesOfDay, 6 Transitions.

#include <cstdint>
#include <string>
#include <vector>

#include "QMCharacter.h"

class QMSPText;

class QMTypefillDialog {
public:
    explicit QMTypefillDialog(QMSPText& text);
    virtual ~QMTypefillDialog() = default;

    // The page of the kind becomes the current one; any value but 2 to 6
    // is Characters.
    void SetCurrentList(int32_t listKind);
    int32_t GetListKind() const { return fKind; }
    // The current list's names in list order.
    std::vector<std::string> GetNames() const;
    // Whether the element of the current list's paragraphs is set in
    // capitals, so the page takes upper-case input.
    bool IsCapitalList() const;

    // The current list as found in the script, most frequent first (for
    // Characters, then the cast's silent characters).
    void Rebuild();
    // The page's names, in their shown order, become the current list.
    void Store(const std::vector<std::string>& names);
    // Puts the current list in name order; characters keep their actors.
    void Alphabetize();
    // Every list as it was when the dialog opened.
    void Revert();

private:
    QMSPText& fText;
    int32_t fKind = 1;
    bool fCharacterCapitals = false;
    bool fSceneHeadingCapitals = false;
    bool fTransitionCapitals = false;
    std::vector<QMCharacter> fSavedCharacters;
    std::vector<QMNameObject> fSavedExtensions, fSavedSceneIntros, fSavedLocations, fSavedTimesOfDay,
        fSavedTransitions;
};
