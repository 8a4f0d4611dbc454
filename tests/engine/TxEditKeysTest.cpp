/*
 * Checks how the caret steps through text and what the editing keys do to text and selection. The
 * key characters used are 0x08 for backspace, 0x7f for forward delete, 0x1c for the left arrow and
 * 0x1d for the right arrow. Type sends them mixed with letters through TxInsertText at the
 * selection, while other tests pass them one by one to TxProcessKeyChar to add flags such as
 * extending or moving by words. Stops walks TxStepCaret alone, so the caret's resting places are
 * checked apart from the keys that rely on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxEditKeys.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxTyping.h"

namespace {

// The hook is a plain function that cannot carry a test's state, so the verbs go to a global,
// which a test clears before it counts.
std::vector<int32_t> gCaretVerbs;
void RecordCaretVerb(TxDocRef, int32_t verb) { gCaretVerbs.push_back(verb); }

class TxEditKeysTest : public TxBlockTest {
protected:
    void SetText(const std::string& text, TxRange selection = {}) {
        SetBlocks({text});
        TxSetSelectionRange(fDoc, selection);
    }
    std::string Text() {
        std::string out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) out += BlockText(i);
        return out;
    }
    // The offset of -1 stands for the selection, so SetText or the caller must have placed it. The
    // runs are checked after each call.
    void Type(const std::string& chars, int32_t drawMode = 1) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), -1, kTxInsertFlush,
                     0, drawMode);
        TxCheckRuns(fDoc);
    }
    // Both parts are needed: the style marks the characters as hidden, and the document attribute
    // makes the caret pass over them. The attribute stays set until a test clears it.
    void Hide(int32_t start, int32_t end) {
        Restyle(start, end, [](TxStyleInfo& s) { s.attributes[kTxAttrHidden] = 1; });
        TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    }
    // Every caret offset reached by stepping from one end to the other.
    std::vector<int32_t> Stops(int32_t direction) {
        int32_t length = TxGetTextLength(fDoc);
        int32_t at = direction > 0 ? 0 : length;
        std::vector<int32_t> out{at};
        while (true) {
            // The walk ends when a step answers the offset it was given, which is what happens at
            // either end of the text.
            int32_t next = TxStepCaret(fDoc, at, direction);
            if (next == at) break;
            out.push_back(at = next);
        }
        return out;
    }
    template <int Slot, typename Proc>
    void SetHook(Proc proc) {
        TxTestSetHook(fDoc, Slot, TxRegisterProc(proc));
    }
};

TEST_F(TxEditKeysTest, TheCaretNeverRestsJustAfterASoftHyphen) {
    // The literal is in two parts because c and d would otherwise be read as further digits of the
    // hex escape. The soft hyphen is at offset 2, so 3 is the offset no step may stop at.
    SetText("ab\x1f" "cd");
    EXPECT_EQ(Stops(1), (std::vector<int32_t>{0, 1, 2, 4, 5}));
    EXPECT_EQ(Stops(-1), (std::vector<int32_t>{5, 4, 2, 1, 0}));
    SetText("ab\x1f" "cd", {4, 4});
    Type("\x08");
    EXPECT_EQ(Text(), "abd") << "backspace takes the soft hyphen with the character after it";
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{2, 2}));
}

TEST_F(TxEditKeysTest, AParagraphBreakAndItsLineBreakAreOneStepWhenAsked) {
    SetText("ab\r\ncd\ne");
    EXPECT_EQ(Stops(1), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "without the attribute";
    // The pair takes up offsets 2 and 3, so 3 drops out of the stops, while the lone line break at
    // 6 keeps a stop on both sides.
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrBreakPairIsOne);
    EXPECT_EQ(Stops(1), (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 8})) << "a line break on its own is a step";
    EXPECT_EQ(Stops(-1), (std::vector<int32_t>{8, 7, 6, 5, 4, 2, 1, 0}));
    TxSetSelectionRange(fDoc, {2, 2});
    Type("\x1d");
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{4, 4})) << "one arrow passes both breaks";
    Type("\x08");
    EXPECT_EQ(Text(), "abcd\ne") << "backspace deletes the pair";
}

TEST_F(TxEditKeysTest, TheCaretDoesNotEnterAGroupedUnit) {
    SetText("abXYZc");
    // A value of 2 makes a unit of three characters. X, Y and Z cover 2 to 5, which leaves 3 and 4
    // out of the stops.
    Restyle(2, 5, [](TxStyleInfo& s) { s.unitSizeMinusOne = 2; });
    EXPECT_EQ(Stops(1), (std::vector<int32_t>{0, 1, 2, 5, 6}));
    EXPECT_EQ(Stops(-1), (std::vector<int32_t>{6, 5, 2, 1, 0}));
}

TEST_F(TxEditKeysTest, CollapsedHiddenTextIsPassedAndNeverDeletedByAKey) {
    SetText("abHHcd");
    Hide(2, 4);
    // One step from 1 passes the visible b and the hidden pair together, so neither 2 nor 3 is a
    // resting place.
    EXPECT_EQ(Stops(1), (std::vector<int32_t>{0, 1, 4, 5, 6}));
    EXPECT_EQ(Stops(-1), (std::vector<int32_t>{6, 5, 4, 1, 0}));
    struct Case {
        const char* key;
        TxRange caret;
        const char* text;
    };
    const Case cases[] = {
        {"\x08", {4, 4}, "aHHcd"},  // backspace after hidden text takes the visible character before it
        {"\x7f", {1, 1}, "aHHcd"},  // forward delete before a visible character followed by hidden text
        {"\x7f", {4, 4}, "abHHd"},
    };
    for (const Case& c : cases) {
        SetText("abHHcd", c.caret);
        // The text was just set anew, so it has to be hidden again before the key is sent.
        Hide(2, 4);
        Type(c.key);
        EXPECT_EQ(Text(), c.text) << int(c.key[0]) << " at " << c.caret.start;
    }
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) & ~kTxAttrHiddenCollapsed);
    // The last case left "abHHd". Its five characters have the six stops 0 to 5 once hidden text
    // is shown.
    EXPECT_EQ(Stops(1).size(), 6u) << "shown hidden text is stepped through";
}

TEST_F(TxEditKeysTest, ArrowsMoveCollapseAndExtendFromTheAnchor) {
    struct Case {
        const char* keys;
        int32_t flags;
        TxRange selection;
        TxRange after;
    };
    const Case cases[] = {
        {"\x1d\x1d", 0, {1, 1}, {3, 3}},
        {"\x1c", 0, {2, 4}, {1, 1}},         // a range collapses to its start, then steps
        {"\x1c", 0, {0, 3}, {0, 0}},         // at the text start it only collapses
        {"\x1d", 0, {6, 6}, {6, 6}},         // nothing past the end
        {"\x1d\x1d", kTxKeyExtend, {2, 2}, {2, 4}},
        {"\x1c\x1c", kTxKeyExtend, {2, 2}, {0, 2}},
        {"\x1d\x1d\x1d\x1c", kTxKeyExtend, {2, 2}, {2, 4}},  // the anchor holds while the other end moves back
        {"\x1c", kTxKeyExtend, {0, 0}, {0, 0}},               // extending from the text start does nothing
    };
    for (const Case& c : cases) {
        SetText("abcdef", c.selection);
        // The selection is set directly and not by extending it, so the fixed end has to be given
        // by hand. Extending moves whichever end is not the anchor.
        TxDocLock(fDoc)->anchorOffset = c.selection.start;
        std::string keys = c.keys;
        for (size_t i = 0; i < keys.size(); ++i)
            TxProcessKeyChar(fDoc, reinterpret_cast<const uint8_t*>(keys.data()), int32_t(i), c.flags, 0);
        EXPECT_EQ(TxGetSelectionRange(fDoc), c.after) << c.keys << " flags " << c.flags;
    }
    SetText("abcdef", {2, 4});
    TxDocLock(fDoc)->anchorOffset = 4;
    const uint8_t left = kTxKeyLeftArrow;
    TxProcessKeyChar(fDoc, &left, 0, kTxKeyExtend, 0);
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{1, 4})) << "an anchor at the end moves the start";
}

TEST_F(TxEditKeysTest, KeysAtTheTextEdgesOnlyRedrawTheCaret) {
    SetHook<kTxHookDrawSelection>(&RecordCaretVerb);
    SetText("ab", {0, 0});
    // Cleared after the text is set, so that only the key's own redraw is counted.
    gCaretVerbs.clear();
    int32_t changes = TxGetChangeCount(fDoc);
    const uint8_t backspace = 8;
    TxProcessKeyChar(fDoc, &backspace, 0, 0, 1);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(TxGetChangeCount(fDoc), changes);
    EXPECT_EQ(gCaretVerbs, (std::vector<int32_t>{kTxCaretRedraw}));
    gCaretVerbs.clear();
    TxProcessKeyChar(fDoc, &backspace, 0, 0, 0);
    EXPECT_TRUE(gCaretVerbs.empty()) << "kTxDrawNothing draws nothing";
}

TEST_F(TxEditKeysTest, TypedRunsAndKeysInterleave) {
    SetText("abcd", {2, 2});
    // From "abcd" with the caret at 2, typing gives "abxycd" and caret 4. The left arrow goes to
    // 3, z makes "abxzycd" with the caret back at 4, and forward delete takes the y there.
    Type("xy\x1cz\x7f");
    EXPECT_EQ(Text(), "abxzcd") << "z goes in before y, which forward delete then removes";
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{4, 4}));
}

TEST_F(TxEditKeysTest, PlaceholdersAreTwoIgnoredCharacters) {
    SetText("abc", {1, 2});
    TxInsertPlaceholder(fDoc, 3, true);
    // The length is given because the string holds zero characters, at which a plain literal would
    // end.
    EXPECT_EQ(Text(), std::string("abc\0\0", 5));
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{1, 2})) << "the selection stays";
    // Here -1 means the start of the selection, 1. The selected b moves along behind the two
    // characters and is not replaced.
    TxInsertPlaceholder(fDoc, -1, false);
    EXPECT_EQ(Text(), std::string("a\0\0bc\0\0", 7)) << "at the selection point, nothing replaced";
    TxCheckRuns(fDoc);
}

TEST_F(TxEditKeysTest, TheSelectionPoint) {
    SetText("abcdef", {2, 5});
    EXPECT_EQ(TxGetSelectionPoint(fDoc), 2);
    int32_t two = 2, three = 3;
    // A null offset stands for the selection point itself and so matches whatever the selection
    // is.
    EXPECT_TRUE(TxIsSelectionPointAt(nullptr, fDoc));
    EXPECT_TRUE(TxIsSelectionPointAt(&two, fDoc));
    EXPECT_FALSE(TxIsSelectionPointAt(&three, fDoc));
}

TEST_F(TxEditKeysTest, WordStepKeysMoveAndDeleteByWords) {
    struct Case {
        uint8_t key;
        int32_t flags;
        TxRange selection;
        TxRange after;
        const char* text;
    };
    // A step to the right goes past the blank to the start of the next word, so from 0 it lands on
    // 4. With no further word it stops at the text end, 7.
    const Case cases[] = {
        {kTxKeyLeftArrow, kTxKeyWords, {4, 4}, {0, 0}, "one two"},
        {kTxKeyRightArrow, kTxKeyWords, {0, 0}, {4, 4}, "one two"},
        {kTxKeyRightArrow, kTxKeyWords, {4, 4}, {7, 7}, "one two"},
        {kTxKeyRightArrow, kTxKeyWords | kTxKeyExtend, {0, 0}, {0, 4}, "one two"},
        {8, kTxKeyWords, {4, 4}, {0, 0}, "two"},        // backspace takes the word before
        {0x7f, kTxKeyWords, {4, 4}, {4, 4}, "one "},    // forward delete the word after
        {8, kTxKeyWords, {0, 4}, {0, 0}, "two"},        // a selected range is deleted as it is
    };
    for (const Case& c : cases) {
        SetText("one two", c.selection);
        TxProcessKeyChar(fDoc, &c.key, 0, c.flags, 0);
        EXPECT_EQ(TxGetSelectionRange(fDoc), c.after) << int(c.key) << " flags " << c.flags;
        EXPECT_EQ(Text(), c.text) << int(c.key) << " flags " << c.flags;
    }
    SetText("one two", {0, 0});
    // With the word flag the count is in words. The answer is the new offset, 4.
    EXPECT_EQ(TxMoveByChars(1, fDoc, true, kTxKeyWords), 4);
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{4, 4}));
}

}  // namespace
