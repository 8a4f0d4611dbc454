#pragma once

// The thesaurus under the spelling engine: a thin layer over MyThes and the
// system's thesaurus files (an index and a data file per language). Words
// cross in the program's text (Windows-1252); the kit converts to the
// file's encoding at its edge.

#include <memory>
#include <set>
#include <string>
#include <vector>

class MyThes;

// One meaning of a looked-up word: its headword, part of speech and
// definition (each may be empty) and five sorted word lists.
struct QMThesaurusMeaning {
    std::string headword;
    std::string partOfSpeech;
    std::string definition;
    std::set<std::string> synonyms;
    std::set<std::string> antonyms;
    std::set<std::string> related;
    std::set<std::string> contrasting;
    std::set<std::string> compareTo;
};

namespace QMThesaurusKit {

// The system's thesaurus folders, in the order they are searched.
std::vector<std::string> SystemThesaurusFolders();

// One language's thesaurus file pair.
struct Files {
    std::string language;  // "English (United States)", or the file's language code
    std::string indexPath;
    std::string dataPath;
};
// Every thesaurus found directly inside the folders ("th_<code>[_v2].idx"
// beside its ".dat"), the first of each language kept.
std::vector<Files> FindThesauri(const std::vector<std::string>& folders);

class Thesaurus {
public:
    // Null when either file is missing or unreadable.
    static std::unique_ptr<Thesaurus> Open(const std::string& indexPath, const std::string& dataPath);
    ~Thesaurus();
    Thesaurus(const Thesaurus&) = delete;
    Thesaurus& operator=(const Thesaurus&) = delete;

    // The meanings of the word, in the file's order; the word is tried as
    // given, then in lower case. Empty when the file does not know it.
    std::vector<QMThesaurusMeaning> LookUp(const std::string& word) const;
    bool Knows(const std::string& word) const;

private:
    Thesaurus() = default;
    std::unique_ptr<MyThes> fThes;
    bool fUTF8 = true;
};

// One entry of a meaning line sorted into its list: "word (related term)"
// goes to related, "(antonym)" to antonyms, "(generic term)" and the other
// kinds to compare-to, a plain word or "(similar term)" to synonyms.
void AddEntry(QMThesaurusMeaning& meaning, const std::string& entry);

}  // namespace QMThesaurusKit
