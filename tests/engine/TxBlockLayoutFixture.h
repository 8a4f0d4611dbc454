#pragma once

// Text blocks laid out into their own line records over the layout tests'
// box font (see TxLayoutFixture.h): a 60-unit container holds 10 characters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayout.h"
#include "TxDocInfo.h"
#include "TxDocumentAreas.h"
#include "TxHooks.h"
#include "TxLayoutFixture.h"
#include "TxLineRecord.h"
#include "TxProcTable.h"
#include "TxShape.h"

// A line record as the tests compare it, with its offset in the text.
struct TxPlacedPiece {
    int32_t offset = 0;
    uint16_t flags = 0;
    int32_t container = 0;
    TxRect rect;
    friend bool operator==(const TxPlacedPiece&, const TxPlacedPiece&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TxPlacedPiece& p) {
    return out << "{" << p.offset << " flags " << std::hex << p.flags << std::dec << " c" << p.container << " ("
               << p.rect.top << "," << p.rect.left << "," << p.rect.bottom << "," << p.rect.right << ")}";
}

class TxBlockLayoutTest : public TxLayoutTest {
protected:
    // The page area: `rects` on each page, repeating downwards when asked;
    // a fixed area keeps its rectangles whatever the text's height. The area
    // goes to the document as a caller hands it one, so text already laid
    // out flows anew into it.
    void SetPages(const std::vector<TxRect>& rects, bool repeat, bool fixed = true) {
        TxBlockRef shape = TxNewShape(&fEngine.globals, nullptr);
        TxSetShapeRects(shape, rects);
        TxRecomputeShapeBounds(shape);
        TxSetAreas(fDoc, 0, shape, 0);
        TxDisposeShape(shape);
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        info.flags = (repeat ? kTxInfoRepeatDown : 0) | (fixed ? kTxInfoFixedPageArea : 0);
        info.verticalGap = 0;
        TxSetDocInfo(fDoc, info, false, 0);
    }
    void SetHook(int slot, TxProcId proc) { TxTestSetHook(fDoc, slot, proc); }
    // kTxHookParagraphBounds finds the document's paragraphs in `text` (kept by the test
    // as the document's text changes).
    void UseParagraphsOf(const std::string* text) {
        gTxParagraphText = text;
        SetHook(kTxHookParagraphBounds, TxRegisterProc(&TxParagraphsByReturns));
    }
    // Brings every block up to date, in order, as drawing the whole text
    // would.
    void LayOutAll() {
        for (int32_t b = 0; b < TxGetTextBlockCount(fDoc); ++b) TxUpdateTextBlock(fDoc, b, nullptr, true);
    }

    std::vector<TxLineRecord> Records(int32_t index) {
        TxTextBlock block = TxGetTextBlock(fDoc, index);
        std::vector<TxLineRecord> out(size_t(TxGetBlockCount(block.lines)));
        TxBlockLock lock(block.lines);
        std::copy_n(lock.As<TxLineRecord>(), out.size(), out.begin());
        return out;
    }
    // Every piece of every block but the terminators, with text offsets.
    std::vector<TxPlacedPiece> AllPieces() {
        std::vector<TxPlacedPiece> out;
        for (int32_t b = 0; b < TxGetTextBlockCount(fDoc); ++b) {
            const int32_t start = TxGetTextBlock(fDoc, b).start;
            for (const TxLineRecord& r : Records(b))
                if (r.flags != kTxPieceTerminator) out.push_back({start + r.offset, r.flags, r.container, r.rect});
        }
        return out;
    }
    // The text offsets where lines start, all blocks together.
    std::vector<int32_t> LineStarts() {
        std::vector<int32_t> out;
        for (const TxPlacedPiece& p : AllPieces())
            if (p.flags & kTxPieceLineStart) out.push_back(p.offset);
        return out;
    }
    // Everything measured and laid out again from scratch, as if nothing
    // had been laid out before.
    std::vector<TxPlacedPiece> FreshLayout() {
        TxForgetDocumentMeasures(fDoc);
        for (int32_t b = 0; b < TxGetTextBlockCount(fDoc); ++b) {
            TxTextBlock block = TxGetTextBlock(fDoc, b);
            block.flags = kTxBlockNew;
            block.endState = TxLineRecord{};
            block.bounds = TxRect{};
            TxSetTextBlock(fDoc, b, block);
        }
        LayOutAll();
        return AllPieces();
    }
};
