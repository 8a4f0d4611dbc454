/*
 * Checks searching, replacing, the adapting of case, the question at the end of the text and the
 * element filter of the find and replace engine. The engine gets its text through GetTextPane and
 * shows matches through the display, while its questions go to the installed dialog factory, here
 * one that records them. A test places the selection first and then calls ResetSearch, so that the
 * search starts from that selection. With a filter, the element checks are set before
 * BuildElementFilter, and the search comes last.
 */
#include "QMFindReplace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMDialogFactory.h"
#include "QMRangeSpec.h"
#include "QMTextDisplay.h"
#include "QMTxText.h"
#include "RealScriptSupport.h"

// The find engine over the real text object: a plain text and a script
// with its elements. The pane is a stand-in that selects through the text.

namespace {

using R = QMGenericRange<int>;

// Shown ranges are only recorded here, resolved to offsets at the time of the call.
// SelectRangeAndShow does not select, so the selection the tests read has to be made separately.
class FakeDisplay : public QMTextDisplay {
public:
    explicit FakeDisplay(QMTextInterface* text) : fText(text) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return fText; }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fText->SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t, const QMRangeSpec& range) override { shown.push_back(fText->ResolveRange(range)); }
    std::vector<R> shown;

private:
    QMTextInterface* fText;
};

// Answers every question with `answer` and notes it.
class Questions : public QMNullDialogFactory {
public:
    // Installs itself for the whole process, and the destructor leaves no factory installed, not
    // the one before. Keep one object alive at a time, or the first to go also removes the other.
    Questions() { QMDialogFactory::SetInstance(this); }
    ~Questions() override { QMDialogFactory::SetInstance(nullptr); }
    int RunAlert(const std::string& message, const std::string& detail, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        asked.push_back(message + "|" + detail);
        return answer;
    }
    int answer = kQMAlertNo;
    std::vector<std::string> asked;
};

class Engine : public QMDocFindReplace {
public:
    explicit Engine(QMTextDisplay& display) : fDisplay(display) {}
    QMTextDisplay* GetTextPane() override { return &fDisplay; }

private:
    QMTextDisplay& fDisplay;
};

// Members are built in the order written: both scopes, the text, the display over the text, then
// the engine over the display. They are destroyed in reverse, so the text goes while the scopes
// still stand. The constructor's body runs after all of them and may use text, although it is
// declared further down.
struct PlainText {
    TxTestPlatformScope platform;
    QMTxEngineScope txEngine;
    explicit PlainText(const std::string& chars) {
        text.InsertText(chars, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    }
    std::string Chars() {
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    R Selection() { return text.GetSelectionRange(); }
    QMTxText text{nullptr, nullptr};
    FakeDisplay display{&text};
    Engine engine{display};
    Questions questions;
};

}  // namespace

TEST(QMFindReplace, FindsForwardAndBackwardWithTheOptions) {
    // "Act one. The actor acts: act, ACT's act\x92s end"
    const std::string chars = "Act one. The actor acts: act, ACT's act\x92s end";
    const struct {
        const char* pattern;
        bool matchCase, wholeWord, backward;
        // Forward, a match may begin at the caret or after it. Backward, it has to end at the
        // caret or before it: from 28 the match 25 to 28 counts, and from 36 the one at 30 to 35.
        int32_t caret;
        int32_t expected;  // match start, -1 none
    } cases[] = {
        {"act", false, false, false, 0, 0},   // from a caret on a match, that match
        {"act", false, false, false, 1, 13},  // from inside it, the next
        {"act", true, false, false, 1, 13},
        {"ACT", true, false, false, 1, 30},        // match case
        {"act", false, true, false, 1, 25},        // whole word: "actor", "acts" refused
        {"act", false, true, false, 26, -1},       // "ACT's", "act\x92s": the apostrophe joins
        {"act", false, false, true, 28, 25},       // backward
        {"act", false, true, true, 25, 0},         // backward whole word, at the start of the text
        {"end", false, true, false, 30, 42},       // at the end of the text
        {"act's", false, false, false, 31, 36},    // a straight apostrophe finds a curly one
        {"act\x92s", false, false, true, 44, 36},  // and a curly one a straight one
        {"act\x92s", false, false, true, 36, 30},
        {"a much longer pattern than the whole text", false, false, false, 0, -1},
        {"x", false, false, false, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " from " << c.caret << (c.backward ? " up" : " down"));
        PlainText f(chars);
        f.text.SelectRange(QMRangeSpec(c.caret, c.caret), QMRedraw::kNo);
        f.engine.ResetSearch();
        // The last argument, true, keeps the engine from asking whether to go on at the other end,
        // so the cases that find nothing return false with no question. With false it asks.
        const bool found = f.engine.FindNext(c.pattern, c.matchCase, c.wholeWord, c.backward, true);
        EXPECT_EQ(found, c.expected >= 0);
        if (c.expected >= 0) {
            // The curly apostrophe is one byte in this text, like the straight one, so the
            // pattern's length is the match's length either way: "act's" found at 36 ends at 41.
            EXPECT_EQ(f.Selection(), R(c.expected, c.expected + int32_t(std::string(c.pattern).size())));
            ASSERT_FALSE(f.display.shown.empty());
            EXPECT_EQ(f.display.shown.back(), f.Selection());
        } else {
            EXPECT_EQ(f.Selection(), R(c.caret, c.caret));
        }
        EXPECT_TRUE(f.questions.asked.empty());
    }
}

// The matches start at 0, 3 and 6, and the middle one is selected. A bare caret in front of a
// match finds that match, but a selected one is passed over; otherwise repeating Find would stay
// in place.
TEST(QMFindReplace, ASelectedMatchIsSkippedInBothDirections) {
    PlainText f("ab ab ab");
    f.text.SelectRange(QMRangeSpec(3, 5), QMRedraw::kNo);
    f.engine.ResetSearch();
    ASSERT_TRUE(f.engine.FindNext("ab", false, false, false, true));
    EXPECT_EQ(f.Selection(), R(6, 8));
    f.text.SelectRange(QMRangeSpec(3, 5), QMRedraw::kNo);
    f.engine.ResetSearch();
    ASSERT_TRUE(f.engine.FindNext("ab", false, false, true, true));
    EXPECT_EQ(f.Selection(), R(0, 2));
}

TEST(QMFindReplace, AnEmptyPatternFindsAndReplacesNothing) {
    PlainText f("some text");
    f.engine.ResetSearch();
    EXPECT_FALSE(f.engine.FindNext("", false, false, false, false));
    EXPECT_FALSE(f.engine.ReplaceOnce("", "x"));
    EXPECT_EQ(f.engine.ReplaceAll("", "x", false, false), 0);
    EXPECT_EQ(f.Chars(), "some text");
    EXPECT_TRUE(f.questions.asked.empty());
}

TEST(QMFindReplace, AtTheEndTheWriterIsAskedOnceAndYesContinuesFromTheOtherEnd) {
    PlainText f("cat dog cat");
    // Caret 9 is inside the last "cat", 8 to 11, so nothing is left after it and the question
    // comes. The default answer No leaves the caret in place; Yes, after a new reset, goes round
    // to 0.
    f.text.SelectRange(QMRangeSpec(9, 9), QMRedraw::kNo);
    f.engine.ResetSearch();
    EXPECT_FALSE(f.engine.FindNext("cat", false, false, false, false));
    EXPECT_EQ(f.questions.asked, std::vector<std::string>{std::string(QMDocFindReplace::kEndOfScript) + "|" +
                                                          QMDocFindReplace::kContinueFromStart});
    EXPECT_EQ(f.Selection(), R(9, 9));

    f.questions.answer = kQMAlertYes;
    f.questions.asked.clear();
    f.engine.ResetSearch();
    EXPECT_TRUE(f.engine.FindNext("cat", false, false, false, false));
    EXPECT_EQ(f.Selection(), R(0, 3));
    EXPECT_EQ(f.questions.asked.size(), 1u);

    // Upwards from the start: the other question, then the last match.
    f.questions.asked.clear();
    f.text.SelectRange(QMRangeSpec(1, 1), QMRedraw::kNo);
    f.engine.ResetSearch();
    EXPECT_TRUE(f.engine.FindNext("dog", false, false, true, false));
    EXPECT_EQ(f.Selection(), R(4, 7));
    EXPECT_EQ(f.questions.asked, std::vector<std::string>{std::string(QMDocFindReplace::kStartOfScript) + "|" +
                                                          QMDocFindReplace::kContinueFromEnd});

    // A text that is nowhere: one question, Yes, nothing found, no second one.
    f.questions.asked.clear();
    f.engine.ResetSearch();
    // Having gone round once, the search has to give up; asking again at the end would let Yes
    // repeat it forever.
    EXPECT_FALSE(f.engine.FindNext("bird", false, false, false, false));
    EXPECT_EQ(f.questions.asked.size(), 1u);
}

// Found text with no small letter, a lone "A" or "42" included, gives a replacement in capitals. A
// capital followed by small letters capitalises the first letter. The others, "act" and "aCT",
// leave the replacement as typed, so "Scene" keeps its capital.
TEST(QMFindReplace, TheReplacementTakesTheCaseOfTheFoundText) {
    const struct {
        const char* found;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"ACT", "scene", "SCENE"}, {"Act", "scene", "Scene"}, {"act", "Scene", "Scene"},
        {"aCT", "scene", "scene"}, {"A", "the", "THE"},       {"42", "x", "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(QMFindReplace::AdaptCase(c.found, c.replacement), c.expected);
    }
}

TEST(QMFindReplace, ReplaceChangesOnlyASelectedMatchAndFindsTheNext) {
    PlainText f("Cat cat dog cat");
    // Not a match selected: nothing changes, the next match is selected.
    f.text.SelectRange(QMRangeSpec(8, 11), QMRedraw::kNo);
    f.engine.ResetSearch();
    // "dog" is selected, so nothing is replaced, yet the result is true: it does not tell whether
    // the text changed. An empty pattern gives false.
    EXPECT_TRUE(f.engine.ReplaceOnce("cat", "bird"));
    EXPECT_EQ(f.Chars(), "Cat cat dog cat");
    EXPECT_TRUE(f.engine.FindNext("cat", false, false, false, true));
    EXPECT_EQ(f.Selection(), R(12, 15));
    // A match: replaced in its case, then the search goes on after it.
    f.text.SelectRange(QMRangeSpec(0, 3), QMRedraw::kNo);
    f.engine.ResetSearch();
    EXPECT_TRUE(f.engine.ReplaceOnce("cat", "bird"));
    EXPECT_EQ(f.Chars(), "Bird cat dog cat");
    EXPECT_TRUE(f.engine.FindNext("cat", false, false, false, true));
    EXPECT_EQ(f.Selection(), R(5, 8));
}

TEST(QMFindReplace, ReplaceAllCoversTheWholeTextAndEndsWhenTheReplacementHoldsThePattern) {
    {
        PlainText f("a b a ba a");
        f.text.SelectRange(QMRangeSpec(6, 6), QMRedraw::kNo);
        f.engine.ResetSearch();
        // The caret stands in mid-text, yet all four matches are replaced, those before it too.
        // The search has to go on behind each inserted "aa", since matching inside it would never
        // end.
        EXPECT_EQ(f.engine.ReplaceAll("a", "aa", false, false), 4);
        EXPECT_EQ(f.Chars(), "aa b aa baa aa");
        // The caret stays before the "b" it stood before, moved by the two
        // replacements before it.
        EXPECT_EQ(f.Selection(), R(8, 8));
    }
    PlainText w("cat catalog cat's cat");
    w.engine.ResetSearch();
    EXPECT_EQ(w.engine.ReplaceAll("cat", "dog", true, true), 2);
    EXPECT_EQ(w.Chars(), "dog catalog cat's dog");
    EXPECT_EQ(w.engine.ReplaceAll("bird", "dog", false, false), 0);
    EXPECT_TRUE(w.questions.asked.empty());
}

namespace {

// The base class is built before the members, so Tx() can be called when display and engine are
// set up. Each paragraph takes its characters and one more: 15 and 1 put the Character at 16, 4
// and 1 more the Dialogue at 21.
struct Script : RealScript {
    Script() {
        // Action at 0, Character at 16, Dialogue at 21, Action at 45.
        Put({{"The door opens.", "Action"},
             {"JOHN", "Character"},
             {"The door is open, Mary.", "Dialogue"},
             {"Mary shuts the door.", "Action"}});
        Tx().SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    }
    FakeDisplay display{&Tx()};
    Engine engine{display};
    Questions questions;
};

}  // namespace

TEST(QMFindReplace, TheElementFilterLimitsFindAndReplaceAllInAScript) {
    Script f;
    const std::string before = f.Chars();
    ASSERT_NE(before.find("The door is open"), std::string::npos);
    // Element names are matched ignoring case, while the excluded list gives the script's own
    // spelling. BuildElementFilter is called after the checks change, to turn them into that list.
    f.engine.SetElementChecked("action", false);
    f.engine.ResetSearch();
    f.engine.BuildElementFilter();
    EXPECT_EQ(f.engine.GetExcludedElements(), std::vector<std::string>{"Action"});
    ASSERT_TRUE(f.engine.FindNext("door", false, true, false, true));
    EXPECT_EQ(f.Name(f.Tx().GetSelectionRange().GetStart()), "Dialogue");
    EXPECT_FALSE(f.engine.FindNext("door", false, true, false, true));

    f.engine.SetElementChecked("ACTION", true);
    f.engine.SetElementChecked("Dialogue", false);
    f.Tx().SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    f.engine.ResetSearch();
    f.engine.BuildElementFilter();
    EXPECT_EQ(f.engine.ReplaceAll("door", "window", false, true), 2);
    const std::string after = f.Chars();
    EXPECT_NE(after.find("The window opens."), std::string::npos);
    EXPECT_NE(after.find("The door is open, Mary."), std::string::npos);
    EXPECT_NE(after.find("Mary shuts the window."), std::string::npos);
    // Every paragraph kept its element.
    EXPECT_EQ(f.Name(int32_t(after.find("JOHN"))), "Character");
    // Positions are looked up again in the new text because "window" is two characters longer than
    // "door": the cue, for one, moves from 16 to 18.
    EXPECT_EQ(f.Name(int32_t(after.find("Mary shuts"))), "Action");
}

TEST(QMFindReplace, ReplaceAllIsOneUndoStep) {
    Script f;
    const std::string before = f.Chars();
    const size_t steps = f.undoStack.undo.size();
    f.engine.ResetSearch();
    EXPECT_EQ(f.engine.ReplaceAll("the", "a", false, false), 3);
    EXPECT_EQ(f.undoStack.undo.size(), steps + 1);
    EXPECT_NE(f.Chars(), before);
    f.undoStack.UndoLast();
    EXPECT_EQ(f.Chars(), before);

    f.Tx().SelectRange(QMRangeSpec(4, 8), QMRedraw::kNo);
    f.engine.ResetSearch();
    f.engine.ReplaceOnce("door", "gate");
    // The undo above took the stack back to its earlier size, so steps + 1 again means a single
    // new step.
    EXPECT_EQ(f.undoStack.undo.size(), steps + 1);
    f.undoStack.UndoLast();
    EXPECT_EQ(f.Chars(), before);
}

TEST(QMFindReplace, WithoutATextNothingIsFoundOrReplaced) {
    // With a null pane there is no text to reach, so each call has to return its empty result
    // without using one. The override may be private, as the base class calls it virtually.
    class NoPane : public QMDocFindReplace {
        QMTextDisplay* GetTextPane() override { return nullptr; }
    } engine;
    Questions questions;
    engine.ResetSearch();
    EXPECT_FALSE(engine.FindNext("a", false, false, false, false));
    EXPECT_EQ(engine.ReplaceAll("a", "b", false, false), 0);
    engine.BuildElementFilter();
    EXPECT_TRUE(engine.GetExcludedElements().empty());
}
