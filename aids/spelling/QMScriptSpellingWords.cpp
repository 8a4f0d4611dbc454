/*
 * Collects a script's character names and Typefill entries as single words in several letter cases
 * and hands them to the spelling engine as words to accept. The set drops duplicates, so each
 * spelling reaches the engine once per call.
 */
#include "QMScriptSpellingWords.h"

#include <cstdint>

#include "QMSpellCheckEngineImp.h"
#include "QMSpellKit.h"
#include "QMTxTextSpellMgr.h"
#include "QMTypefillLists.h"

namespace {

std::string Mapped(std::string word, unsigned char (*map)(unsigned char)) {
    for (char& c : word) c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return word;
}

std::string InitialCapital(const std::string& word) {
    std::string out = Mapped(word, QMSpellKit::ToLower);
    if (!out.empty()) out[0] = static_cast<char>(QMSpellKit::ToUpper(static_cast<unsigned char>(out[0])));
    return out;
}

// Adds four forms of each word scanned from the entry: "McKEE" gives "McKEE", "MCKEE", "Mckee" and
// "mckee".
void AddWordsOf(const std::string& entry, std::set<std::string>& words) {
    for (int32_t at = 0; at < static_cast<int32_t>(entry.size());) {
        const QMSpellWord scanned = QMTxTextSpellMgr::ScanWord(entry, at);
        // A scan that does not advance ends the loop, which would otherwise repeat at the same
        // offset.
        if (!scanned.found || scanned.end <= at) break;
        at = scanned.end;
        const std::string word = QMSpellKit::NormalisedForm(scanned.text);
        if (word.empty()) continue;
        words.insert(word);
        words.insert(Mapped(word, QMSpellKit::ToUpper));
        words.insert(InitialCapital(word));
        words.insert(Mapped(word, QMSpellKit::ToLower));
    }
}

}  // namespace

std::set<std::string> QMScriptSpellingWords(QMSPText& script) {
    std::set<std::string> words;
    const QMTypefillLists lists(script);
    for (int32_t type = 0; type < 6; ++type)
        for (const std::string& entry : lists.NamesOfType(type)) AddWordsOf(entry, words);
    return words;
}

void QMTeachScriptWords(QMSPText& script, QMSpellCheckEngineImp& engine) {
    // Checked first, so an unloaded engine costs no walk through the script's lists.
    if (!engine.IsSpellingLoaded()) return;
    for (const std::string& word : QMScriptSpellingWords(script)) engine.IgnoreWord(word);
}
