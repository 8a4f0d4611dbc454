// Undo, redo, copy and paste through the engine's own edits; a document's
// state is compared as the bytes it saves to.

#include <cstring>
#include <functional>
#include <string>

#include "TxBlockLayoutFixture.h"
#include "TxEdit.h"
#include "TxEditKeys.h"
#include "TxGlobals.h"
#include "TxFileFormatFixture.h"
#include "TxDocInfo.h"
#include "TxDocumentAreas.h"
#include "TxFormat.h"
#include "TxShape.h"
#include "TxMemoryState_p.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxScrap.h"
#include "TxSelection.h"
#include "TxSelectionList.h"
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
    // Turns the style attribute on over the range.
    void SetAttribute(TxRange range, int attribute) {
        TxStyleInfo style{}, mask{};
        style.attributes[attribute] = 1;
        mask.attributes[attribute] = 1;
        TxSetStyleInfo(fDoc, &range, style, mask, 0);
    }
    // One typed key as the program sends it: the undo step first, then the key.
    void Type(char c) {
        fTyping = TxPrepareUndo(fDoc, kTxUndoTyping, reinterpret_cast<void*>(uintptr_t(fTyping)));
        const uint8_t key = uint8_t(c);
        TxInsertText(fDoc, &key, 1, -1, kTxInsertFlush, 0, 0);
    }
    // A backspace or forward delete as the program sends it: the undo step,
    // then the editing key.
    void DeleteKey(TxUndoVerb verb) {
        fTyping = TxPrepareUndo(fDoc, verb, reinterpret_cast<void*>(uintptr_t(fTyping)));
        const int slot = verb == kTxUndoBackspace ? kTxCharBackspace : kTxCharForwardDelete;
        const uint8_t key = uint8_t(fEngine.globals.specialChars[slot]);
        TxProcessKeyChar(fDoc, &key, 0, 0, 0);
    }
    void Backspace() { DeleteKey(kTxUndoBackspace); }
    void ForwardDelete() { DeleteKey(kTxUndoForwardDelete); }
    // Undoes `undo` and answers the redo record; the caller disposes both.
    TxBlockRef Undo(TxBlockRef undo) { return TxPerformUndo(fDoc, undo, true, 0); }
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
    SetAttribute({6, 10}, kTxAttrBold);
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
    const TxRange house{5, 10};
    SetAttribute(house, kTxAttrItalic);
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

// Deleting a selection of several ranges, or pasting over it, undoes with
// each range back in its place and selected, and redoes range by range.
TEST_F(TxUndoTest, ASelectionOfSeveralRangesComesBackInPlace) {
    const int32_t pairs[] = {0, 4, 10, 14};
    TxDocRef source = NewDocument();
    TxInsertText(source, reinterpret_cast<const uint8_t*>("XY"), 2, 0, kTxInsertBulk, 0, 0);
    const TxRange xy{0, 2};
    TxDocRef scrap = TxCopyRange(source, &xy);
    // The text and its formatting as they save, the typing style taken at
    // the text start (it follows where the caret last was).
    auto state = [this] {
        Caret(0);
        TxUpdateTypingStyle(fDoc);
        return State(0);
    };
    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "paste" : "delete");
        const TxRange everything{0, TxGetTextLength(fDoc)};
        TxDeleteText(fDoc, &everything, 0);
        SetText("aaaa bbbb cccc dddd");
        SetAttribute({10, 14}, kTxAttrBold);
        const std::string before = state();
        TxSetSelectionList(fDoc, pairs, 2, 0, TxRedraw::No);
        TxBlockRef undo = paste ? TxPrepareUndo(fDoc, kTxUndoPaste, reinterpret_cast<void*>(uintptr_t(scrap)))
                                : TxPrepareUndo(fDoc, kTxUndoDelete, nullptr);
        if (paste) TxPasteDocument(fDoc, scrap, -1, false, 0);
        else TxDeleteText(fDoc, nullptr, 0);
        const std::string edited = paste ? "XY bbbb  dddd" : " bbbb  dddd";
        ASSERT_EQ(Text(fDoc), edited);
        const std::string after = state();

        TxBlockRef redo = Undo(undo);
        EXPECT_EQ(Text(fDoc), "aaaa bbbb cccc dddd");
        ASSERT_EQ(TxGetSelectionCount(fDoc), 2) << "both ranges are selected again";
        std::vector<int32_t> offsets;
        for (int i = 0; i < 4; ++i) offsets.push_back(TxGetSelectPoints(fDoc)[size_t(i)].offset);
        EXPECT_EQ(offsets, (std::vector<int32_t>{0, 4, 10, 14}));
        EXPECT_EQ(Difference(state(), before), "");
        TxBlockRef again = Undo(redo);
        EXPECT_EQ(Text(fDoc), edited);
        EXPECT_EQ(Difference(state(), after), "");
        TxCheckRuns(fDoc);
        for (TxBlockRef r : {undo, redo, again}) TxDisposeUndo(r);
    }
    TxDisposeDocument(scrap);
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
std::vector<int32_t> gUndoHeard;
void HearStyle(TxDocRef, TxGlobals*, int32_t verb, TxBlockRef, TxStyleInfo*) { gUndoHeard.push_back(verb); }
void HearPar(TxDocRef, int32_t verb, TxBlockRef, TxParInfo*) { gUndoHeard.push_back(-verb); }

TEST_F(TxUndoTest, RecordNotificationsReachEveryRecord) {
    SetText("plain BOLD");
    SetAttribute({6, 10}, kTxAttrBold);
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
    gUndoHeard.clear();
    TxNotifyRecords(fDoc, 12, styles, pars);
    EXPECT_EQ(gUndoHeard, (std::vector<int32_t>{12, 12, -12}));
    TxDisposeBlock(styles);
    TxDisposeBlock(pars);
}

// A backspace over a character of two bytes takes both; undo puts both back.
TEST_F(TxUndoTest, BackspaceOverATwoByteCharacterKeepsBothBytes) {
    SetText("abXYc");
    TxStyleInfo wide{}, mask{};
    wide.unitSizeMinusOne = 1;
    mask.unitSizeMinusOne = 1;
    TxRange pair{2, 4};
    TxSetStyleInfo(fDoc, &pair, wide, mask, 0);
    const std::string before = State(4);
    Caret(4);
    Backspace();
    ASSERT_EQ(Text(fDoc), "abc") << "premise: the key takes the whole character";
    Backspace();
    EXPECT_EQ(Text(fDoc), "ac");
    TxBlockRef redo = Undo(fTyping);
    EXPECT_EQ(Text(fDoc), "abXYc");
    EXPECT_EQ(Difference(State(4), before), "");
    TxDisposeUndo(redo);
}

TEST_F(TxUndoTest, ForwardDeletesUndoInOrder) {
    SetText("one two");
    Caret(3);
    for (int i = 0; i < 4; ++i) ForwardDelete();
    EXPECT_EQ(Text(fDoc), "one");
    EXPECT_EQ(TxGetUndoVerb(fTyping), kTxUndoForwardDelete);
    TxDisposeUndo(Undo(fTyping));
    EXPECT_EQ(Text(fDoc), "one two");
}

// Deleting a paragraph break joins two paragraphs under one format; undo
// gives each its own again.
TEST_F(TxUndoTest, BackspaceOverAParagraphBreakRestoresBothFormats) {
    SetText("INT. HOUSE\rHe waits.");
    TxParInfo centred{}, mask{};
    centred.justification = 1;
    mask.justification = -1;
    TxRange heading{0, 5};
    TxSetParInfo(fDoc, &heading, centred, mask, 0);
    Caret(11);
    Backspace();
    ASSERT_EQ(Text(fDoc), "INT. HOUSEHe waits.");
    ASSERT_EQ(TxGetParRecord(fDoc, TxParIndexAt(fDoc, 12)).justification, 1) << "premise: one paragraph, one format";
    // The records may come back in another order: the formats are compared.
    TxBlockRef redo = Undo(fTyping);
    EXPECT_EQ(Text(fDoc), "INT. HOUSE\rHe waits.");
    EXPECT_EQ(TxGetParRecord(fDoc, TxParIndexAt(fDoc, 2)).justification, 1);
    EXPECT_EQ(TxGetParRecord(fDoc, TxParIndexAt(fDoc, 12)).justification, 0);
    EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Paragraph).size(), 3u);
    TxDisposeUndo(redo);
    TxCheckRuns(fDoc);
}

// A deleted range that ran into the next paragraph joined the rest of that
// paragraph to the one before; undo gives the rest its own format again,
// so each paragraph has one format throughout.
TEST_F(TxUndoTest, UndoingADeletionIntoTheNextParagraphRestoresItsFormatWhole) {
    SetText("BOB\r()\rHello.");
    TxParInfo centred{}, mask{};
    centred.justification = 1;
    mask.justification = -1;
    TxRange parenthetical{4, 5};
    TxSetParInfo(fDoc, &parenthetical, centred, mask, 0);
    const std::string before = State(0);
    TxRange range{3, 6};
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoDelete, &range);
    TxDeleteText(fDoc, &range, 0);
    ASSERT_EQ(Text(fDoc), "BOB\rHello.");
    TxBlockRef redo = Undo(undo);
    EXPECT_EQ(Text(fDoc), "BOB\r()\rHello.");
    for (int32_t at : {4, 5, 6}) EXPECT_EQ(TxGetParRecord(fDoc, TxParIndexAt(fDoc, at)).justification, 1) << at;
    EXPECT_EQ(TxGetParRecord(fDoc, TxParIndexAt(fDoc, 3)).justification, 0);
    EXPECT_EQ(Difference(State(0), before), "");
    TxCheckRuns(fDoc);
    TxDisposeUndo(undo);
    TxDisposeUndo(redo);
}

// Collapsed hidden text the key leaves alone stays where it was, and the
// character the key took comes back before it.
TEST_F(TxUndoTest, BackspaceBeforeCollapsedHiddenTextComesBackInPlace) {
    SetText("abHIDc");
    SetAttribute({2, 5}, kTxAttrHidden);
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    Caret(5);
    Backspace();
    ASSERT_EQ(Text(fDoc), "aHIDc") << "premise: the key takes the visible b";
    TxDisposeUndo(Undo(fTyping));
    EXPECT_EQ(Text(fDoc), "abHIDc");
}

// A formatting change comes back through a snapshot of the records and
// runs, and goes again on redo.
TEST_F(TxUndoTest, AFormattingChangeUndoesAndRedoes) {
    SetText("FADE IN:");
    const std::string before = State(0);
    TxRange all{0, 8};
    TxSetSelectionRange(fDoc, all);
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoFormat, nullptr);
    ASSERT_NE(undo, 0u);
    SetAttribute(all, kTxAttrBold);
    const std::string after = State(0);
    TxBlockRef redo = Undo(undo);
    EXPECT_EQ(TxGetUndoVerb(redo), -kTxUndoFormat);
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 3)).attributes[kTxAttrBold], 0);
    EXPECT_EQ(Difference(State(0), before), "");
    TxBlockRef again = Undo(redo);
    EXPECT_EQ(Difference(State(0), after), "");
    TxCheckRuns(fDoc);
    for (TxBlockRef r : {undo, redo, again}) TxDisposeUndo(r);
}

// A change that leaves several records unused removes them in one tidy;
// undo gives every word its own style back from the step's copy, and redo
// takes them again.
TEST_F(TxUndoTest, RecordsRemovedTogetherComeBackWithUndo) {
    SetText("one two three four five six");
    const int attributes[] = {kTxAttrBold,      kTxAttrItalic,   kTxAttrUnderline,
                              kTxAttrStrikeOut, kTxAttrOverline, kTxAttrBold};
    const TxRange words[] = {{0, 3}, {4, 7}, {8, 13}, {14, 18}, {19, 23}, {24, 27}};
    for (size_t i = 0; i < 5; ++i) SetAttribute(words[i], attributes[i]);
    SetAttribute(words[5], kTxAttrItalic);
    SetAttribute(words[5], kTxAttrUnderline);
    ASSERT_EQ(TxCountStyleRecords(fDoc), 7) << "premise: a record a style";
    for (size_t i = 0; i < 5; ++i)
        ASSERT_NE(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, words[i].start + 1)).attributes[attributes[i]], 0);
    const auto wordStyles = [&] {
        std::vector<std::vector<int16_t>> styles;
        for (const TxRange& word : words) {
            const TxStyleInfo style = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, word.start + 1));
            styles.emplace_back(std::begin(style.attributes), std::end(style.attributes));
        }
        return styles;
    };
    const auto stylesBefore = wordStyles();
    const std::string before = State(0);
    TxRange all{0, 27};
    TxSetSelectionRange(fDoc, all);
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoFormat, nullptr);
    ASSERT_NE(undo, 0u);
    TxStyleInfo plain{}, mask{};
    for (int attribute : {kTxAttrBold, kTxAttrItalic, kTxAttrUnderline, kTxAttrStrikeOut, kTxAttrOverline})
        mask.attributes[attribute] = 1;
    TxSetStyleInfo(fDoc, &all, plain, mask, 0);
    EXPECT_LE(TxCountStyleRecords(fDoc), 2) << "the unused records went, the typing style's may stay";
    TxCheckRuns(fDoc);
    const std::string after = State(0);
    TxBlockRef redo = Undo(undo);
    TxCheckRuns(fDoc);
    EXPECT_EQ(wordStyles(), stylesBefore);
    EXPECT_EQ(Difference(State(0), before), "");
    TxBlockRef again = Undo(redo);
    EXPECT_EQ(Difference(State(0), after), "");
    TxCheckRuns(fDoc);
    for (TxBlockRef r : {undo, redo, again}) TxDisposeUndo(r);
}

// Areas and the document information come back as they were, and the
// values kept beside the page area with them.
TEST_F(TxUndoTest, AreaAndInformationChangesUndoAndRedo) {
    const std::vector<int16_t> keys = {10, 11, 15, 16};
    const TxRect narrow{0, 0, 500, 300};
    TxBlockRef shape = TxNewShape(&fEngine.globals, &narrow);
    TxDocInfo info;
    TxGetDocInfo(fDoc, &info);
    info.widowLimit = 3;
    struct Case {
        TxUndoVerb verb;
        std::function<void()> change;
    };
    const Case cases[] = {
        {kTxUndoPageArea, [&] { TxSetAreas(fDoc, 0, shape, 0); }},
        {kTxUndoExclusionArea, [&] { TxSetAreas(fDoc, 0, 0, shape); }},
        {kTxUndoDocInfo, [&] { TxSetDocInfo(fDoc, info, true, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        const std::string before = Save(fDoc, &keys);
        TxBlockRef undo = TxPrepareUndo(fDoc, c.verb, nullptr);
        c.change();
        const std::string after = Save(fDoc, &keys);
        ASSERT_NE(Difference(after, before), "") << "premise: the change shows in the file";
        TxBlockRef redo = Undo(undo);
        EXPECT_EQ(Difference(Save(fDoc, &keys), before), "");
        TxBlockRef again = Undo(redo);
        EXPECT_EQ(Difference(Save(fDoc, &keys), after), "");
        TxDisposeUndo(Undo(again));
        for (TxBlockRef r : {undo, redo, again}) TxDisposeUndo(r);
    }
    const TxRect visible{0, 0, 100, 100};
    TxSetShapeToRect(shape, &visible);
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoVisibleArea, nullptr);
    const TxRect before = TxGetShapeBounds(TxGetVisibleArea(fDoc));
    TxSetAreas(fDoc, shape, 0, 0);
    TxDisposeUndo(Undo(undo));
    EXPECT_EQ(TxGetShapeBounds(TxGetVisibleArea(fDoc)), before);
    TxDisposeUndo(undo);
    TxDisposeShape(shape);
}

// Two characters inserted at an offset (kTxUndoInsertTwo) and characters described
// by offset and count (kTxUndoInsertAt) are taken out again, and redo puts them back.
TEST_F(TxUndoTest, InsertionsAtAnOffsetUndoAndRedo) {
    SetText("Hello world");
    Caret(0);
    int32_t at = 5;
    TxBlockRef two = TxPrepareUndo(fDoc, kTxUndoInsertTwo, &at);
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("[]"), 2, 5, kTxInsertBulk, 0, 0);
    TxUndoInsertData data{0, 3};
    TxBlockRef three = TxPrepareUndo(fDoc, kTxUndoInsertAt, &data);
    EXPECT_EQ(TxGetUndoVerb(three), kTxUndoInsert) << "described insertions undo as plain insertions";
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(">> "), 3, 0, kTxInsertBulk, 0, 0);
    ASSERT_EQ(Text(fDoc), ">> Hello[] world");
    TxBlockRef redoThree = Undo(three);
    EXPECT_EQ(Text(fDoc), "Hello[] world");
    TxBlockRef redoTwo = Undo(two);
    EXPECT_EQ(Text(fDoc), "Hello world");
    TxDisposeUndo(Undo(redoTwo));
    EXPECT_EQ(Text(fDoc), "Hello[] world");
    for (TxBlockRef r : {two, three, redoThree, redoTwo}) TxDisposeUndo(r);
}

// Undo over laid-out text: 6-unit characters, a 60-unit column of 10.
class TxUndoLayoutTest : public TxBlockLayoutTest {
protected:
    TxUndoLayoutTest() { SetPages({{0, 0, 1000, 60}}, false); }
};

// Undoing (and redoing) a paragraph format set at a caret inside the
// paragraph lays the whole paragraph out again, the lines before the
// caret's line included.
TEST_F(TxUndoLayoutTest, UndoingAParagraphFormatAtACaretRelaysTheWholeParagraph) {
    SetBlocks({"aaaa bbbb cccc dddd eeee ffff"});
    LayOutAll();
    TxSetSelectionRange(fDoc, {22, 22});
    TxBlockRef undo = TxPrepareUndo(fDoc, kTxUndoFormat, nullptr);
    TxParInfo par{}, mask{};
    par.leftIndent = 12;
    mask.leftIndent = -1;
    TxSetParInfo(fDoc, nullptr, par, mask, 0);
    LayOutAll();
    const std::vector<TxPlacedPiece> indented = AllPieces();
    ASSERT_EQ(indented, FreshLayout());
    ASSERT_EQ(indented.front().rect.left, 12) << "premise: the paragraph is indented";
    TxBlockRef redo = TxPerformUndo(fDoc, undo, true, 0);
    LayOutAll();
    const std::vector<TxPlacedPiece> undone = AllPieces();
    EXPECT_EQ(undone, FreshLayout());
    TxBlockRef again = TxPerformUndo(fDoc, redo, true, 0);
    LayOutAll();
    const std::vector<TxPlacedPiece> redone = AllPieces();
    EXPECT_EQ(redone, FreshLayout());
    EXPECT_EQ(redone, indented);
    for (TxBlockRef r : {undo, redo, again}) TxDisposeUndo(r);
}

}  // namespace
