/*
 * Feeds a spelling engine the words of a script's lists. The engine is started first and asked
 * before each entry whether it is ready; an entry is then split into words, and each word is
 * handed over in four forms.
 */
#include "QMScriptSpellWords.h"

#include "QMTypefillParsers.h"

#include <cctype>

namespace {

std::string LowerCase(std::string text) {
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string TitleCase(const std::string& word) {
    std::string title = LowerCase(word);
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

void AddEntryWords(QMSpellWordSink& engine, const std::string& entry) {
    std::string word;
    // The added blank closes the last word, so it needs no step after the loop. "BOB (V.O.)" gives
    // "BOB" and "V.O."; separators in a row give no empty words.
    for (char c : entry + ' ') {
        if (c == ' ' || c == '\t' || c == '\r' || c == '(' || c == ')') {
            if (!word.empty()) AddWordToSpellEngine(engine, word);
            word.clear();
        } else {
            word += c;
        }
    }
}

}  // namespace

// Forms may repeat: "BOB" arrives as "BOB", "BOB", "Bob" and "bob", so a sink must accept the same
// word twice.
void AddWordToSpellEngine(QMSpellWordSink& engine, const std::string& word) {
    engine.AcceptWord(word);
    engine.AcceptWord(QMUpperASCII(word));
    engine.AcceptWord(TitleCase(word));
    engine.AcceptWord(LowerCase(word));
}

void AddScriptWordsToSpellEngine(const QMScriptWordLists& lists, bool automaticContinueds,
                                 QMSpellWordSink& engine) {
    const std::vector<std::string>* order[] = {&lists.characters, &lists.locations,
                                               &lists.sceneIntros, &lists.extensions,
                                               &lists.timesOfDay, &lists.transitions};
    engine.EnsureStarted();
    for (const auto* list : order) {
        for (const std::string& entry : *list) {
            if (engine.IsReady()) AddEntryWords(engine, entry);
        }
    }
    if (automaticContinueds && !lists.contdMark.empty())
        AddWordToSpellEngine(engine, lists.contdMark);
}
