#pragma once

// The spell check of one text as the background checker and the spelling
// commands reach it: ignored ranges, the engine's state, the search for the
// next misspelt word, and the "Invalidate Range" message by which a spell
// check announces a stretch whose verdicts changed.

#include <cstdint>
#include <memory>
#include <string>

#include "QMGenericRange.h"
#include "QMMessage.h"
#include "QMRangeSpec.h"

class QMNotificationCenter;
class QMObserver;

// The answer of a search for a misspelt word: kind 0 misspelt word, 1
// repeated word, 2 uncapitalised sentence start, 3 nothing found (with the
// no-range offsets).
struct QMSpellingResult {
    static constexpr int32_t kNothingFound = 3;
    int32_t kind = kNothingFound;  // the engine's verdict on the word found
    int32_t start = 2147483647;
    int32_t end = 0;
    friend bool operator==(const QMSpellingResult&, const QMSpellingResult&) = default;
};
using QMSpellingProblem = QMSpellingResult;

// What the word scanner finds from an offset: the word's text, where it
// starts, where scanning stopped (the next scan starts there), and whether
// there was a word at all.
struct QMSpellWord {
    std::string text;
    int32_t start = 0;
    int32_t end = 0;
    bool found = false;
};

class QMSpellCheck {
public:
    // No background checker owns a new spell check.
    static constexpr int32_t kNotOwned = -1;
    static constexpr int32_t kOwnedByChecker = 0;
    // Posted on the spell check's own centre before the document's ignored
    // words go to the engine, so that the owner can add words of its own.
    static constexpr const char* kUpdateCache = "Update Spelling Cache";

    QMSpellCheck();
    virtual ~QMSpellCheck();
    QMSpellCheck(const QMSpellCheck&) = delete;
    QMSpellCheck& operator=(const QMSpellCheck&) = delete;
    // Resolves the spec against the spell check's text and posts, with the
    // text as sender, a QMSpellingInvalidateRangeMessage of the range.
    virtual void InvalidateRange(const QMRangeSpec& range, bool pendingSet) = 0;
    virtual void AddIgnoredRange(const QMGenericRange<int>& range) = 0;
    // Starts the engine when it is not running, then resets its state of
    // the kind (0 or 1).
    virtual void ResetEngineState(int32_t kind) = 0;
    // The first word of the range the engine does not accept in the mode.
    virtual QMSpellingResult FindNextMisspelling(const QMRangeSpec& range, int32_t mode) = 0;
    // The word is ignored everywhere in the document / goes into the user
    // dictionary; either has the whole text checked again.
    virtual void IgnoreAll(const std::string& word) = 0;
    virtual void LearnWord(const std::string& word) = 0;

    // Observers of "Update Spelling Cache", heard on the spell check's own
    // centre only.
    void AddCacheObserver(QMObserver* observer);
    void RemoveCacheObserver(QMObserver* observer);

    int32_t GetOwnerMarker() const { return fOwnerMarker; }
    void SetOwnerMarker(int32_t marker) { fOwnerMarker = marker; }

protected:
    void PostCacheUpdate();

private:
    int32_t fOwnerMarker = kNotOwned;
    std::unique_ptr<QMNotificationCenter> fCenter;  // made for the first observer
};

// "Invalidate Range": the sending spell check, a literal range (start, end,
// anchor) and which of the pending sets should take it.
class QMSpellingInvalidateRangeMessage : public QMMessage {
public:
    static constexpr const char* kName = "Invalidate Range";
    QMSpellingInvalidateRangeMessage(QMSpellCheck* sender, const QMRangeSpec& range, bool pendingSet)
        : fSender(sender), fStart(range.GetStart()), fEnd(range.GetEnd()), fAnchor(range.GetAnchor()),
          fPendingSet(pendingSet) {}

    std::string GetName() const override { return kName; }
    QMSpellCheck* GetSpellCheck() const { return fSender; }
    // A literal spec of the range.
    QMRangeSpec GetRange() const {
        QMRangeSpec range(fStart, fEnd);
        range.SetAnchor(fAnchor);
        return range;
    }
    bool GetPendingSet() const { return fPendingSet; }

private:
    QMSpellCheck* fSender;  // not owned
    int32_t fStart;
    int32_t fEnd;
    const QMTextPosition* fAnchor;  // not owned
    bool fPendingSet;
};
