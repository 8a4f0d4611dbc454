#pragma once

// Spell-as-you-type. QMSpellCheckProcessor walks the visible text in
// portions at idle time (every 500 ms of continued idleness) and asks its
// session for the problems in each portion, widened to whole paragraphs:
// every problem found is marked (the text's adornment attribute, -1; no
// undo record, the document stays unmodified) and the text between
// problems unmarked. The word the caret is in or touches is left unmarked
// and looked at again later, so a word is not marked while it is typed.
// With automatic checking off in the engine's options, marks are removed
// instead. Marks are drawn on screen only, never printed.
//
// QMAutoSpellChecker ties a processor to the notifications: "Invalidate
// Range" for its text (from its own session, or from a session no
// checker owns, such as the spelling dialog's) queues the range again,
// "Spelling Options Changed" queues the whole text. QMSPAutoSpellChecker
// is the script's: its session's cache update also accepts the words of
// the script's Typefill lists (names, locations). Its owner makes it go
// before the script.

#include <memory>
#include <string>
#include <vector>

#include "QMObserver.h"
#include "QMSpellCheck.h"
#include "QMTextProcessor.h"

class QMSPText;
class QMTextInterface;

class QMSpellCheckProcessor : public QMTextProcessor {
public:
    // The idle rate: twice a second of continued idleness.
    static constexpr double kIdleRate = 2.0;
    static constexpr int32_t kMarked = -1;
    static constexpr int32_t kUnmarked = 0;

    // Registers with the idle loop when the program has one.
    QMSpellCheckProcessor(QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck);

    QMSpellCheck& GetSpellCheck() const { return *fSpellCheck; }
    // Not while the only visible work is the word at the caret.
    bool IsReady() override;
    // Queues the whole text when automatic checking was switched since
    // the last run.
    void ProcessPending(int32_t budget) override;
    void ProcessRange(const Range& range, std::vector<Range>& again) override;

private:
    void SetMark(const Range& range, int32_t value);
    Range WordAtCaret() const;

    std::shared_ptr<QMSpellCheck> fSpellCheck;
    bool fAutomatic = true;
    // The problem last left unmarked because the caret was in it.
    Range fWaitingAtCaret{0, 0};
};

class QMAutoSpellChecker : public QMObserver, public QMSpellCheckProcessor {
public:
    // Takes the session over (its "Invalidate Range" messages are then
    // heard by this checker only), listens for the text's messages,
    // enables processing and queues the whole text.
    QMAutoSpellChecker(QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck);
    ~QMAutoSpellChecker() override;
    QMAutoSpellChecker(const QMAutoSpellChecker&) = delete;
    QMAutoSpellChecker& operator=(const QMAutoSpellChecker&) = delete;

    void Notify(const QMNotification& notification) override;

    // The word of the range goes into the user dictionary / is ignored in
    // the whole document; the visible text is checked again first.
    void LearnWordAt(const Range& range);
    void IgnoreWordAt(const Range& range);
    // Ignores the occurrence and has the visible text checked again.
    void IgnoreRange(const Range& range);
    void ResetEngine();
    QMSpellingResult FindMisspelling(const Range& range);
    // Queues the message's range unless it comes from the spell check of
    // another background checker.
    void OnInvalidateRange(const QMSpellingInvalidateRangeMessage& message);

private:
    std::string TextOf(const Range& range) const;
};

class QMSPAutoSpellChecker : public QMAutoSpellChecker {
public:
    // The text is the script's text object. The checker also hears its
    // script's "Script Destroyed": it checks nothing from then on.
    QMSPAutoSpellChecker(QMSPText& script, QMTextInterface& text, std::shared_ptr<QMSpellCheck> spellCheck);

    void Notify(const QMNotification& notification) override;
    bool IsScriptGone() const { return fScriptGone; }

private:
    QMSPText& fScript;
    bool fScriptGone = false;
};
