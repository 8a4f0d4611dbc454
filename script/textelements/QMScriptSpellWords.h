#pragma once

// Teaches the spelling engine every word of the script's Typefill lists, so
// names, places and intros are not flagged as misspelt.

#include <string>
#include <vector>

// The words of a script's Typefill lists and its CONT'D mark.
struct QMScriptWordLists {
    std::vector<std::string> characters, locations, sceneIntros, extensions, timesOfDay, transitions;
    std::string contdMark;
};

// The spelling engine as the word feeding sees it.
class QMSpellWordSink {
public:
    virtual ~QMSpellWordSink() = default;
    virtual void EnsureStarted() = 0;
    virtual bool IsReady() const = 0;
    virtual void AcceptWord(const std::string& word) = 0;
};

// Hands word to the engine unchanged, in upper, title and lower case.
void AddWordToSpellEngine(QMSpellWordSink& engine, const std::string& word);

// Every list entry split at white space and parentheses (apostrophes and
// hyphens stay inside a word); the CONT'D mark whole when automatic
// character continueds are on.
void AddScriptWordsToSpellEngine(const QMScriptWordLists& lists, bool automaticContinueds,
                                 QMSpellWordSink& engine);
