#pragma once

// The spell-check session over one text: it walks the text word by word
// between two offsets, asks the engine about each word and gives back the
// first problem that is not to be ignored; it carries out the writer's
// answers that outlive one problem (ignore this occurrence, ignore the word
// in the whole document, learn it). It keeps no position of its own.

#include <memory>
#include <string>
#include <vector>

#include "QMIgnoreUncapPolicy.h"
#include "QMSpellCheck.h"

class QMSpellCheckDocData;
class QMTextInterface;
class QMTxText;

class QMTxTextSpellMgr : public QMSpellCheck {
public:
    // The text may be null (a session that finds no words).
    QMTxTextSpellMgr(QMTextInterface* text, std::shared_ptr<QMIgnoreUncapPolicy> policy);

    // Posts "Invalidate Range" with the resolved range and the text as sender.
    void InvalidateRange(const QMRangeSpec& range, bool pendingSet) override;
    void AddIgnoredRange(const QMGenericRange<int>& range) override { IgnoreOnce(range); }
    void ResetEngineState(int32_t context) override { ResetContext(context); }
    QMSpellingResult FindNextMisspelling(const QMRangeSpec& range, int32_t context) override {
        return FindNextProblem(range, context);
    }

    // The word the scanner finds from the offset.
    QMSpellWord GetWordAt(int32_t offset);
    QMGenericRange<int> ResolveRange(const QMRangeSpec& range);
    QMTxText* GetTxText() const;

    // The first problem of the range that is not to be ignored, checked in
    // the engine's context (0 the background checker, 1 the dialog).
    QMSpellingProblem FindNextProblem(const QMRangeSpec& range, int32_t context);
    bool ShouldIgnore(const QMSpellingProblem& problem);
    // The occurrence is ignored from now on in this document.
    void IgnoreOnce(const QMGenericRange<int>& range);
    // The word is ignored everywhere in this document.
    void IgnoreAll(const std::string& word) override;
    // The word goes into the user dictionary.
    void LearnWord(const std::string& word) override;
    void ResetContext(int32_t context);
    // Hands the document's ignored words to the engine again (those of
    // another document it held go first).
    void RefreshIgnoredWords();
    // Makes the engine's words to accept this document's: when they are
    // another document's, the list is emptied and noted as this one's.
    // True when it was emptied.
    bool UseOwnIgnoredWords();

    // The scanner over a text of its own (characters past the end read as
    // blanks).
    static QMSpellWord ScanWord(const std::string& text, int32_t from);
    static bool IsDelimiter(unsigned char c);
    static constexpr size_t kMaxScannedWord = 255;

private:
    // A stretch of the text read once for a search: its characters from
    // base on (characters outside it read as blanks).
    struct Stretch {
        std::string text;
        int32_t base = 0;
        char At(int32_t offset) const {
            const int32_t at = offset - base;
            return at >= 0 && at < static_cast<int32_t>(text.size()) ? text[at] : ' ';
        }
    };
    // The text's own data (its ignored occurrences), and the data whose
    // words it accepts (QMTxText::GetSpellingWordsText).
    QMSpellCheckDocData* GetDocData() const;
    QMSpellCheckDocData* GetWordsData() const;
    // The characters a search of [start, end) reads: the rule checks look
    // a few characters back, and the last word may run on past the end.
    Stretch Read(int32_t start, int32_t end);
    bool ShouldIgnoreIn(const QMSpellingProblem& problem, const Stretch& text);
    bool IgnoreUncapitalised(const Stretch& text, int32_t start);
    bool IgnoreRepeated(const Stretch& text, int32_t start);

    QMTextInterface* fText;
    std::shared_ptr<QMIgnoreUncapPolicy> fPolicy;
};

// Starts the engine if needed and gives it these words to accept in place
// of the list it had; the list is then no document's own.
void ReplaceIgnoredWords(const std::vector<std::string>& words);
