/*
 * Types text into a document with the smart-quote attribute on and compares the characters that
 * actually went in. The fixture sets the attribute, and its helpers rebuild the text, place the
 * caret and read back the tail, so a case needs just the text before and the typed string. The
 * later tests swap the document's quote hook or call the default hook directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxRuns.h"
#include "TxSmartQuotes.h"

namespace {

// A hook that puts a guillemet in place of every quote it is handed.
void Guillemets(TxDocRef, int32_t, uint32_t, uint8_t* chars, int32_t* count) {
    // The buffer is both input and output: the hook overwrites the quote and sets the new count,
    // so one typed quote can become two characters.
    chars[0] = 0xAB;
    chars[1] = 0xA0;
    *count = 2;
}

// A hook that answers more than its buffer holds.
void Overlong(TxDocRef, int32_t, uint32_t, uint8_t* chars, int32_t* count) {
    chars[0] = chars[1] = chars[2] = '*';
    *count = 1000;
}

class TxSmartQuotesTest : public TxBlockTest {
protected:
    void SetUp() override { TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrSmartQuotes); }
    std::string Text() {
        std::string out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) out += BlockText(i);
        return out;
    }
    // Returns what the insert left after the given text. The caret is set to the text end first
    // because the position -1 makes TxInsertText use the selection.
    std::string TypeAtEnd(const std::string& before, const std::string& typed) {
        SetBlocks({before});
        int32_t end = TxGetTextLength(fDoc);
        TxSetSelectionRange(fDoc, {end, end});
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(typed.data()), int32_t(typed.size()), -1,
                     kTxInsertTyped, 0, 1);
        TxCheckRuns(fDoc);
        return Text().substr(before.size());
    }
    template <typename Proc>
    void SetQuoteHook(Proc proc) {
        // The whole hook set is read, changed in one slot and written back, so the other hooks
        // stay as they were.
        TxDocumentHooks hooks;
        TxGetDocumentHooks(fDoc, &hooks);
        hooks.slot[kTxHookSmartQuotes] = TxRegisterProc(proc);
        TxSetDocumentHooks(fDoc, hooks, false);
    }
};

TEST_F(TxSmartQuotesTest, StraightQuotesOpenAfterABlankAndCloseAfterALetter) {
    struct Case {
        const char* before;
        const char* typed;
        std::string inserted;
    };
    const Case cases[] = {
        {"say ", "\"", "\x93"},
        {"say", "\"", "\x94"},
        {"", "\"", "\x93"},                          // the text start opens
        {"line\r", "'", "\x91"},                     // a paragraph break is a blank
        {"it", "'s", "\x92s"},                       // an apostrophe closes
        {"a ", "\"hi\" ", "\x93hi\x94 "},            // several quotes in one typed string
        {"x ", "\x93", "\x93"},                      // a curly quote typed stays
    };
    for (const Case& c : cases) EXPECT_EQ(TypeAtEnd(c.before, c.typed), c.inserted) << c.before << "|" << c.typed;
}

TEST_F(TxSmartQuotesTest, TheCharacterBeforeIsFoundAcrossBlocks) {
    SetBlocks({"word", "s"});
    // Offset 4 belongs to the second block, so the letter that decides the quote's direction has
    // to be read from the block before it.
    TxSetSelectionRange(fDoc, {4, 4});
    const uint8_t quote = '"';
    TxInsertText(fDoc, &quote, 1, -1, kTxInsertFlush, 0, 1);
    EXPECT_EQ(Text(), "word\x94s") << "a block boundary after a letter still closes";
}

TEST_F(TxSmartQuotesTest, OffByDefaultAndOnlyForTypedText) {
    // The literal is split because the letter a is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(TypeAtEnd("a ", "\"a'"), "\x93" "a\x92");
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) & ~kTxAttrSmartQuotes);
    EXPECT_EQ(TypeAtEnd("a ", "\"a'"), "\"a'");
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrSmartQuotes);
    SetBlocks({"a "});
    const std::string pasted = "\"x\"";
    // Position 2 is given outright here, so this insert does not depend on the selection.
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(pasted.data()), 3, 2, kTxInsertBulk, 0, 0);
    EXPECT_EQ(Text(), "a \"x\"") << "pasted text is taken as it is";
}

TEST_F(TxSmartQuotesTest, TheHookDecidesWhatGoesIn) {
    SetQuoteHook(&Guillemets);
    EXPECT_EQ(TypeAtEnd("a ", "\"b"), "\xAB\xA0" "b");
    // The hook wrote three characters and claimed 1000, and exactly those three go in ahead of the
    // b.
    SetQuoteHook(&Overlong);
    EXPECT_EQ(TypeAtEnd("a ", "\"b"), "***b") << "an answer past the buffer is cut to it";
}

TEST_F(TxSmartQuotesTest, TheDefaultHookLeavesOtherCharactersAlone) {
    SetBlocks({"ab"});
    uint8_t chars[4] = {'x', 0, 0, 0};
    int32_t count = 1;
    // Without a quote bit in the flags, neither the character nor the count may change.
    TxDefaultSmartQuoteProc(fDoc, 2, 0x10000000, chars, &count);
    EXPECT_EQ(chars[0], 'x');
    EXPECT_EQ(count, 1);
    // The direction comes from the document: the character before offset 2 is b, so the single
    // quote closes as 0x92.
    TxDefaultSmartQuoteProc(fDoc, 2, kTxQuoteStraight | kTxQuoteSingle, chars, &count);
    EXPECT_EQ(chars[0], 0x92);
}

}  // namespace
