#pragma once

// What the Names Database dialog does, apart from its window: the names of
// the names database that begin with the typed prefix (ignoring case), each
// shown in title case, and adding the chosen one to the Characters
// Typefill list of the active script, so that typing a cue completes it.
// The window (QPCharNamesDialog) lives for one modal run; the names found
// go with it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QMSPText;

class QMCharacterNamesDialog {
public:
    // `script`: the active script's text; null when the active document is
    // not a script (nothing can be added to Typefill then).
    explicit QMCharacterNamesDialog(QMSPText* script, std::string databasePath = DefaultDatabasePath());
    virtual ~QMCharacterNamesDialog();
    QMCharacterNamesDialog(const QMCharacterNamesDialog&) = delete;
    QMCharacterNamesDialog& operator=(const QMCharacterNamesDialog&) = delete;

    // The names that begin with the prefix, in the database's order, each
    // in title case; they replace those of the last look-up. An empty
    // prefix gives none; one that does not begin with a letter gives none
    // and beeps; a database that cannot be read gives none and is reported
    // (ReportProblem). A wait cursor shows meanwhile.
    const std::vector<std::string>& LookUp(const std::string& prefix);
    const std::vector<std::string>& GetNames() const { return fNames; }

    bool CanAddToTypefill() const { return fScript != nullptr; }
    // Adds the name to the script's Characters list; true when it was not
    // listed yet (ignoring case). Without a script, or for an empty name,
    // nothing happens.
    bool AddToTypefill(const std::string& name);

    // Every word's first letter a capital and its other letters small; a
    // word begins after anything that is not a letter, a digit or an
    // apostrophe ("MARY-JO O'NEIL" gives "Mary-Jo O'neil").
    static std::string TitleCase(std::string_view text);
    static std::string DefaultDatabasePath();

protected:
    // Tells the writer why no names could be looked up.
    virtual void ReportProblem(const std::string& problem);

private:
    QMSPText* fScript;
    std::string fDatabasePath;
    std::vector<std::string> fNames;
};
