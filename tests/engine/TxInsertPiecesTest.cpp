// An insertion of many pieces (TxInsertPieces) against the same pieces put
// in one at a time, last to first, each at a caret at its offset: the text,
// its blocks, both run lists, the records, the selection and the typing
// style, and what the edit hook heard, must come out the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxFailure.h"
#include "TxFormat.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelection.h"
#include "TxSelectionList.h"

namespace {

// The edit hook is a plain function with no place for a context pointer, so what it hears is
// gathered here. Build empties the list for each run.
std::vector<std::pair<int32_t, int32_t>> gEdits;
void RecordEdit(TxDocRef, int32_t offset, int32_t delta) { gEdits.emplace_back(offset, delta); }

// Offsets count in the text as it is before any piece goes in: "1" at 2 and "2" at 5 turn "ab cd"
// into "ab1 cd2".
struct Piece {
    int32_t offset;
    std::string text;
};

struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<TxRange> bold;        // ranges made bold
    std::vector<TxRange> spaced;      // paragraphs given space before
    std::vector<Piece> pieces;
    int32_t blockLimit = 0;           // 0: the engine's own
};

// What one run leaves behind, copied out by value, because the next Build disposes of the document
// it was read from.
struct Outcome {
    std::string text;
    std::vector<std::pair<int32_t, int32_t>> extents;
    std::vector<TxStyleRun> styleRuns;
    std::vector<TxStyleRun> parRuns;
    // One entry per style record in record order, so two runs agree only if their records also
    // come in the same order.
    std::vector<int16_t> boldOfRecords;
    int32_t styleRecords = 0;
    int32_t parRecords = 0;
    TxRange selection{};
    int32_t currentStyle = 0;
    std::vector<std::pair<int32_t, int32_t>> edits;
};

// Runs a case in either of two ways on a fresh document. Build prepares the text and formatting,
// OneByOne or AtOnce inserts the pieces, and Read collects the outcome, so any difference between
// two outcomes comes from the insertion alone.
class TxInsertPiecesTest : public TxBlockTest {
protected:
    void Build(const Case& c) {
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
        // Written for every case, also when it is 0, so a small limit from one case does not reach
        // the next.
        fEngine.globals.textBlockLimit = c.blockLimit;
        SetBlocks(c.blocks);
        // The mask names the attributes to change; those left at zero in it keep their values.
        for (const TxRange& range : c.bold) {
            TxStyleInfo bold{}, mask{};
            bold.attributes[kTxAttrBold] = -1;
            mask.attributes[kTxAttrBold] = -1;
            TxSetStyleInfo(fDoc, &range, bold, mask, 0);
        }
        for (const TxRange& range : c.spaced) {
            TxParInfo par{}, mask{};
            par.spaceBefore = 12;
            mask.spaceBefore = -1;
            TxSetParInfo(fDoc, &range, par, mask, 0);
        }
        // The writer's caret stands away from every piece, as the caller
        // of a many-piece insert keeps it.
        TxSetSelection(fDoc, 0, 0, 0, TxRedraw::No);
        // The hook goes in after the text and formatting are in place and the list is emptied, so
        // only the edits of the insertion under test are recorded.
        TxTestSetHook(fDoc, kTxHookEdit, TxRegisterProc(&RecordEdit));
        gEdits.clear();
    }
    std::string Text() {
        std::string out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) out += BlockText(i);
        return out;
    }
    Outcome Read() {
        // The run lists are checked before they are read, so a broken list is reported by itself
        // and not as a difference between two outcomes.
        TxCheckRuns(fDoc);
        Outcome o;
        o.text = Text();
        o.extents = Extents();
        o.styleRuns = TxGetRuns(fDoc, TxRunKind::Style);
        o.parRuns = TxGetRuns(fDoc, TxRunKind::Paragraph);
        o.styleRecords = TxGetBlockCount(TxDocPeek(fDoc).styleList);
        o.parRecords = TxGetBlockCount(TxDocPeek(fDoc).parList);
        for (int32_t i = 0; i < o.styleRecords; ++i)
            o.boldOfRecords.push_back(TxGetStyleRecord(fDoc, i).attributes[kTxAttrBold]);
        o.selection = TxGetSelectionRange(fDoc);
        o.currentStyle = TxGetCurrentStyleIndex(fDoc);
        o.edits = gEdits;
        return o;
    }
    // The pieces one at a time, from the last: the caret put at each, then
    // the insertion.
    Outcome OneByOne(const Case& c) {
        Build(c);
        // Going from the last piece to the first keeps the remaining offsets valid, since an
        // insertion at 16 does not move the character at 10.
        for (auto piece = c.pieces.rbegin(); piece != c.pieces.rend(); ++piece) {
            // An empty insertion moves no caret.
            if (piece->text.empty()) continue;
            TxSetSelection(fDoc, piece->offset, piece->offset, 0, TxRedraw::No);
            TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(piece->text.data()), int32_t(piece->text.size()),
                         piece->offset, kTxInsertPlaceholder, 0, 0);
        }
        return Read();
    }
    // The engine pieces point into the strings of the case without copying them, so the case must
    // outlive the insertion.
    std::vector<TxInsertPiece> EnginePieces(const Case& c) {
        std::vector<TxInsertPiece> pieces;
        for (const Piece& piece : c.pieces)
            pieces.push_back({piece.offset, reinterpret_cast<const uint8_t*>(piece.text.data()),
                              int32_t(piece.text.size())});
        return pieces;
    }
    Outcome AtOnce(const Case& c, std::vector<std::string>* steps = nullptr) {
        Build(c);
        const std::vector<TxInsertPiece> pieces = EnginePieces(c);
        // Builds a callback that notes its label, the piece's index and the whole text at that
        // moment. Without a steps list it does nothing.
        auto note = [&](const char* when) {
            return [this, when, steps](int32_t i) {
                if (steps) steps->push_back(std::string(when) + " " + std::to_string(i) + " " + Text());
            };
        };
        TxInsertPieces(fDoc, pieces.data(), int32_t(pieces.size()), note("before"), note("after"));
        return Read();
    }
};

// The first outcome is the reference from the single insertions, the second comes from the
// many-piece call. All but the block extents must be equal.
void ExpectSame(const Outcome& a, const Outcome& b, const char* name) {
    EXPECT_EQ(a.text, b.text) << name;
    // The blocks may be cut elsewhere (the single insertions balance the
    // whole list after each one); they cover the text, none of them over
    // the limit where the single insertions kept to it.
    int32_t at = 0;
    // The longest block of the reference is the bound, so a case without a limit of its own needs
    // no special treatment.
    int32_t longest = 0;
    for (const auto& [start, end] : a.extents) longest = std::max(longest, end - start);
    for (const auto& [start, end] : b.extents) {
        EXPECT_EQ(start, at) << name;
        EXPECT_LE(end - start, longest) << name;
        at = end;
    }
    // Each block starts where the one before ended, so ending at the text's size shows that there
    // is no gap and no overlap.
    EXPECT_EQ(at, int32_t(b.text.size())) << name;
    EXPECT_EQ(a.styleRuns, b.styleRuns) << name;
    EXPECT_EQ(a.parRuns, b.parRuns) << name;
    EXPECT_EQ(a.boldOfRecords, b.boldOfRecords) << name;
    EXPECT_EQ(a.styleRecords, b.styleRecords) << name;
    EXPECT_EQ(a.parRecords, b.parRecords) << name;
    EXPECT_EQ(a.selection, b.selection) << name;
    EXPECT_EQ(a.currentStyle, b.currentStyle) << name;
    EXPECT_EQ(a.edits, b.edits) << name;
}

std::string Many(int32_t count, char c) { return std::string(size_t(count), c); }

TEST_F(TxInsertPiecesTest, ManyPiecesLeaveWhatTheSingleInsertionsLeave) {
    const std::string para = "BOB\rHello there.\rALICE\rHi.\r";  // 27 characters
    // The offsets sit on the edges where the two ways could part. In the first case 8 is the
    // border of two blocks and 15 the end of the text. Pieces that share an offset keep their
    // order: "1" and "2" at 3 give "abc12 3def". In the splitting case the first block holds 39
    // characters under a limit of 40, so 12 more at offset 2 cannot fit in it.
    const std::vector<Case> cases = {
        {"a block's start and its end", {"abc def ", "ghi jkl"}, {}, {}, {{0, "<"}, {8, "|"}, {15, "!"}}},
        {"the end of the text", {"one two"}, {}, {}, {{3, " x"}, {7, " (END)"}}},
        {"one offset twice", {"abc def"}, {}, {}, {{3, "1"}, {3, "2"}, {4, "3"}}},
        {"adjacent offsets", {"abcdef"}, {}, {}, {{1, "x"}, {2, "y"}, {3, "z"}}},
        {"styled runs: after bold, before bold, inside bold",
         {"plain BOLD plain"},
         {{6, 10}},
         {},
         {{6, "a"}, {8, "b"}, {10, "c"}, {16, "d"}}},
        {"paragraph ends and starts",
         {para},
         {{0, 3}},
         {{4, 16}},
         {{3, " (CONT'D)"}, {4, "> "}, {22, " (CONT'D)"}, {26, "end"}, {27, "last"}}},
        {"blocks split as they fill",
         {Many(30, 'a') + " " + Many(8, 'b'), " " + Many(25, 'c') + " d"},
         {{5, 20}},
         {},
         {{2, Many(12, 'x')}, {31, " (CONT'D)"}, {39, " (CONT'D)"}, {50, " (CONT'D)"}, {67, " (CONT'D)"}},
         40},
        {"a piece longer than a block", {"start end"}, {}, {}, {{5, " " + Many(130, 'm')}, {9, "."}}, 40},
        {"an empty piece among others", {"abc"}, {}, {}, {{1, ""}, {2, "z"}}},
    };
    for (const Case& c : cases) {
        const Outcome single = OneByOne(c);
        const Outcome many = AtOnce(c);
        ExpectSame(single, many, c.name);
    }
}

// The indices come in falling order, last piece first. Each "before" sees the later pieces already
// in place and its own not yet, so a callback can rely on the original offsets up to its piece.
TEST_F(TxInsertPiecesTest, EachPieceFindsTheTextTheSingleInsertionsLeaveBeforeIt) {
    const Case c{"two pieces", {"ab cd"}, {}, {}, {{2, "1"}, {5, "2"}}};
    std::vector<std::string> steps;
    AtOnce(c, &steps);
    const std::vector<std::string> expected = {"before 1 ab cd", "after 1 ab cd2", "before 0 ab cd2",
                                               "after 0 ab1 cd2"};
    EXPECT_EQ(steps, expected);
}

TEST_F(TxInsertPiecesTest, OffsetsOutOfOrderOrOutsideTheTextAreRefusedBeforeAnyChange) {
    // Equal offsets and an offset at the end of the text are accepted by the cases above; a
    // falling offset, or one past the end, is not. In the first case an insertion working from the
    // last piece without checking ahead would put "y" in at 2 before it met the wrong order.
    const std::vector<Case> refused = {
        {"descending", {"abcdef"}, {}, {}, {{4, "x"}, {2, "y"}}},
        {"past the end", {"abc"}, {}, {}, {{1, "x"}, {4, "y"}}},
        {"negative", {"abc"}, {}, {}, {{-1, "x"}}},
    };
    for (const Case& c : refused) {
        Build(c);
        const Outcome before = Read();
        const std::vector<TxInsertPiece> pieces = EnginePieces(c);
        // The failure is caught and turned into a code. Only that it is not 0 is required, so the
        // test does not fix which failure is raised.
        const int32_t code = TxCatchFailure(&fEngine.memory, [&] {
            TxInsertPieces(fDoc, pieces.data(), int32_t(pieces.size()), {}, {});
        });
        EXPECT_NE(code, 0) << c.name;
        const Outcome after = Read();
        EXPECT_EQ(after.text, before.text) << c.name;
        EXPECT_EQ(after.styleRuns, before.styleRuns) << c.name;
        // The hook was in place, so an empty list shows that no edit was announced.
        EXPECT_TRUE(after.edits.empty()) << c.name;
    }
}

}  // namespace
