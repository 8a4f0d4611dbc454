#pragma once

// An engine with one document holding `length` characters of (unseen) text.
// The text's characters live in text blocks, which these tests do not need:
// the runs, links and records only see the text length and the edits.

#include <gtest/gtest.h>

#include "TxDocument.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxRecords.h"
#include "TxRuns.h"

class TxDocTest : public ::testing::Test {
protected:
    void SetUp() override { fDoc = TxNewEmptyDocument(&fEngine.globals); }
    void TearDown() override {
        if (fDoc) TxDisposeDocument(fDoc);
    }
    void Insert(int32_t offset, int32_t count, int32_t style = -1) {
        TxShiftForInsertion(fDoc, offset, count, style);
        TxCheckRuns(fDoc);
    }
    void Delete(int32_t start, int32_t end) {
        TxShiftForDeletion(fDoc, start, end);
        TxCheckRuns(fDoc);
    }
    // (offset, index) of every style run.
    std::vector<std::pair<int32_t, int>> StyleRuns() {
        std::vector<std::pair<int32_t, int>> out;
        for (const TxStyleRun& r : TxGetRuns(fDoc, TxRunKind::Style)) out.emplace_back(r.offset, r.index);
        return out;
    }
    static TxStyleInfo Mask() { return TxStyleInfo{}; }

    TxEngineFixture fEngine;
    TxDocRef fDoc = 0;
};
