#include "QMFilledHeaderText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMEmbeddedHeaderObject.h"
#include "QMFontDesc.h"
#include "QMHeaderMgr.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxBlockLayout.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxLineRecord.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

// The header kept from page to page reads, on every page, as a copy made
// afresh and filled field by field would: its characters, their formats,
// its lines and the caret.

namespace {

class QMFilledHeaderTextTest : public testing::Test {
protected:
    QMFilledHeaderTextTest() {
        // Digits of different widths: a number put in moves what follows.
        platform->metrics.advanceOf['1'] = 0.3;
        platform->metrics.advanceOf['8'] = 1.1;
        platform->metrics.advanceOf['0'] = 0.8;
    }
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

std::string Chars(QMTxText& text) {
    return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// What a header copy shows and where: characters, each style run's offset
// and font, each line record of each block laid out, the selection, and
// every text the copy draws with its place.
std::vector<std::string> State(QMTxText& text, TxTestPlatformScope& platform) {
    const TxDocRef document = text.GetEngineDocument();
    std::vector<std::string> state{Chars(text)};
    const std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        const QMFontDesc font = text.GetCharFormat(QMRangeSpec(runs[i].offset, runs[i + 1].offset));
        state.push_back("run " + std::to_string(runs[i].offset) + " " + font.GetName() + " " +
                        std::to_string(font.GetSize()) + " " + std::to_string(font.GetStyle()));
    }
    for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
        TxUpdateTextBlock(document, b, nullptr, true);
        const TxTextBlock block = TxGetTextBlock(document, b);
        for (const TxLineRecord& line : TxCopyLineRecords(block)) {
            state.push_back("line " + std::to_string(block.start + line.offset) + " " + std::to_string(line.flags) +
                            " " + std::to_string(line.container) + " " + std::to_string(line.baseline) + " " +
                            std::to_string(line.rect.top) + "," + std::to_string(line.rect.left) + "," +
                            std::to_string(line.rect.bottom) + "," + std::to_string(line.rect.right));
        }
    }
    const TxRange selection = TxGetSelectionRange(document);
    state.push_back("selection " + std::to_string(selection.start) + "-" + std::to_string(selection.end));
    platform->Log().clear();
    TxDrawDocumentInRect(document, TxRect{0, 0, 792, 612}, kTxDrawDirectNoErase);
    for (const std::string& call : platform->Log())
        if (call.find("TextOut") != std::string::npos) state.push_back(call);
    return state;
}

// A fresh copy with every field replaced by a deletion and an insertion,
// the way each field was put in before the same-length replacement.
std::vector<std::string> FilledAfresh(QMHeaderMgr& headers, const QMRect& area, const std::string& shown,
                                      TxTestPlatformScope& platform) {
    std::unique_ptr<QMTxText> copy = headers.CreateHeaderText(area);
    QMEmbeddedHeaderObject field("", 0);
    for (int32_t from = 0; from < copy->GetTextLength();) {
        const int32_t at = copy->FindEmbeddedRef(field, from, QMEmbeddedRefKind::kHeaderField);
        if (at < from) break;
        copy->SelectRange(QMRangeSpec(at, at + 2), QMRedraw::kNo);
        copy->DeleteRangeRaw(QMRangeSpec(at, at + 2));
        copy->InsertTextRaw(shown, QMRangeSpec::QMRangeSpecAtOffset(at));
        from = at + static_cast<int32_t>(shown.size());
    }
    return State(*copy, platform);
}

// Page numbers one after another (of one length: put in place; across 9
// to 10 and 99 to 100: deleted and inserted), back again, and jumps, in a
// header with text on both sides of its field: on every page the kept
// copy is the fresh one.
TEST_F(QMFilledHeaderTextTest, EveryPageReadsAsACopyFilledAfresh) {
    QMHeaderMgr headers;
    QMTxText& header = headers.GetHeaderText();
    header.InsertTextRaw("THE LONG DRAFT  page ", QMRangeSpec::QMRangeSpecAtOffset(0));
    header.InsertTextRaw(" of the script, revised", QMRangeSpec::QMRangeSpecAtOffset(header.GetTextLength()));
    const QMRect area(0, 36, 612, 40);
    std::vector<std::string> numbers;
    for (int page = 1; page <= 120; ++page) numbers.push_back(std::to_string(page));
    for (const char* n : {"99", "100", "9", "10", "11", "7", "1000", "1001", "12", "13"}) numbers.push_back(n);

    QMFilledHeaderText filled;
    const auto version = [&headers] { return headers.GetHeaderVersion(); };
    const auto makeCopy = [&headers](const QMRect& rect) { return headers.CreateHeaderText(rect); };
    int32_t inPlace = 0;
    for (const std::string& number : numbers) {
        SCOPED_TRACE("page " + number);
        QMTxText& copy = filled.Fill(version, area, makeCopy, [&number](uint32_t) { return number; });
        const int32_t inserted = TxGetInsertedCount(copy.GetEngineDocument());
        const std::vector<std::string> kept = State(copy, platform);
        ASSERT_EQ(kept, FilledAfresh(headers, area, number, platform));
        // The text put in place of one as long goes in without an insertion.
        QMTxText& again = filled.Fill(version, area, makeCopy, [&number](uint32_t) {
            std::string next = number;
            next.back() = next.back() == '9' ? '0' : char(next.back() + 1);
            return next;
        });
        if (TxGetInsertedCount(again.GetEngineDocument()) == inserted) ++inPlace;
    }
    EXPECT_EQ(Chars(filled.Fill(version, area, makeCopy, [](uint32_t) { return std::string("42"); })),
              "THE LONG DRAFT  page 42. of the script, revised");
    EXPECT_EQ(inPlace, static_cast<int32_t>(numbers.size()));
}

}  // namespace
