#pragma once

// The linguistic kit under the spelling engine: a thin layer over Hunspell
// that gives the engine the few operations it needs (open a language's
// dictionary, a list of words to accept, a checking context that knows the
// words before, lookups through an ordered chain of word sources,
// suggestions) in the kit's own character set.
//
// The kit's character set (code 1) is Windows-1252, the program's own, so
// kit text is program text; the kit converts to the dictionary's encoding
// at its edge.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Hunhandle;
class QMUserDictionaryFile;

namespace QMSpellKit {

// The character-set code of kit text (Windows-1252).
inline constexpr int32_t kCharacterSet = 1;

// Condition bits that CheckWord sets in a context.
inline constexpr uint32_t kNothingToCheck = 0x2;      // no letter in the word
inline constexpr uint32_t kSingleLetter = 0x80;       // a word of one letter
inline constexpr uint32_t kHasDigit = 0x800;          // letters mixed with digits
inline constexpr uint32_t kUncapitalisedStart = 0x4000;  // lower case after a sentence end
inline constexpr uint32_t kRepeatedWord = 0x8000;     // the same word as the one before

// The Hunspell file stem of a language name ("English (United States)" ->
// "en_US"); a name that is already a stem ("en_US") is kept; "" when the
// name is unknown.
std::string LanguageCode(std::string_view languageName);
// The language name of a Hunspell file stem ("en_US" -> "English (United
// States)"); a stem the kit has no name for names itself.
std::string LanguageName(std::string_view code);
// The system's dictionary folders, in the order they are searched.
std::vector<std::string> SystemDictionaryFolders();

// One main dictionary: the .aff and .dic pair of one language.
class Dictionary {
public:
    // Null when either file is missing, the dictionary's encoding is one
    // the kit cannot convert to or the spelling library cannot be loaded
    // (QMHunspellLibrary::Failure() then says why).
    static std::unique_ptr<Dictionary> Open(const std::string& affPath, const std::string& dicPath);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Kit text in, true when the dictionary knows the word.
    bool Knows(std::string_view word) const;
    // Corrections, best first, in kit text; words the kit's character set
    // cannot hold are left out.
    std::vector<std::string> Suggest(std::string_view word) const;
    // The word's stems by the dictionary's affix rules ("hammers" gives
    // "hammer"), in kit text; empty for a word it does not know.
    std::vector<std::string> Stems(std::string_view word) const;

private:
    Dictionary() = default;
    std::string ToDictionary(std::string_view kitText, bool& ok) const;
    std::string FromDictionary(const std::string& text, bool& ok) const;
    struct Closer {
        void operator()(Hunhandle* handle) const;
    };
    std::unique_ptr<Hunhandle, Closer> fHunspell;
    bool fUTF8 = true;
};

// Words to accept as they are (the ignored words of the active document).
// A word listed in lower case is also accepted capitalised and in capitals,
// one listed capitalised also in capitals, as the user dictionary does;
// a word with a trailing period also when listed without it.
class WordList {
public:
    explicit WordList(size_t capacity) : fCapacity(capacity) {}
    bool Find(const std::string& word) const { return fWords.count(word) != 0; }
    // False when the list is full.
    bool Add(const std::string& word);
    bool Delete(const std::string& word) { return fWords.erase(word) != 0; }
    void Clear() { fWords.clear(); }
    bool Accepts(const std::string& word) const;

private:
    bool AcceptsAsListed(const std::string& word) const;

    size_t fCapacity;
    std::set<std::string> fWords;
};

// The ordered word sources one lookup consults.
struct Chain {
    const WordList* ignoredWords = nullptr;
    const Dictionary* dictionary = nullptr;
    QMUserDictionaryFile* userDictionary = nullptr;
    // Also a possessive ("'s") of a word a source knows.
    bool Lookup(const std::string& normalisedForm) const;

private:
    bool LookupAsWritten(const std::string& form) const;
};

// A checking context: what the words before tell about the next one.
class Context {
public:
    void Reset();
    void SetParagraphStart(bool start);
    // Sets the condition bits and the normalised form of the word (kit text).
    void CheckWord(std::string_view word);
    uint32_t GetConditions() const { return fConditions; }
    const std::string& GetNormalisedForm() const { return fNormalised; }

private:
    uint32_t fConditions = 0;
    std::string fNormalised;
    std::string fPreviousWord;  // lower-cased normalised form
    bool fSentenceStart = true;
};

// The word with its surrounding punctuation and quotes removed.
std::string NormalisedForm(std::string_view word);

// Letter classes and case maps of the kit's character set.
bool IsUpper(unsigned char c);
bool IsLower(unsigned char c);
bool IsLetter(unsigned char c);
unsigned char ToLower(unsigned char c);
unsigned char ToUpper(unsigned char c);

}  // namespace QMSpellKit
