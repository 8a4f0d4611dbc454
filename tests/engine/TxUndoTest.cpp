// Undo, redo, copy and paste through the engine's own edits; a document's
// state is compared as the bytes it saves to.

#include <cstring>
#include <string>

#include "TxEdit.h"
#include "TxFileFormatFixture.h"
#include "TxFormat.h"
#include "TxMemoryState_p.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxScrap.h"
#include "TxUndo.h"

namespace {

class TxUndoTest : public TxFileFormatTest {
protected:
    void SetText(const std::string& text) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk, 0,
                     0);
        Caret(int32_t(text.size()));
    }
    void Caret(int32_t at) { TxSetSelectionRange(fDoc, {at, at}); }
    // One typed key as the program sends it: the undo step first, then the key.
    void Type(char c) {
        fTyping = TxPrepareUndo(fDoc, kTxUndoTyping, reinterpret_cast<void*>(uintptr_t(fTyping)));
        const uint8_t key = uint8_t(c);
        TxInsertText(fDoc, &key, 1, -1, kTxInsertFlush, 0, 0);
    }
    void Backspace() {
        fTyping = TxPrepareUndo(fDoc, kTxUndoBackspace, reinterpret_cast<void*>(uintptr_t(fTyping)));
        const TxRange at = TxGetSelectionRange(fDoc);
        const TxRange gone{at.start - 1, at.start};
        TxDeleteText(fDoc, &gone, 0);
    }
    // The document's text and formatting as they save (the items of the
    // text, the runs, the records and the links), the caret put at `caret`.
    std::string State(int32_t caret) {
        Caret(caret);
        const std::vector<int16_t> keys = {2, 4, 5, 6, 7, 8, 23, 296, 297};
        return Save(fDoc, &keys);
    }
    void TearDown() override {
        TxDisposeUndo(fTyping);
        TxFileFormatTest::TearDown();
    }

    TxBlockRef fTyping = 0;
};

TEST_F(TxUndoTest, TypedCharactersUndoTogetherAndRedoToTheSameBytes) {
    SetText("Hello");
    const std::string before = State(5);
    const int32_t changes = TxGetChangeCount(fDoc);
    for (char c : std::string(" you")) Type(c);
    TxFlushPendingText(fDoc);
    EXPECT_EQ(Text(fDoc), "Hello you");
    const std::string typed = State(9);
    EXPECT_EQ(TxGetUndoVerb(fTyping), kTxUndoTyping);

    const int32_t edited = TxGetChangeCount(fDoc);
    EXPECT_GT(edited, changes);
    TxBlockRef redo = TxPerformUndo(fDoc, fTyping, true, 0);
    EXPECT_EQ(Text(fDoc), "Hello") << "one undo takes all four keys back";
    EXPECT_EQ(TxGetChangeCount(fDoc), edited - 1);
    EXPECT_EQ(Difference(State(5), before), "");

    TxBlockRef again = TxPerformUndo(fDoc, redo, true, 0);
    EXPECT_EQ(Text(fDoc), "Hello you");
    EXPECT_EQ(TxGetChangeCount(fDoc), edited);
    EXPECT_EQ(Difference(State(9), typed), "");
    TxDisposeUndo(redo);
    TxDisposeUndo(again);
}

// A keystroke away from where the last one ended starts the step again.
TEST_F(TxUndoTest, TypingElsewhereStartsANewStep) {
    SetText("ab");
    Type('X');
    Type('Y');
    Caret(0);
    Type('Z');
    TxFlushPendingText(fDoc);
    EXPECT_EQ(Text(fDoc), "ZabXY");
    TxDisposeUndo(TxPerformUndo(fDoc, fTyping, false, 0));
    EXPECT_EQ(Text(fDoc), "abXY") << "only the keystroke after the caret moved is taken back";
}

TEST_F(TxUndoTest, BackspacesUndoWithTheCharactersOwnStyles) {
    SetText("plain BOLD");
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = 1;
    TxRange word{6, 10};
    TxSetStyleInfo(fDoc, &word, bold, mask, 0);
    const std::string before = State(10);
    Caret(10);
    for (int i = 0; i < 6; ++i) Backspace();
    EXPECT_EQ(Text(fDoc), "plai");
    EXPECT_EQ(TxGetUndoVerb(fTyping), kTxUndoBackspace);
    TxBlockRef redo = TxPerformUndo(fDoc, fTyping, true, 0);
    EXPECT_EQ(Text(fDoc), "plain BOLD");
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 7)).attributes[kTxAttrBold], 1);
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 4)).attributes[kTxAttrBold], 0);
    EXPECT_EQ(Difference(State(10), before), "");
    TxDisposeUndo(TxPerformUndo(fDoc, redo, false, 0));
    EXPECT_EQ(Text(fDoc), "plai") << "redo deletes them again";
    TxDisposeUndo(redo);
    TxCheckRuns(fDoc);
}

// Pasting over a selection and taking it back restores the replaced text
// with its formatting.
TEST_F(TxUndoTest, UndoingAPasteRestoresTheTextItReplaced) {
    SetText("INT. HOUSE - DAY");
    TxStyleInfo italic{}, mask{};
    italic.attributes[kTxAttrItalic] = 1;
    mask.attributes[kTxAttrItalic] = 1;
    TxRange house{5, 10};
    TxSetStyleInfo(fDoc, &house, italic, mask, 0);
    const std::string before = State(0);

    TxRange day{13, 16};
    TxDocRef scrap = TxCopyRange(fDoc, &day);
    ASSERT_NE(scrap, 0u);
    EXPECT_EQ(Text(scrap), "DAY");
    EXPECT_EQ(TxGetCopiedRanges(scrap), (std::vector<TxRange>{{0, 3}}));

    TxSetSelectionRange(fDoc, house);
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoPaste, reinterpret_cast<void*>(uintptr_t(scrap)));
    TxPasteDocument(fDoc, scrap, -1, false, 0);
    EXPECT_EQ(Text(fDoc), "INT. DAY - DAY");
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{5, 8})) << "the pasted text is selected";
    TxBlockRef redo = TxPerformUndo(fDoc, undo, true, 0);
    EXPECT_EQ(Text(fDoc), "INT. HOUSE - DAY");
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 6)).attributes[kTxAttrItalic], 1);
    EXPECT_EQ(Difference(State(0), before), "");
    TxDisposeUndo(TxPerformUndo(fDoc, redo, false, 0));
    EXPECT_EQ(Text(fDoc), "INT. DAY - DAY");
    TxCheckRuns(fDoc);
    TxDisposeUndo(undo);
    TxDisposeUndo(redo);
    TxDisposeDocument(scrap);
}

TEST_F(TxUndoTest, ADeletedRangeComesBackAndGoesAgain) {
    SetText("one two three");
    const std::string before = State(0);
    TxRange two{4, 8};
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoDelete, &two);
    TxDeleteText(fDoc, &two, 0);
    EXPECT_EQ(Text(fDoc), "one three");
    TxBlockRef redo = TxPerformUndo(fDoc, undo, true, 0);
    EXPECT_EQ(Difference(State(0), before), "");
    TxBlockRef undoAgain = TxPerformUndo(fDoc, redo, true, 0);
    EXPECT_EQ(Text(fDoc), "one three");
    TxDisposeUndo(undo);
    TxDisposeUndo(redo);
    TxDisposeUndo(undoAgain);
}

// An undo that runs out of memory reports it and answers no redo step.
TEST_F(TxUndoTest, AFailedUndoReportsTheFailureAndNoRedo) {
    SetText("one two three");
    TxRange two{4, 8};
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoDelete, &two);
    TxDeleteText(fDoc, &two, 0);
    fEngine.memory.State().failAllocation = [](size_t) { return true; };
    int32_t failure = 0;
    TxBlockRef redo = TxPerformUndo(fDoc, undo, true, 0, &failure);
    fEngine.memory.State().failAllocation = nullptr;
    EXPECT_EQ(redo, 0u);
    EXPECT_EQ(failure, kTxErrOutOfMemory);
    TxCheckRuns(fDoc);
    TxDisposeUndo(undo);
}

TEST_F(TxUndoTest, TheTextOfARangeAndNothingToCopy) {
    SetText("abcdef");
    TxRange middle{1, 4};
    TxBlockRef text = TxCopyRangeText(fDoc, &middle);
    {
        TxBlockLock lock(text);
        EXPECT_EQ(std::string(lock.As<char>(), size_t(TxGetBlockCount(text))), "bcd");
    }
    TxDisposeBlock(text);
    EXPECT_EQ(TxCopyRange(fDoc, nullptr), 0u) << "nothing selected";
}

// Every style and paragraph record hears the verb through its removal
// procedure.
std::vector<int32_t> gHeard;
void HearStyle(TxDocRef, TxGlobals*, int32_t verb, TxBlockRef, TxStyleInfo*) { gHeard.push_back(verb); }
void HearPar(TxDocRef, int32_t verb, TxBlockRef, TxParInfo*) { gHeard.push_back(-verb); }

TEST_F(TxUndoTest, RecordNotificationsReachEveryRecord) {
    SetText("plain BOLD");
    TxStyleInfo bold{}, mask{};
    bold.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = 1;
    TxRange word{6, 10};
    TxSetStyleInfo(fDoc, &word, bold, mask, 0);
    TxBlockRef styles = TxNewBlock(&fEngine.memory, sizeof(TxStyleInfo), 0, 2, true);
    TxBlockRef pars = TxNewBlock(&fEngine.memory, sizeof(TxParInfo), 0, 1, true);
    for (int32_t i = 0; i < TxCountStyleRecords(fDoc); ++i) {
        TxStyleInfo style = TxGetStyleRecord(fDoc, i);
        style.procs[kTxStyleProcRemoved] = TxRegisterProc(&HearStyle);
        std::memcpy(TxAppendElements(styles, 1, false), &style, sizeof style);
        TxUnlockBlock(styles);
    }
    TxParInfo par = TxGetParRecord(fDoc, 0);
    par.procs[kTxParProcRemoved] = TxRegisterProc(&HearPar);
    std::memcpy(TxAppendElements(pars, 1, false), &par, sizeof par);
    TxUnlockBlock(pars);
    gHeard.clear();
    TxNotifyRecords(fDoc, 12, styles, pars);
    EXPECT_EQ(gHeard, (std::vector<int32_t>{12, 12, -12}));
    TxDisposeBlock(styles);
    TxDisposeBlock(pars);
}

}  // namespace
