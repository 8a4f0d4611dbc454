#pragma once

// Pastes arbitrary bytes as a clipboard scrap into a script's text object,
// the way the clipboard's bytes reach a paste: a plain scrap, or a script
// scrap when the bytes say so. Shared by the fuzz target and the
// regression test that replays the inputs it once failed on.
//
// The paste may fail only with a QMException, and then the text must be
// exactly as it was; anything else (a crash, a sanitizer report, another
// exception, a hang, broken style runs) is a bug.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QMException.h"
#include "QMMemObject.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMTxEngine.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"

namespace qmfuzz {

inline std::string WholeText(QMTxText& text) {
    return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Answers whether the paste took place.
inline bool PasteScrapBytes(const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMSPTxText target(nullptr, nullptr);
    const std::string before = "Keep me.\rAnd me.";
    target.InsertTextRaw(before, QMRangeSpec::QMRangeSpecAtOffset(0));
    QMMemObject block(int32_t(size), 256);
    block.Write(data, int32_t(size));
    bool pasted = true;
    try {
        target.PasteScrapMemory(block, QMRangeSpec(5, 12));
    } catch (const QMException&) {
        pasted = false;
        if (WholeText(target) != before) std::abort();  // a refused paste changed the text
    }
    TxCheckRuns(target.GetEngineDocument());  // throws on a broken invariant
    return pasted;
}

}  // namespace qmfuzz
