#pragma once

// The background spell checker of one text: it owns a spell check, queues
// the ranges that spell checks announce as changed for its text, and is
// the road by which the spelling commands ignore one occurrence of a word
// and find the misspelt word around a point.

#include <memory>

#include "QMObserver.h"
#include "QMSpellCheck.h"
#include "QMTextProcessor.h"

class QMTextInterface;

class QMAutoSpellChecker : public QMObserver, public QMSpellCheckProcessor {
public:
    // Marks the spell check as owned by a background checker and listens
    // for "Invalidate Range" and "Spelling Options Changed" from the text.
    QMAutoSpellChecker(QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck);
    ~QMAutoSpellChecker() override;
    QMAutoSpellChecker(const QMAutoSpellChecker&) = delete;
    QMAutoSpellChecker& operator=(const QMAutoSpellChecker&) = delete;

    void Notify(const QMNotification& notification) override;

    QMTextInterface& GetText() const { return fText; }
    // Ignores the range and has the visible text checked again.
    void IgnoreRange(const QMGenericRange<int>& range);
    void ResetEngine();
    QMSpellingResult FindMisspelling(const QMGenericRange<int>& range);
    // Queues the message's range unless it comes from the spell check of
    // another background checker.
    void OnInvalidateRange(const QMSpellingInvalidateRangeMessage& message);

private:
    QMTextInterface& fText;
};
