#pragma once

// The spelling engine: one program-wide object that owns the loaded
// dictionary, the user dictionary and the list of words to accept for the
// active document, and holds the three spelling options (kept in the
// settings under "SpeL": a reserved text, then capitalisation, repeated
// words and automatic checking as bools).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMStreamObject.h"
#include "QMThesaurusKit.h"

class QMUserDictionary;

// What CheckWord reports about a word.
enum QMSpellingProblemKind : int32_t {
    kMisspeltWord = 0,
    kRepeatedWord = 1,
    kUncapitalisedStart = 2,
    kNothingToReport = 3,
};

class QMSpellCheckEngineImp : public QMAbstractSingleton<QMSpellCheckEngineImp>, public QMStreamObject {
public:
    static constexpr const char* kOptionsTag = "SpeL";
    static constexpr const char* kOptionsChanged = "Spelling Options Changed";

    virtual bool IsUserDictionaryOpen() const = 0;
    virtual QMUserDictionary* GetUserDictionary() = 0;
    // False when the word could not be added.
    virtual bool IgnoreWord(const std::string& word) = 0;
    virtual bool UnignoreWord(const std::string& word) = 0;
    virtual void ClearIgnoredWords() = 0;
    virtual void Load() {}
    // Starts reading the dictionaries on a thread of their own, so that a
    // window is not held up while they load; the first start takes what
    // was read (waiting for the rest). Nothing once started.
    virtual void Preload() {}
    // True while that read is still going on.
    virtual bool IsPreloading() const { return false; }
    virtual void Unload() {}
    virtual bool IsSpellingLoaded() const = 0;
    // The next word checked in the context starts a paragraph.
    virtual void SetParagraphStart(bool start, int32_t context) = 0;
    virtual std::vector<std::string> GetSuggestions(const std::string& word) = 0;
    virtual void ResetContext(int32_t context) = 0;
    virtual QMSpellingProblemKind CheckWord(const std::string& word, int32_t context) = 0;
    // Why spelling cannot be checked (no dictionary), or why learned words
    // are not kept (a user dictionary that cannot be read); "" when all is
    // well.
    virtual std::string GetStatusMessage() const { return std::string(); }

    // The thesaurus of the thesaurus language; without one every lookup
    // is empty.
    virtual bool IsThesaurusLoaded() const { return false; }
    virtual std::vector<QMThesaurusMeaning> LookUpThesaurus(const std::string& /*word*/) { return {}; }
    // Words spelled like the word that the thesaurus knows.
    virtual std::set<std::string> GetThesaurusSuggestions(const std::string& /*word*/) { return {}; }
    // The languages that have a thesaurus.
    virtual std::set<std::string> GetThesaurusLanguages() const { return {}; }
    virtual std::string GetThesaurusLanguage() const { return std::string(); }
    // Reloads for another language; nothing for the current one.
    virtual void SetThesaurusLanguage(const std::string& /*name*/) {}

    // Whose words to accept the engine holds: the id of one text's
    // spelling data (QMSpellCheckDocData::GetId), 0 when they are no
    // text's. A spell check over another text empties the list first, so
    // that a word ignored in one script is not ignored in the others.
    uint64_t GetIgnoredWordsOwner() const { return fIgnoredWordsOwner; }
    void SetIgnoredWordsOwner(uint64_t owner) { fIgnoredWordsOwner = owner; }

    bool GetAutomaticSpellChecking() const { return fAutomaticSpellChecking; }
    bool GetCheckRepeatedWords() const { return fCheckRepeatedWords; }
    bool GetCheckCapitalization() const { return fCheckCapitalization; }
    // Each stores the option and posts "Spelling Options Changed".
    void SetAutomaticSpellChecking(bool on);
    void SetCheckRepeatedWords(bool on);
    void SetCheckCapitalization(bool on);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // Loads on the first call; later calls do nothing.
    void StartOnce() {
        if (fStarted) return;
        fStarted = true;
        Load();
    }

protected:
    QMSpellCheckEngineImp() = default;
    bool HasStarted() const { return fStarted; }
    // The options from the settings, when there are settings.
    void ReadOptions();
    void WriteOptions() const;

private:
    bool fAutomaticSpellChecking = true;
    bool fCheckRepeatedWords = true;
    bool fCheckCapitalization = true;
    bool fStarted = false;
    uint64_t fIgnoredWordsOwner = 0;
};

// Registered while the program has no spelling: nothing is loaded, every
// word passes.
class QMNullSpellCheckEngine : public QMSpellCheckEngineImp {
public:
    bool IsUserDictionaryOpen() const override { return false; }
    QMUserDictionary* GetUserDictionary() override { return nullptr; }
    bool IgnoreWord(const std::string&) override { return true; }
    bool UnignoreWord(const std::string&) override { return true; }
    void ClearIgnoredWords() override {}
    bool IsSpellingLoaded() const override { return false; }
    void SetParagraphStart(bool, int32_t) override {}
    std::vector<std::string> GetSuggestions(const std::string&) override { return {}; }
    void ResetContext(int32_t) override {}
    QMSpellingProblemKind CheckWord(const std::string&, int32_t) override { return kNothingToReport; }
};

// The engine, loaded on the first call in the process; callers that need
// spelling then ask IsSpellEngineReady. Null when no engine is registered.
QMSpellCheckEngineImp* EnsureSpellEngineStarted();
bool IsSpellEngineReady();
