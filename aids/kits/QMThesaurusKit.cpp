/*
 * Finds thesaurus file pairs in folders and looks words up in them through MyThes. FindThesauri
 * pairs index and data files and names their language; Thesaurus::Open takes such a pair and
 * settles the encoding that LookUp converts to and from. LookUp copies the library's result into
 * meanings, with AddEntry sorting the entries into word lists by the kind in their parentheses.
 */
#include "QMThesaurusKit.h"

// MyThes's header names FILE without including its declaration.
#include <cstdio>
#include <mythes.hxx>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QMCodePage.h"
#include "QMSpellKit.h"

namespace fs = std::filesystem;

namespace QMThesaurusKit {

namespace {

// With the error_code overload a path that cannot be examined counts as no file instead of
// throwing.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// "th_en_US_v2" -> "en_US"; "" for a name that is no thesaurus stem.
std::string CodeOfStem(std::string stem) {
    if (stem.rfind("th_", 0) != 0) return std::string();
    stem.erase(0, 3);
    // The suffix goes only when digits alone follow "_v": "en_US_v2" has it at 5 and is cut to
    // "en_US", while "en_US_var" stays whole.
    const size_t version = stem.rfind("_v");
    if (version != std::string::npos && version + 2 < stem.size() &&
        std::all_of(stem.begin() + static_cast<long>(version) + 2, stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        stem.resize(version);
    return stem;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Lowered(const std::string& word) {
    std::string out = word;
    for (char& c : out) c = static_cast<char>(QMSpellKit::ToLower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<std::string> SystemThesaurusFolders() { return {"/usr/share/mythes", "/usr/share/myspell/dicts"}; }

std::vector<Files> FindThesauri(const std::vector<std::string>& folders) {
    std::vector<Files> found;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> indexes;
        // A folder that is missing or cannot be read sets error and ends the loop, so it simply
        // adds nothing.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".idx") indexes.push_back(it->path());
        // Directory order is unspecified, and the first file of a language wins below. Sorting
        // fixes the choice: "th_en_US.idx" comes before "th_en_US_v2.idx", as '.' sorts before
        // '_'.
        std::sort(indexes.begin(), indexes.end());
        for (const fs::path& index : indexes) {
            const std::string code = CodeOfStem(index.stem().string());
            const fs::path data = fs::path(index).replace_extension(".dat");
            if (code.empty() || !IsFile(index) || !IsFile(data)) continue;
            const std::string language = QMSpellKit::LanguageName(code);
            // The comparison spans the folders searched so far, so an earlier folder takes
            // precedence over a later one.
            if (std::any_of(found.begin(), found.end(), [&](const Files& f) { return f.language == language; }))
                continue;
            found.push_back({language, index.string(), data.string()});
        }
    }
    return found;
}

void AddEntry(QMThesaurusMeaning& meaning, const std::string& entry) {
    std::string word = Trimmed(entry);
    std::string kind;
    // The last " (" is taken, so parentheses earlier in the entry stay part of the word. For "fast
    // (related term)" open is 4 and the size 19, which gives 12 characters from position 6:
    // "related term".
    const size_t open = word.rfind(" (");
    if (open != std::string::npos && word.back() == ')') {
        kind = word.substr(open + 2, word.size() - open - 3);
        word = Trimmed(word.substr(0, open));
    }
    if (word.empty()) return;
    // An entry with no kind, or with empty parentheses, is a synonym; a kind not named here goes
    // to compareTo.
    if (kind.empty() || kind == "similar term") meaning.synonyms.insert(word);
    else if (kind == "related term") meaning.related.insert(word);
    else if (kind == "antonym") meaning.antonyms.insert(word);
    else if (kind == "contrasting term") meaning.contrasting.insert(word);
    else meaning.compareTo.insert(word);
}

std::unique_ptr<Thesaurus> Thesaurus::Open(const std::string& indexPath, const std::string& dataPath) {
    if (!IsFile(indexPath) || !IsFile(dataPath)) return nullptr;
    std::unique_ptr<Thesaurus> thesaurus(new Thesaurus);
    thesaurus->fThes = std::make_unique<MyThes>(indexPath.c_str(), dataPath.c_str());
    // The constructor cannot return a failure, so the encoding is what tells whether the files
    // were opened.
    const char* encoding = thesaurus->fThes->get_th_encoding();
    if (!encoding) return nullptr;  // the index could not be read
    std::string name = encoding;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name == "UTF-8" || name == "UTF8") thesaurus->fUTF8 = true;
    else if (name == "ISO8859-1" || name == "ISO-8859-1" || name == "LATIN1") thesaurus->fUTF8 = false;
    else return nullptr;
    return thesaurus;
}

Thesaurus::~Thesaurus() = default;

// Runs a whole lookup, so a caller that needs the meanings as well does better to call LookUp
// once.
bool Thesaurus::Knows(const std::string& word) const { return !LookUp(word).empty(); }

std::vector<QMThesaurusMeaning> Thesaurus::LookUp(const std::string& word) const {
    std::vector<QMThesaurusMeaning> meanings;
    // The limit is in bytes of program text, before conversion to the file's encoding.
    if (word.empty() || word.size() > 100) return meanings;
    auto toFile = [this](const std::string& text) { return fUTF8 ? QMCodePage::ToUTF8(text) : text; };
    auto fromFile = [this](const char* text) {
        return fUTF8 ? QMCodePage::FromUTF8(text ? text : "") : std::string(text ? text : "");
    };
    // Lower case is tried only when the word as given finds nothing, so meanings of the two forms
    // are not mixed.
    for (const std::string& tried : {word, Lowered(word)}) {
        const std::string key = toFile(tried);
        mentry* entries = nullptr;
        const int count = fThes->Lookup(key.c_str(), static_cast<int>(key.size()), &entries);
        if (count <= 0 || !entries) continue;
        for (int i = 0; i < count; ++i) {
            QMThesaurusMeaning meaning;
            // The headword is the word as asked for, even when its lower-case form was the one
            // found.
            meaning.headword = word;
            // The line starts "(adj) first entry": the part of speech in
            // parentheses, then the first entry again.
            const std::string definition = fromFile(entries[i].defn);
            if (definition.size() > 2 && definition.front() == '(') {
                // For "(adj) fast" the closing parenthesis is at 4, so three characters from
                // position 1 give "adj".
                const size_t close = definition.find(')');
                if (close != std::string::npos) meaning.partOfSpeech = definition.substr(1, close - 1);
            }
            for (int j = 0; j < entries[i].count; ++j) AddEntry(meaning, fromFile(entries[i].psyns[j]));
            meanings.push_back(std::move(meaning));
        }
        // MyThes owns the entries and must release them with the same count; the strings were
        // copied above.
        fThes->CleanUpAfterLookup(&entries, count);
        break;
    }
    return meanings;
}

}  // namespace QMThesaurusKit
