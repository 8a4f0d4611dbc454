#pragma once

// A document at 72 dots per inch over the recording platform, whose text is
// set block by block, as the text-editing code will do it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxMeasureCache.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

class TxBlockTest : public ::testing::Test {
protected:
    TxBlockTest() {
        TxSetDefaultResolution(72);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    ~TxBlockTest() override {
        TxDisposeDocument(fDoc);
        TxSetDefaultResolution(kTxScreenResolution);
    }

    uint32_t DocId() {
        TxDocLock d(fDoc);
        return d->blockId;
    }

    // Makes the document's text the given pieces, one block each.
    void SetBlocks(const std::vector<std::string>& pieces) {
        // The cached widths belong to the blocks being replaced; the new
        // blocks must be measured afresh even where an index is reused.
        TxForgetDocumentMeasures(fDoc);
        TxBlockRef list;
        {
            TxDocLock d(fDoc);
            list = d->textBlocks;
        }
        for (int32_t i = TxGetTextBlockCount(fDoc) - 1; i >= 0; --i) {
            TxTextBlock old = TxGetTextBlock(fDoc, i);
            TxDisposeBlockIfAny(old.text);
            TxDisposeBlockIfAny(old.lines);
        }
        TxSetBlockCount(list, 0);
        int32_t start = 0;
        for (const std::string& piece : pieces) {
            TxBlockRef text = TxNewBlockWithId(&fEngine.memory, 1, int32_t(piece.size()), 32, DocId());
            if (!piece.empty()) std::memcpy(TxGetElementPtr(text, 0, 0, false), piece.data(), piece.size());
            TxTextBlock block;
            TxInitTextBlock(fDoc, start, text, &block, false);
            std::memcpy(TxAppendElements(list, 1, false), &block, sizeof block);
            TxUnlockBlock(list);
            start += int32_t(piece.size());
        }
        int32_t length = TxGetTextLength(fDoc);
        if (length > 0) TxShiftForDeletion(fDoc, 0, length);
        if (start > 0) TxShiftForInsertion(fDoc, 0, start, -1);
    }

    std::string BlockText(int32_t index) {
        TxTextBlock block = TxGetTextBlock(fDoc, index);
        if (block.text == 0) return {};
        TxBlockLock lock(block.text);
        return std::string(lock.As<char>(), size_t(TxGetBlockCount(block.text)));
    }

    // Gives [start, end) a copy of the plain style (the document's first) changed by
    // `change`, and checks the runs.
    template <typename Change>
    void Restyle(int32_t start, int32_t end, Change change) {
        TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
        change(style);
        int32_t index = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
        TxApplyToRuns(fDoc, TxRunKind::Style, start, end, [index](const TxStyleRun&) { return index; });
        TxTidyRuns(fDoc, TxTidy::Styles);
        TxCheckRuns(fDoc);
    }

    // (start, end) of every block.
    std::vector<std::pair<int32_t, int32_t>> Extents() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
            TxTextBlock block = TxGetTextBlock(fDoc, i);
            out.emplace_back(block.start, block.end);
        }
        return out;
    }

    TxTestPlatformScope fPlatform;
    TxEngineFixture fEngine;
    TxDocRef fDoc = 0;
};
