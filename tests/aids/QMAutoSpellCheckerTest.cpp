/*
 * Tests which ranges an automatic spell checker queues and what it hands on to its spell check. A
 * range travels from the spell check through the process-wide notification center, with the text
 * as sender, to the checker watching that text, which puts it in its recent set or its backlog.
 * The fakes record the calls they receive, so a test acts on the checker or posts a message itself
 * and then reads the sets and records. The fake spell check keeps a reference to its text, so the
 * text is made first and has to outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "QMAutoSpellChecker.h"
#include "QMMessage.h"
#include "QMNotificationCenter.h"
#include "QMParagraphIterator.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpecAccessor.h"
#include "QMTextInterface.h"
#include "StubTextInterface.h"
#include "QMTextPosition.h"

namespace {

using Range = QMGenericRange<int>;

// A text of 100 characters whose ranges resolve to their offsets, clamped
// into the text, all of it visible. Nothing else of it is used.
class FakeText : public StubTextInterface {
public:
    FakeText() : StubTextInterface(std::string(100, ' ')) {}
    // The visible spec is recognised by its address, so only QMProgramRangeSpecs::Visible() itself
    // gives 0 to 100 here; a copy of it would go to the base class like plain offsets.
    Range ResolveRange(const QMRangeSpec& range) override {
        if (&range == &QMProgramRangeSpecs::Visible()) return {0, 100};
        return StubTextInterface::ResolveRange(range);
    }
};

// A spell check of one text that announces ranges as a real one does: the
// message goes out with the text as sender.
class FakeSpellCheck : public QMSpellCheck {
public:
    explicit FakeSpellCheck(QMTextInterface& text) : fText(text) {}
    void InvalidateRange(const QMRangeSpec& range, bool pendingSet) override {
        // Keeps the bare address, which is enough to compare with a long-lived spec such as
        // Visible(). It must not be dereferenced later, since the caller's spec may be a
        // temporary.
        invalidatedSpecs.push_back(&range);
        invalidated.push_back(fText.ResolveRange(range));
        // The message carries resolved offsets, not the caller's spec, so a listener gets 0 to 100
        // for the visible text. pendingSet is passed on unchanged and picks the receiving set:
        // true for recent, false for backlog.
        const QMSpellingInvalidateRangeMessage message(this, QMRangeSpec(fText.ResolveRange(range)), pendingSet);
        QMNotificationCenter::Instance()->PostMessage(QMNotification(message, fText.AsSender()));
    }
    void AddIgnoredRange(const Range& range) override { ignored.push_back(range); }
    void ResetEngineState(int32_t kind) override { resets.push_back(kind); }
    QMSpellingResult FindNextMisspelling(const QMRangeSpec& range, int32_t mode) override {
        searched.push_back({range.GetStart(), range.GetEnd()});
        modes.push_back(mode);
        return answer;
    }
    void IgnoreAll(const std::string& word) override { ignoredWords.push_back(word); }
    void LearnWord(const std::string& word) override { learned.push_back(word); }
    std::vector<std::string> ignoredWords, learned;
    std::vector<const QMRangeSpec*> invalidatedSpecs;
    std::vector<Range> invalidated, ignored, searched;
    std::vector<int32_t> resets, modes;
    QMSpellingResult answer;

private:
    QMTextInterface& fText;
};

struct Checker {
    explicit Checker(FakeText& text)
        : spellCheck(std::make_shared<FakeSpellCheck>(text)), checker(text, spellCheck) {}
    // Declared before checker because members are built in declaration order and checker's
    // constructor is handed this pointer. Keeping it here also lets the tests read the records
    // afterwards.
    std::shared_ptr<FakeSpellCheck> spellCheck;
    QMAutoSpellChecker checker;
};

TEST(QMAutoSpellChecker, InvalidateRangeReachesTheCheckerOfTheTextUnlessAnotherCheckerOwnsTheSpellCheck) {
    FakeText watched;
    FakeText elsewhere;
    Checker mine(watched);
    Checker theirs(elsewhere);
    EXPECT_EQ(mine.spellCheck->GetOwnerMarker(), QMSpellCheck::kOwnedByChecker);
    FakeSpellCheck unowned(watched);
    EXPECT_EQ(unowned.GetOwnerMarker(), QMSpellCheck::kNotOwned);
    FakeSpellCheck ownedByOther(watched);
    ownedByOther.SetOwnerMarker(QMSpellCheck::kOwnedByChecker);

    struct Case {
        const char* name;
        QMSpellCheck* sender;
        const void* textSender;
        bool secondSet;
        bool queued;
    };
    const Case cases[] = {
        {"own spell check", mine.spellCheck.get(), watched.AsSender(), true, true},
        {"unowned spell check", &unowned, watched.AsSender(), true, true},
        {"another checker's spell check, same text", &ownedByOther, watched.AsSender(), true, false},
        {"own spell check, another text", mine.spellCheck.get(), elsewhere.AsSender(), true, false},
    };
    int32_t start = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases use 10 to 15, 20 to 25, 30 to 35 and 40 to 45. The set keeps its ranges from
        // case to case, so a range used twice would let an earlier case pass for a later one.
        start += 10;
        const QMSpellingInvalidateRangeMessage message(c.sender, QMRangeSpec(start, start + 5), c.secondSet);
        QMNotificationCenter::Instance()->PostMessage(QMNotification(message, c.textSender));
        const std::vector<Range>& pending =
            (c.secondSet ? mine.checker.GetRecent() : mine.checker.GetBacklog()).GetRanges();
        const bool found = std::any_of(pending.begin(), pending.end(),
                                       [&](const Range& r) { return r.GetStart() == start && r.GetEnd() == start + 5; });
        EXPECT_EQ(found, c.queued);
    }
    // Each checker queued its whole text when it was made, and nothing else.
    EXPECT_EQ(theirs.checker.GetBacklog().GetRanges(), std::vector<Range>{Range(0, 100)});
    // The fourth case did post with this text as sender, but from a spell check owned by the other
    // checker, so the ownership rule keeps 40 to 45 out of this set too.
    EXPECT_TRUE(theirs.checker.GetRecent().IsEmpty()) << "the other text's checker heard its own text only";
}

TEST(QMAutoSpellChecker, TheRangeIsResolvedAgainstTheWatchedText) {
    FakeText watched;
    Checker mine(watched);
    // Called directly, without the notification center. The spec runs to 500 in a text of 100
    // characters, so an end of 100 shows that the checker queued the resolved range and not the
    // raw offsets.
    mine.checker.OnInvalidateRange(QMSpellingInvalidateRangeMessage(mine.spellCheck.get(), QMRangeSpec(90, 500), true));
    ASSERT_EQ(mine.checker.GetRecent().GetRanges().size(), 1u);
    EXPECT_EQ(mine.checker.GetRecent().GetRanges()[0].GetEnd(), 100);
}

TEST(QMAutoSpellChecker, OptionsChangedQueuesTheWholeTextAsRecentWork) {
    FakeText watched;
    Checker mine(watched);
    QMNotificationCenter::Instance()->PostMessage(QMNotification(QMGenericMessage("Spelling Options Changed"), nullptr));
    EXPECT_EQ(mine.checker.GetRecent().GetRanges(), std::vector<Range>{Range(0, 100)});
}

TEST(QMAutoSpellChecker, LearningOrIgnoringAWordRechecksTheVisibleTextFirst) {
    FakeText watched;
    Checker mine(watched);
    mine.checker.LearnWordAt(Range(0, 5));
    mine.checker.IgnoreWordAt(Range(0, 5));
    EXPECT_EQ(mine.spellCheck->learned.size(), 1u);
    EXPECT_EQ(mine.spellCheck->ignoredWords.size(), 1u);
    ASSERT_EQ(mine.spellCheck->invalidatedSpecs.size(), 2u);
    EXPECT_EQ(mine.spellCheck->invalidatedSpecs[1], &QMProgramRangeSpecs::Visible());
    EXPECT_FALSE(mine.checker.GetRecent().IsEmpty());
}

TEST(QMAutoSpellChecker, IgnoringAnOccurrenceRechecksTheVisibleTextOnly) {
    FakeText watched;
    Checker mine(watched);
    mine.checker.IgnoreRange(Range(4, 9));
    ASSERT_EQ(mine.spellCheck->ignored.size(), 1u);
    EXPECT_EQ(mine.spellCheck->ignored[0].GetStart(), 4);
    ASSERT_EQ(mine.spellCheck->invalidatedSpecs.size(), 1u);
    EXPECT_EQ(mine.spellCheck->invalidatedSpecs[0], &QMProgramRangeSpecs::Visible());
    EXPECT_EQ(mine.checker.GetRecent().GetRanges().size(), 1u) << "queued through the message as recent work";
}

TEST(QMAutoSpellChecker, SearchesAndResetsGoToItsSpellCheck) {
    FakeText watched;
    Checker mine(watched);
    mine.checker.ResetEngine();
    EXPECT_EQ(mine.spellCheck->resets, std::vector<int32_t>{0});
    // Nothing in these tests sets the fake's answer, so it returns a default-constructed result.
    // The start expected below lies above the end, so the result spans no text.
    const QMSpellingResult none = mine.checker.FindMisspelling(Range(3, 40));
    EXPECT_EQ(none.kind, 3);
    EXPECT_EQ(none.start, 2147483647);
    EXPECT_EQ(none.end, 0);
    EXPECT_EQ(mine.spellCheck->searched[0].GetStart(), 3);
    EXPECT_EQ(mine.spellCheck->searched[0].GetEnd(), 40);
    EXPECT_EQ(mine.spellCheck->modes[0], 0);
}

}  // namespace
