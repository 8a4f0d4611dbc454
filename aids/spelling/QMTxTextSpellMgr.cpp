/*
 * Walks a text word by word, has the spelling engine judge each word and returns the first problem
 * that no rule, setting or earlier answer excuses. FindNextProblem reads one Stretch of
 * characters, ScanWord cuts words from it, and ShouldIgnoreIn looks back in the same Stretch.
 * Scanned offsets are relative to the Stretch's base and are shifted back before they leave. The
 * engine's list of ignored words passes between documents and carries an owner id, which is
 * compared before this document's words are added.
 */
#include "QMTxTextSpellMgr.h"

#include <algorithm>
#include <array>

#include "QMIgnoreUncapPolicy.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSpellCheckDocData.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTextInterface.h"
#include "QMTxText.h"
#include "QMUserDictionary.h"

namespace {

constexpr std::array<unsigned char, 25> kDelimiters = {
    ' ', '\n', '\t', '/', '`', '~', '@', '#', '^', '&', '*', '(', ')', '=', '+', '"', '{', '}', '[', ']', '|',
    0x93, 0x94, 0x96, 0x97};

// Built at compile time, so the scanner's test of a character is a single array read.
constexpr std::array<bool, 256> MakeDelimiterTable() {
    std::array<bool, 256> table{};
    for (unsigned char c : kDelimiters) table[c] = true;
    return table;
}
constexpr std::array<bool, 256> kDelimiterTable = MakeDelimiterTable();

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Plain ASCII comparisons: std::isalnum would depend on the locale and is undefined for negative
// char values.
bool IsAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Characters cut from the end of a reported word. The carriage return is among them because
// ScanWord keeps it as a word's last character.
bool IsShortened(char c) { return c == '!' || c == '.' || c == '?' || c == '\r' || c == ',' || c == ';'; }

}  // namespace

bool QMIgnoreUncapInParentheticals::ShouldIgnore(int32_t position) {
    return fText.GetTypeCodeAt(position) == kParenthetical;
}

std::shared_ptr<QMIgnoreUncapPolicy> QMIgnoreUncapPolicyFor(QMTextInterface* text) {
    // A script's text object is not the script: the script owns it.
    if (QMSPText* script = ScriptTextOf(text)) return std::make_shared<QMIgnoreUncapInParentheticals>(*script);
    return std::make_shared<QMIgnoreUncapPolicy>();
}

// A null policy is replaced by the base one, so IgnoreUncapitalised can call fPolicy without a
// test.
QMTxTextSpellMgr::QMTxTextSpellMgr(QMTextInterface* text, std::shared_ptr<QMIgnoreUncapPolicy> policy)
    : fText(text), fPolicy(policy ? std::move(policy) : std::make_shared<QMIgnoreUncapPolicy>()) {}

bool QMTxTextSpellMgr::IsDelimiter(unsigned char c) { return kDelimiterTable[c]; }

// Skips delimiters, then collects characters up to the next delimiter, a carriage return or 255
// characters; a longer run comes out in pieces over later calls. With nothing left, found is not
// set and start and end both give the stopping place. "ab[]cd" gives the text "abcd" with start 0
// and end 6, so end minus start can exceed the length of the text.
QMSpellWord QMTxTextSpellMgr::ScanWord(const std::string& text, int32_t from) {
    QMSpellWord word;
    const auto length = static_cast<int32_t>(text.size());
    int32_t at = std::max(from, 0);
    while (at < length && IsDelimiter(static_cast<unsigned char>(text[at]))) ++at;
    if (at >= length) {
        word.start = word.end = at;
        return word;
    }
    word.found = true;
    word.start = at;
    word.text.push_back(text[at++]);
    // A carriage return is no delimiter: it is taken into the word and then ends it, so a return
    // standing alone is a word of one character.
    while (at < length && word.text.size() < kMaxScannedWord && word.text.back() != '\r') {
        // "[]" stands for an embedded object inside a word: read past it.
        if (text[at] == '[' && at + 1 < length && text[at + 1] == ']') {
            at += 2;
            continue;
        }
        if (IsDelimiter(static_cast<unsigned char>(text[at]))) break;
        word.text.push_back(text[at++]);
    }
    word.end = at;
    return word;
}

QMTxTextSpellMgr::Stretch QMTxTextSpellMgr::Read(int32_t start, int32_t end) {
    Stretch stretch;
    if (!fText) return stretch;
    constexpr int32_t kLookBack = 16;  // the rules read at most 10 back
    const int32_t length = fText->GetTextLength();
    // Clamped so that the look-back cannot pass the start of the text: a search from 100 reads
    // from 84, one from 5 reads from 0.
    stretch.base = std::clamp(start - kLookBack, 0, length);
    // A word that starts before the end may run on for the longest word
    // the scanner takes, and "[]" pairs inside it are read past.
    const int64_t last = static_cast<int64_t>(std::max(end, start)) + 2 * static_cast<int64_t>(kMaxScannedWord) + 2;
    // The sum is made in 64 bits so that an end near the int32_t limit cannot overflow before the
    // clamp. For an end of 100 the read stops at 612 or at the end of the text.
    const int32_t stop = static_cast<int32_t>(std::clamp<int64_t>(last, stretch.base, length));
    // The words as the writer sees them: a heading or a cue whose element
    // shows it in capitals is checked in capitals ("int. kitchen" is
    // "INT. KITCHEN", no sentence start in lower case). The case styles
    // change no offset.
    stretch.text = fText->GetText(QMRangeSpec(stretch.base, stop), QMCaseStyles::kApply, QMObjectMarks::kKeep);
    return stretch;
}

// Null both for a session without a text and for a text of another class; the data getters below
// pass that null on.
QMTxText* QMTxTextSpellMgr::GetTxText() const { return dynamic_cast<QMTxText*>(fText); }

QMSpellCheckDocData* QMTxTextSpellMgr::GetDocData() const {
    QMTxText* text = GetTxText();
    return text ? &text->GetSpellCheckData() : nullptr;
}

QMSpellCheckDocData* QMTxTextSpellMgr::GetWordsData() const {
    QMTxText* text = GetTxText();
    return text ? &text->GetSpellingWordsText().GetSpellCheckData() : nullptr;
}

// An offset inside a word gives only the rest of that word, since the scan never steps back to its
// start.
QMSpellWord QMTxTextSpellMgr::GetWordAt(int32_t offset) {
    if (!fText) return QMSpellWord{};
    const Stretch stretch = Read(offset, offset);
    QMSpellWord word = ScanWord(stretch.text, offset - stretch.base);
    word.start += stretch.base;
    word.end += stretch.base;
    return word;
}

QMGenericRange<int> QMTxTextSpellMgr::ResolveRange(const QMRangeSpec& range) {
    // Without a text the start lies past the end, so a loop from start to end does nothing.
    return fText ? fText->ResolveRange(range) : QMGenericRange<int>(0x7FFFFFFF, 0);
}

void QMTxTextSpellMgr::InvalidateRange(const QMRangeSpec& range, bool pendingSet) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    if (!fText || !center) return;
    // Resolved before posting, so the message carries offsets as they are now.
    const QMSpellingInvalidateRangeMessage message(this, QMRangeSpec(fText->ResolveRange(range)), pendingSet);
    center->PostMessage(QMNotification(message, fText->AsSender()));
}

void QMTxTextSpellMgr::ResetContext(int32_t context) {
    if (QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted()) engine->ResetContext(context);
}

// True tells the caller that the engine's list is now empty and this document's words still have
// to be handed over. False covers two cases: engine or data not ready, and a list that was already
// this document's.
bool QMTxTextSpellMgr::UseOwnIgnoredWords() {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    const QMSpellCheckDocData* data = GetWordsData();
    if (!engine || !engine->IsSpellingLoaded() || !data || engine->GetIgnoredWordsOwner() == data->GetId()) return false;
    engine->ClearIgnoredWords();
    engine->SetIgnoredWordsOwner(data->GetId());
    return true;
}

void QMTxTextSpellMgr::RefreshIgnoredWords() {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    QMSpellCheckDocData* data = GetWordsData();
    if (!engine || !engine->IsSpellingLoaded() || !data) return;
    // The result does not matter here, as the words are handed over below in either case. It has
    // to come before that loop, or the emptying would remove them again.
    UseOwnIgnoredWords();
    PostCacheUpdate();
    for (const std::string& word : data->GetIgnoredWords()) engine->IgnoreWord(word);
    InvalidateRange(QMProgramRangeSpecs::Document(), false);
}

QMSpellingProblem QMTxTextSpellMgr::FindNextProblem(const QMRangeSpec& range, int32_t context) {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (!engine || !engine->IsSpellingLoaded() || !fText) return QMSpellingProblem{};
    RefreshIgnoredWords();
    const QMGenericRange<int> bounds = fText->ResolveRange(range);
    // Offset 0 has no character before it, so the engine is told outright that a paragraph starts.
    if (bounds.GetStart() == 0) engine->SetParagraphStart(true, context);
    const Stretch text = Read(bounds.GetStart(), bounds.GetEnd());
    int32_t at = bounds.GetStart();
    while (at < bounds.GetEnd()) {
        QMSpellWord word = ScanWord(text.text, at - text.base);
        if (!word.found) break;
        word.start += text.base;
        word.end += text.base;
        const QMSpellingProblemKind kind = engine->CheckWord(word.text, context);
        if (kind != kNothingToReport) {
            // The engine judges the word whole, but the problem is reported without its end
            // punctuation: "home.\r" is reported as four characters. At least one character is
            // kept, so a word of punctuation alone still has a range.
            size_t length = word.text.size();
            while (length > 1 && IsShortened(word.text[length - 1])) --length;
            const QMSpellingProblem problem{kind, word.start, word.start + static_cast<int32_t>(length)};
            if (!ShouldIgnoreIn(problem, text)) return problem;
        }
        // Goes on from the scanner's end, not from the shortened one: a period is no delimiter and
        // would otherwise be scanned as a word of its own.
        at = word.end;
    }
    return QMSpellingProblem{};
}

bool QMTxTextSpellMgr::ShouldIgnore(const QMSpellingProblem& problem) {
    // An empty range at the problem's start is enough, because Read adds the characters before it
    // that the rules look at.
    return ShouldIgnoreIn(problem, Read(problem.start, problem.start));
}

bool QMTxTextSpellMgr::ShouldIgnoreIn(const QMSpellingProblem& problem, const Stretch& text) {
    QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    if (engine) {
        if (problem.kind == kRepeatedWord && !engine->GetCheckRepeatedWords()) return true;
        if (problem.kind == kUncapitalisedStart && !engine->GetCheckCapitalization()) return true;
    }
    if (const QMSpellCheckDocData* data = GetDocData()) {
        // An occurrence counts as ignored only when both ends match, so IgnoreOnce has to be given
        // the start and end of the problem as it was reported.
        for (const QMGenericRange<int>& range : data->GetIgnoredRanges())
            if (range.GetStart() == problem.start && range.GetEnd() == problem.end) return true;
    }
    if (problem.kind == kUncapitalisedStart || problem.kind == kRepeatedWord) {
        if (problem.kind == kUncapitalisedStart) return IgnoreUncapitalised(text, problem.start);
        return IgnoreRepeated(text, problem.start);
    }
    return false;
}

bool QMTxTextSpellMgr::IgnoreUncapitalised(const Stretch& text, int32_t start) {
    if (start <= 0) return fPolicy->ShouldIgnore(start);
    int32_t p = start - 1;
    if (text.At(p) == '(') return true;
    // Two or more periods just before (an ellipsis, spaced or not) do not
    // end a sentence.
    int periods = 0;
    // Looks at up to nine characters, passing over blanks, tabs and returns. For "then" in
    // "Wait... then" it passes the blank, counts three periods and stops at the t, so the problem
    // is ignored. In "Stop. then" it counts one, and the policy decides.
    for (int32_t steps = 0; steps < 9 && p >= 0; ++steps, --p) {
        const char c = text.At(p);
        if (c == '.') ++periods;
        else if (c != '\t' && c != '\r' && c != ' ') break;
    }
    if (periods >= 2) return true;
    return fPolicy->ShouldIgnore(start);
}

// A repeat straight after a line or paragraph break is ignored. Otherwise the nearest character
// that is not white, among the three before the word, decides: "the the" finds the e and is
// reported, "no, no" finds the comma and is ignored. If all three are white, the repeat is
// reported.
bool QMTxTextSpellMgr::IgnoreRepeated(const Stretch& text, int32_t start) {
    if (start <= 0) return false;
    int32_t p = start - 1;
    if (text.At(p) == '\r' || text.At(p) == '\n') return true;
    for (int32_t steps = 0; steps < 3 && p >= 0; ++steps, --p) {
        const char c = text.At(p);
        if (IsWhite(c)) continue;
        return !IsAlnum(c);
    }
    return false;
}

void QMTxTextSpellMgr::IgnoreOnce(const QMGenericRange<int>& range) {
    QMSpellCheckDocData* data = GetDocData();
    if (!data) return;
    std::vector<QMGenericRange<int>> ranges = data->GetIgnoredRanges();
    // Inserting before the first later start keeps a sorted list sorted; a range with an equal
    // start goes after those already there.
    const auto at = std::find_if(ranges.begin(), ranges.end(),
                                 [&](const QMGenericRange<int>& r) { return r.GetStart() > range.GetStart(); });
    ranges.insert(at, range);
    // Clears empty ranges from the whole list, the new one included if it is empty.
    std::erase_if(ranges, [](const QMGenericRange<int>& r) { return r.GetEnd() <= r.GetStart(); });
    data->SetIgnoredRanges(std::move(ranges));
}

void QMTxTextSpellMgr::IgnoreAll(const std::string& word) {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (word.empty() || !engine || !engine->IsSpellingLoaded()) return;
    if (QMSpellCheckDocData* data = GetWordsData()) {
        // The word is stored before the engine's list is touched, because RefreshIgnoredWords
        // reads the stored set and would otherwise miss it.
        std::set<std::string> words = data->GetIgnoredWords();
        words.insert(word);
        data->SetIgnoredWords(std::move(words));
        // The engine's list becomes this document's, its words and the new one.
        if (UseOwnIgnoredWords()) RefreshIgnoredWords();
    }
    // For a text without document data this is the only place the word goes. When the engine does
    // not take it, the document's whole list is handed over again.
    if (!engine->IgnoreWord(word)) RefreshIgnoredWords();
    InvalidateRange(QMProgramRangeSpecs::Document(), false);
}

void QMTxTextSpellMgr::LearnWord(const std::string& word) {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (word.empty() || !engine || !engine->IsSpellingLoaded()) return;
    if (QMUserDictionary* dictionary = engine->GetUserDictionary()) dictionary->AddWord(word);
    // The learned word may stand anywhere in the text, so all of it is invalidated and not just
    // one occurrence.
    InvalidateRange(QMProgramRangeSpecs::Document(), false);
}

void ReplaceIgnoredWords(const std::vector<std::string>& words) {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (!engine) return;
    engine->ClearIgnoredWords();
    // With owner 0, the next UseOwnIgnoredWords for a document with a different id empties this
    // list again.
    engine->SetIgnoredWordsOwner(0);
    for (const std::string& word : words) engine->IgnoreWord(word);
}
