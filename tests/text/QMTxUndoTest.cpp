/*
 * Checks how an undo object turns key strokes and other edits into steps, and when it lets later
 * edits merge into it. The engine's side is played by a table of records: a step asks for a record
 * before the text changes, and undoing performs that record, which answers with another record for
 * the redo. Because records are made first, the order in the Type helper matters: step, then
 * engine change, then caret. The tests read the step count, the continuation offset and the merge
 * answers, and also the text itself after undo and redo.
 */
#include "QMTxUndo.h"

#include <gtest/gtest.h>

#include <map>

#include "FakeEngineFile.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"

namespace {

// Engine undo records kept in a table: a typing record covers the
// characters typed from its start and grows while keys continue it; a
// backspace record remembers the character it took. Performing a record
// makes the change back and answers a record that redoes it.
class FakeEngineUndo : public QMTxEngineUndo {
public:
    struct Record {
        int32_t verb;
        int32_t start;
        int32_t end;
        std::string removed;
    };

    // Runs before the edit, so it works out the result in advance: a typing record made at caret 0
    // already covers 0 to 1. More typing grows the current record by one and sets its verb to -1,
    // so "abc" ends as a single record from 0 to 3. The growth does not look at the caret; the
    // caller must pass no current record when typing begins elsewhere.
    TxUndoRef Prepare(TxDocRef document, int32_t verb, const QMTxUndoData&, TxUndoRef current) override {
        const int32_t caret = TxGetSelectionRange(document).start;
        if (current && verb == QMTxUndoVerb::kTyping && IsTyping(records[current].verb)) {
            records[current].end += 1;
            records[current].verb = -1;
            return current;
        }
        if (verb == QMTxUndoVerb::kBackspace) {
            if (caret == 0) return current;
            // The character is still in the text at this point and has to be saved now, as the
            // deletion follows.
            return Add({verb, caret - 1, caret, std::string(1, char(QMGetEngineCharAt(document, caret - 1)))});
        }
        if (verb == QMTxUndoVerb::kTyping) return Add({verb, caret, caret + 1, {}});
        return Add({verb, caret, caret, {}});
    }
    // Typing is undone by collecting its characters, deleting them and answering a record that
    // holds them; the other two kinds put their characters back and answer a typing record over
    // them. For "abc" this goes from typing 0 to 3, to a retype at 0, and back again, so undo and
    // redo can alternate without end. The performed record stays in the table until Dispose. Other
    // verbs change nothing and answer 0, meaning no redo.
    TxUndoRef Perform(TxDocRef document, TxUndoRef record, int32_t) override {
        const Record r = records.at(record);
        if (IsTyping(r.verb)) {
            std::string removed;
            for (int32_t i = r.start; i < r.end; ++i) removed += char(QMGetEngineCharAt(document, i));
            const TxRange range{r.start, r.end};
            TxDeleteText(document, &range, 0);
            return Add({kRetype, r.start, r.start, removed});
        }
        if (r.verb == kRetype || r.verb == QMTxUndoVerb::kBackspace) {
            TxInsertText(document, reinterpret_cast<const uint8_t*>(r.removed.data()), int32_t(r.removed.size()),
                         r.start, kTxInsertBulk, 0, 0);
            return Add({QMTxUndoVerb::kTyping, r.start, r.start + int32_t(r.removed.size()), {}});
        }
        return 0;
    }
    void Dispose(TxUndoRef record) override { records.erase(record); }
    int32_t GetVerb(TxUndoRef record) override { return records.at(record).verb; }
    int32_t GetEnd(TxUndoRef record) override { return records.at(record).end; }
    void GrowEnd(TxUndoRef record, int32_t count) override { records.at(record).end += count; }

    std::map<TxUndoRef, Record> records;

private:
    // A verb used only inside this table, for a record whose text is to be put back.
    static constexpr int32_t kRetype = 99;
    // Verb -1 marks typing that has been continued at least once.
    static bool IsTyping(int32_t verb) { return verb == QMTxUndoVerb::kTyping || verb == -1; }
    TxUndoRef Add(const Record& record) {
        // Counting up before use makes 1 the first reference, which leaves 0 free to mean no
        // record.
        records[++fNext] = record;
        return fNext;
    }
    TxUndoRef fNext = 0;
};

class QMTxUndoTest : public testing::Test {
protected:
    // The members exist before this body runs and are destroyed after the destructor's body, so
    // the table is installed only while it is alive.
    QMTxUndoTest() { QMTxEngineUndo::Install(&engineUndo); }
    ~QMTxUndoTest() override { QMTxEngineUndo::Install(nullptr); }

    std::string Text() {
        std::string result;
        for (int32_t i = 0; i < text.GetTextLength(); ++i) result += char(text.GetCharAt(i));
        return result;
    }
    void Caret(int32_t offset) { TxSetSelectionRange(text.GetEngineDocument(), TxRange{offset, offset}); }
    int32_t CaretOffset() { return text.GetSelectionRange().GetStart(); }

    // A key typed the way the text object types it: the undo step first,
    // then the engine change.
    void Type(QMTxUndo& undo, int32_t key) {
        // Must come before the engine change, since the record is made from the caret and the
        // character as they are now.
        undo.AddKeyStroke(QMTxStepKind::kTyping, QMUndoStepValues{key, 0, nullptr, 0});
        const int32_t at = CaretOffset();
        if (key == kQMKeyBackspace) {
            const TxRange range{at - 1, at};
            TxDeleteText(text.GetEngineDocument(), &range, 0);
            Caret(at - 1);
            return;
        }
        // A return is stored in the text as a carriage return, whatever the value of the key.
        const char c = key == kQMKeyEnter ? '\r' : char(key);
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(&c), 1, at, kTxInsertBulk, 0, 0);
        // The engine call is not relied on to move the caret; the next key and its record start
        // from this offset.
        Caret(at + 1);
    }
    void TypeAll(QMTxUndo& undo, const std::string& chars) {
        for (char c : chars) Type(undo, c);
    }

    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    FakeEngineUndo engineUndo;
    QMTxText text{nullptr, nullptr};
};

TEST_F(QMTxUndoTest, TypingIsOneStepThatUndoesAndRedoesAtOnce) {
    QMTxUndo undo(1, text);
    TypeAll(undo, "abc");
    EXPECT_EQ(Text(), "abc");
    ASSERT_EQ(undo.GetStepCount(), 1u);
    // The second and third keys continued the first one's record, which turned its verb into -1
    // and moved the end to 3.
    EXPECT_EQ(undo.GetStep(0).GetVerb(), -1);
    EXPECT_EQ(undo.GetStep(0).GetContinuationOffset(), 3);

    std::unique_ptr<QMUndoObject> redo = undo.Undo();
    EXPECT_EQ(Text(), "");
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->IsEmpty());
    redo->Undo();
    EXPECT_EQ(Text(), "abc");
}

// The insertion counts four characters, so the continuation goes from 2 to 6, and the engine's
// record must grow with it or an undo would leave characters behind. Only the bookkeeping is
// checked; no text is put in.
TEST_F(QMTxUndoTest, AnInsertionAtTheContinuationExtendsTheTypingStep) {
    QMTxUndo undo(1, text);
    TypeAll(undo, "ab");
    undo.AddKeyStroke(QMTxStepKind::kInsertion, QMUndoStepValues{4, -1, nullptr, 0});
    ASSERT_EQ(undo.GetStepCount(), 1u);
    EXPECT_EQ(undo.GetStep(0).GetContinuationOffset(), 6);
    EXPECT_EQ(engineUndo.GetEnd(engineUndo.records.begin()->first), 6);
}

TEST_F(QMTxUndoTest, TypingElsewhereStartsANewStepAndDoesNotMerge) {
    QMTxUndo undo(1, text);
    TypeAll(undo, "hello");
    Caret(1);
    // The typing ended at 5 and the caret is now at 1, so a further key would not continue it.
    EXPECT_FALSE(undo.CanMerge(1, undo));
    Type(undo, 'X');
    EXPECT_EQ(undo.GetStepCount(), 2u);
    // After X the caret and the new step's end are both at 2, so typing may merge again. Action 0
    // merges as well, while action 5 does not.
    EXPECT_TRUE(undo.CanMerge(1, undo));
    EXPECT_TRUE(undo.CanMerge(0, undo));
    EXPECT_FALSE(undo.CanMerge(5, undo));
}

TEST_F(QMTxUndoTest, TypingAfterBackspacesJoinsThemButABackspaceAfterThatDoesNot) {
    // This undo object lives only for the one statement; the five characters it typed stay as the
    // starting text.
    TypeAll(*std::make_unique<QMTxUndo>(1, text), "hello");
    QMTxUndo undo(2, text);
    for (int i = 0; i < 3; ++i) Type(undo, kQMKeyBackspace);
    EXPECT_EQ(Text(), "he");
    EXPECT_TRUE(undo.CanMerge(1, undo));  // typing joins the backspaces
    EXPECT_FALSE(undo.IsOpen());
    // The typing goes in at 2, where the backspaces stopped.
    Type(undo, 'y');
    EXPECT_TRUE(undo.CanMerge(1, undo));  // and further typing keeps joining
    Type(undo, 'p');
    EXPECT_FALSE(undo.CanMerge(2, undo));  // a backspace now opens a new record
    EXPECT_EQ(Text(), "heyp");

    // Steps have to be undone last first. The typed "yp" goes, then the l from 2, the l from 3 and
    // the o from 4 return; in the other order, 4 would lie past the end of the text.
    undo.Undo();
    EXPECT_EQ(Text(), "hello");
}

// Merging would be allowed after "ab"; the return alone is what stops it.
TEST_F(QMTxUndoTest, AReturnEndsMerging) {
    QMTxUndo undo(1, text);
    TypeAll(undo, "ab");
    EXPECT_TRUE(undo.CanMerge(1, undo));
    Type(undo, kQMKeyEnter);
    EXPECT_TRUE(undo.WasReturnTyped());
    EXPECT_FALSE(undo.CanMerge(1, undo));
}

// The letter gives the first step and the first format change the second. The repeated format
// change adds no step, so the count stays at 2.
TEST_F(QMTxUndoTest, OnlyTheFirstFormatStepBehindOthersIsRecorded) {
    QMTxUndo undo(5, text);
    Type(undo, 'a');
    undo.AddKeyStroke(QMTxStepKind::kFormat, {});
    undo.AddKeyStroke(QMTxStepKind::kFormat, {});
    EXPECT_EQ(undo.GetStepCount(), 2u);
    EXPECT_EQ(undo.GetStep(1).GetVerb(), QMTxUndoVerb::kFormat);
}

TEST_F(QMTxUndoTest, WithoutEngineRecordsNothingIsKept) {
    // This engine side hands out no records, and a step without a record is not kept, so three
    // keys leave the undo object empty.
    QMTxEngineUndo::Install(&QMTxEngineUndo::NoRecords());
    QMTxUndo undo(1, text);
    TypeAll(undo, "abc");
    EXPECT_TRUE(undo.IsEmpty());
    QMTxEngineUndo::Install(&engineUndo);
}

}  // namespace
