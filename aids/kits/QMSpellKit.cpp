/*
 * Checks words in Windows-1252 text against Hunspell and two lists of accepted words. A Context
 * strips a word of its punctuation and compares it with what the previous word left behind; the
 * normalised form then goes to a Chain, which asks its word sources in a fixed order. Dictionary
 * converts at its edge, so the rest of the code handles single-byte text. Words must reach a
 * Context in text order, with SetParagraphStart(true) at a new paragraph, because the sentence and
 * repetition checks depend on the word before.
 */
#include "QMSpellKit.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "QMCodePage.h"
#include "QMHunspellLibrary.h"
#include "QMUserDictionaryFile.h"

namespace QMSpellKit {

namespace {

struct LanguageName {
    const char* name;
    const char* code;
};

// The languages whose names the program's settings use.
constexpr LanguageName kLanguages[] = {
    {"English (United States)", "en_US"}, {"English (United Kingdom)", "en_GB"},
    {"English (Canada)", "en_CA"},        {"English (Australia)", "en_AU"},
    {"French", "fr_FR"},                  {"German", "de_DE"},
    {"Spanish", "es_ES"},                 {"Italian", "it_IT"},
    {"Dutch", "nl_NL"},                   {"Portuguese (Brazil)", "pt_BR"},
};

bool IsSentenceEnd(char c) { return c == '.' || c == '!' || c == '?'; }

std::string Lowered(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = static_cast<char>(ToLower(static_cast<unsigned char>(c)));
    return out;
}

std::string Capitalised(const std::string& word) {
    std::string out = word;
    if (!out.empty()) out[0] = static_cast<char>(ToUpper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string Uppered(const std::string& word) {
    std::string out = word;
    for (char& c : out) c = static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// 0xD7 is the multiplication sign, which sits among the accented capitals and is no letter. The
// four values below 0xA0 are the capitals Windows-1252 keeps outside that range.
bool IsUpper(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// 0xF7 is the division sign. 0xDF (sharp s) counts as lower case although it has no capital in
// this set, so ToUpper returns it unchanged.
bool IsLower(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == 0x9A || c == 0x9C || c == 0x9E || (c >= 0xDF && c != 0xF7);
}

bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }

// Most pairs lie 32 apart, the ones at 0x8A, 0x8C and 0x8E lie 16 apart, and 0x9F pairs with 0xFF.
// Bytes that are no capitals come back as they are.
unsigned char ToLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F) return 0xFF;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

unsigned char ToUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);
    if (c == 0xFF) return 0x9F;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

// The table is searched first, so "French" gives "fr_FR" although its letters alone would also
// pass as a stem. Spaces, digits, dots and slashes fail the stem test, which keeps path parts out
// of the result.
std::string LanguageCode(std::string_view languageName) {
    for (const auto& language : kLanguages)
        if (languageName == language.name) return language.code;
    // A stem such as "en_US" or "de" names itself.
    const bool isStem = !languageName.empty() && languageName.size() <= 16 &&
                        std::all_of(languageName.begin(), languageName.end(), [](char c) {
                            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
                        });
    return isStem ? std::string(languageName) : std::string();
}

std::string LanguageName(std::string_view code) {
    for (const auto& language : kLanguages)
        if (code == language.code) return language.name;
    return std::string(code);
}

std::vector<std::string> SystemDictionaryFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

// ---- Dictionary

std::unique_ptr<Dictionary> Dictionary::Open(const std::string& affPath, const std::string& dicPath) {
    // The error_code overloads make an unreadable path count as missing instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(affPath, error) || !std::filesystem::is_regular_file(dicPath, error))
        return nullptr;
    const QMHunspellCalls* hunspell = QMHunspellLibrary::Load();
    if (!hunspell) return nullptr;
    std::unique_ptr<Dictionary> dictionary(new Dictionary);
    dictionary->fHunspell.reset(hunspell->create(affPath.c_str(), dicPath.c_str()));
    // From here on the handle belongs to the dictionary, so an early return also closes it through
    // Closer.
    if (!dictionary->fHunspell) return nullptr;
    // Only encodings the two conversion functions handle are accepted; the name is compared in
    // capitals because spellings differ in case.
    const char* named = hunspell->dictionaryEncoding(dictionary->fHunspell.get());
    std::string encoding = named ? named : "";
    std::transform(encoding.begin(), encoding.end(), encoding.begin(), [](unsigned char c) { return std::toupper(c); });
    if (encoding == "UTF-8" || encoding == "UTF8") {
        dictionary->fUTF8 = true;
    } else if (encoding == "ISO8859-1" || encoding == "ISO-8859-1" || encoding == "LATIN1") {
        dictionary->fUTF8 = false;
    } else {
        return nullptr;
    }
    return dictionary;
}

Dictionary::~Dictionary() = default;

// A dictionary exists only once the library has loaded.
void Dictionary::Closer::operator()(Hunhandle* handle) const { QMHunspellLibrary::Load()->destroy(handle); }

// Clears ok when a character has no Latin-1 byte: the curly apostrophe 0x92 is U+2019, above 0xFF.
// The returned text then holds a cut-off byte, so callers must test ok before using it.
std::string Dictionary::ToDictionary(std::string_view kitText, bool& ok) const {
    ok = true;
    if (fUTF8) return QMCodePage::ToUTF8(kitText);
    // Latin-1: the code points below 256 are its bytes.
    std::string out;
    for (unsigned char c : kitText) {
        const char32_t point = QMCodePage::ToCodePoint(c);
        if (point > 0xFF) ok = false;
        out.push_back(static_cast<char>(point));
    }
    return out;
}

std::string Dictionary::FromDictionary(const std::string& text, bool& ok) const {
    ok = true;
    if (fUTF8) {
        // '\0' stands in for a character that Windows-1252 lacks. The text came from a C string
        // and holds no zero of its own, so a zero in the result means the conversion lost
        // something.
        std::string out = QMCodePage::FromUTF8(text, '\0');
        ok = out.find('\0') == std::string::npos;
        return out;
    }
    std::string out;
    for (unsigned char c : text) {
        const int byte = QMCodePage::FromCodePoint(c);
        if (byte < 0) ok = false;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// A word the dictionary's encoding cannot hold counts as unknown without asking Hunspell.
bool Dictionary::Knows(std::string_view word) const {
    bool ok = true;
    const std::string converted = ToDictionary(word, ok);
    return ok && QMHunspellLibrary::Load()->spell(fHunspell.get(), converted.c_str()) != 0;
}

std::vector<std::string> Dictionary::Suggest(std::string_view word) const {
    bool ok = true;
    const std::string converted = ToDictionary(word, ok);
    std::vector<std::string> out;
    if (!ok) return out;
    const QMHunspellCalls& hunspell = *QMHunspellLibrary::Load();
    char** list = nullptr;
    const int count = hunspell.suggest(fHunspell.get(), &list, converted.c_str());
    for (int i = 0; i < count; ++i) {
        // FromDictionary sets ok afresh for each entry, so one suggestion that cannot be converted
        // does not discard those after it.
        std::string back = FromDictionary(list[i], ok);
        if (ok) out.push_back(std::move(back));
    }
    // The entries have been copied by now; Hunspell allocated the list and has to free it, with
    // the same count.
    if (list) hunspell.freeList(fHunspell.get(), &list, count);
    return out;
}

std::vector<std::string> Dictionary::Stems(std::string_view word) const {
    bool ok = true;
    const std::string converted = ToDictionary(word, ok);
    std::vector<std::string> out;
    if (!ok || converted.empty()) return out;
    const QMHunspellCalls& hunspell = *QMHunspellLibrary::Load();
    char** list = nullptr;
    const int count = hunspell.stem(fHunspell.get(), &list, converted.c_str());
    for (int i = 0; i < count; ++i) {
        std::string back = FromDictionary(list[i], ok);
        // Different affix rules can lead to the same stem, so repeats are dropped while the order
        // of first appearance is kept.
        if (ok && std::find(out.begin(), out.end(), back) == out.end()) out.push_back(std::move(back));
    }
    if (list) hunspell.freeList(fHunspell.get(), &list, count);
    return out;
}

// ---- WordList

bool WordList::Add(const std::string& word) {
    // Comes before the capacity test so that adding a listed word again succeeds even when the
    // list is full.
    if (fWords.count(word)) return true;
    if (fWords.size() >= fCapacity) return false;
    fWords.insert(word);
    return true;
}

bool WordList::Accepts(const std::string& word) const {
    // A word with a trailing period ("V.O.", "etc.") is also accepted when
    // listed without it, as the user dictionary accepts it.
    if (word.size() > 1 && word.back() == '.' && AcceptsAsListed(word.substr(0, word.size() - 1))) return true;
    return AcceptsAsListed(word);
}

bool WordList::AcceptsAsListed(const std::string& word) const {
    if (fWords.count(word)) return true;
    // A capitalised or all-capitals form of a listed word.
    const std::string lower = Lowered(word);
    // With "hammer" listed, "Hammer" and "HAMMER" pass, but "hAmmer" matches neither form and
    // fails.
    if (fWords.count(lower) && (word == Capitalised(lower) || word == Uppered(lower))) return true;
    // With "Zorbulon" listed, "ZORBULON" passes here and "zorbulon" does not, so a name keeps its
    // capital.
    const std::string capital = Capitalised(lower);
    return fWords.count(capital) && word == Uppered(lower);
}

// ---- Chain

bool Chain::Lookup(const std::string& normalisedForm) const {
    // A token of nothing but punctuation normalises to an empty form and is not reported as
    // misspelt.
    if (normalisedForm.empty()) return true;
    if (LookupAsWritten(normalisedForm)) return true;
    // A possessive of a known word ("Zorbulon's") is known: the
    // dictionary's own rules cover its words, not the names a script or
    // the writer adds.
    const size_t size = normalisedForm.size();
    // At least one character must stand before the ending, so a bare "'s" is not reduced to an
    // empty word.
    return size > 2 && normalisedForm[size - 2] == '\'' && (normalisedForm[size - 1] == 's' || normalisedForm[size - 1] == 'S') &&
           LookupAsWritten(normalisedForm.substr(0, size - 2));
}

// The first source that knows the form settles it, and a null source is skipped.
bool Chain::LookupAsWritten(const std::string& form) const {
    if (ignoredWords && ignoredWords->Accepts(form)) return true;
    if (dictionary && dictionary->Knows(form)) return true;
    return userDictionary && userDictionary->Knows(form);
}

// ---- Context

std::string NormalisedForm(std::string_view word) {
    auto trailing = [](char c) {
        return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\r' || c == '\n' ||
               c == '\'' || c == '"' || c == ')' || c == '\x92' || c == '\x94';
    };
    auto leading = [](char c) { return c == '\'' || c == '"' || c == '(' || c == '\x91' || c == '\x93'; };
    // Both ends shrink first, then a period may be taken back: "(V.O.)" shrinks to "V.O", which
    // has an inner period, and ends as "V.O.".
    size_t start = 0, end = word.size();
    while (start < end && leading(word[start])) ++start;
    while (end > start && trailing(word[end - 1])) --end;
    // A word written as an abbreviation keeps its final period ("etc.").
    if (end < word.size() && word[end] == '.' && end - start >= 1 && word.substr(start, end - start).find('.') != std::string_view::npos)
        ++end;
    return std::string(word.substr(start, end - start));
}

void Context::Reset() {
    fConditions = 0;
    fNormalised.clear();
    fPreviousWord.clear();
    fSentenceStart = true;
}

// False changes nothing, so a sentence start found by the previous word survives. True also
// forgets that word, so the same word across a paragraph break is not a repetition.
void Context::SetParagraphStart(bool start) {
    if (!start) return;
    fSentenceStart = true;
    fPreviousWord.clear();
}

// Judges the word by the state the previous call left, then replaces that state. The bits are set
// anew on each call, and several can be set together.
void Context::CheckWord(std::string_view word) {
    fNormalised = NormalisedForm(word);
    fConditions = 0;
    int letters = 0, digits = 0;
    for (unsigned char c : fNormalised) {
        if (IsLetter(c)) ++letters;
        if (c >= '0' && c <= '9') ++digits;
    }
    const std::string lower = Lowered(fNormalised);
    if (letters == 0) {
        fConditions |= kNothingToCheck;
    } else {
        if (letters == 1 && fNormalised.size() == 1) fConditions |= kSingleLetter;
        if (digits) fConditions |= kHasDigit;
        // At least one letter was counted, so the form is not empty and its first byte can be
        // read.
        if (fSentenceStart && IsLower(static_cast<unsigned char>(fNormalised[0]))) fConditions |= kUncapitalisedStart;
        if (!fPreviousWord.empty() && lower == fPreviousWord) fConditions |= kRepeatedWord;
    }
    // What the word leaves for the next one.
    size_t end = word.size();
    while (end > 0 && (word[end - 1] == '\r' || word[end - 1] == '\n' || word[end - 1] == '"' || word[end - 1] == '\'' ||
                       word[end - 1] == ')' || word[end - 1] == '\x94' || word[end - 1] == '\x92'))
        --end;
    fSentenceStart = end > 0 && IsSentenceEnd(word[end - 1]);
    // A token without letters clears the memory, so "the 12 the" is not a repetition. The
    // comparison is in lower case, so "The the" is one.
    fPreviousWord = letters ? lower : std::string();
}

}  // namespace QMSpellKit
