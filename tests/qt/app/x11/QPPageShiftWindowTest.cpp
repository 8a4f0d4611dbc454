// Typing near the start of a long script in the program's real window:
// a key lays the page shift out only as far as the window shows and the
// window's idle action lays out the rest. Once the event loop is idle every
// page break equals a fresh pagination of the same text, and a query made
// before the loop ran (the page count, the pages of the lines at the end)
// already sees the whole shift.

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "GeneratedScreenplay.h"
#include "PlacedLines.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"
#include "TxInvalidate.h"
#include "TxTextBlock.h"

namespace {

using namespace qmtest;

constexpr int32_t kPages = 60;
const std::string kTyped = "and then, without a word, she walks out into the rain. ";

// The page count, then every line start with its page.
using qmtest::PlacedLines;

// The lines as the blocks hold them now, read without laying anything out.
PlacedLines LinesAsHeld(QMTxText& tx) {
    const TxDocRef document = tx.GetEngineDocument();
    PlacedLines out;
    for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        for (const TxLineRecord& r : TxCopyLineRecords(block))
            if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceLineStart))
                out.emplace_back(block.start + r.offset, r.container);
    }
    return out;
}

// The page count, then the lines as a reader far down the script reads them.
PlacedLines LinesReadFromTheEnd(QMTxText& tx) {
    const PlacedLines lines = qmtest::LinesReadFromTheEnd(tx.GetEngineDocument());
    PlacedLines out{{-1, tx.GetPageCount(QMLayout::kAsIs)}};
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

// The same text paginated from scratch: the page count, then the lines.
PlacedLines FreshPagination(QMTxText& tx) {
    TxInvalidateAllText(tx.GetEngineDocument());
    PlacedLines out{{-1, tx.GetPageCount(QMLayout::kUpdate)}};
    const PlacedLines lines = LinesReadFromTheEnd(tx);
    out.insert(out.end(), lines.begin() + 1, lines.end());
    return out;
}

class QPPageShiftWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        tx = document.GetText();
        const Paragraphs paragraphs = GenerateScreenplay(kPages);
        tx->SuspendDrawing();
        starts = InsertParagraphs(*tx, document.GetScript().GetElementList(), paragraphs);
        tx->ResumeDrawing(QMRedraw::kYes);
        // The middle of the first speech.
        for (size_t i = 0; i < paragraphs.size() && caret < 0; ++i)
            if (std::string(paragraphs[i].second) == "Dialogue")
                caret = starts[i] + int32_t(paragraphs[i].first.size()) / 2;
        ASSERT_GE(caret, 0);
        tx->GetPageCount(QMLayout::kUpdate);
        tx->SelectRange(QMRangeSpec(caret, caret), QMRedraw::kYes);
        window->GetPanes().ScriptDisplay()->ScrollToSelection();
        ASSERT_TRUE(WaitFor([&] { return !tx->IsLayoutPending(); }));
    }

    QPChildFrame* window = nullptr;
    QMTxText* tx = nullptr;
    std::vector<int32_t> starts;
    int32_t caret = -1;
};

TEST_F(QPPageShiftWindowTest, KeysTypedNearTheStartPaginateLikeAFreshScriptOnceTheLoopIsIdle) {
    // At this place of the generated script one of these keys adds a line
    // whose page shift runs on far below the window.
    const std::string sentence = kTyped + kTyped;
    // The script's idle work (the automatic continueds) may add text
    // elsewhere meanwhile: the keys are in once the sentence is.
    const auto typedIn = [&] {
        return tx->GetText(QMRangeSpec(0, tx->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep)
                   .find(sentence) != std::string::npos;
    };
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("type --delay 20 '%1'").arg(QString::fromStdString(sentence))},
                          typedIn));
    ASSERT_TRUE(WaitFor([&] { return !tx->IsLayoutPending(); }));
    const PlacedLines held = LinesAsHeld(*tx);
    PlacedLines fresh = FreshPagination(*tx);
    fresh.erase(fresh.begin());
    EXPECT_EQ(held, fresh) << "the lines the idle loop left differ from a fresh pagination";
}

TEST_F(QPPageShiftWindowTest, AQueryBeforeTheLoopRunsSeesTheWholeShift) {
    // Keys sent straight to the window, the loop not turning in between,
    // until one leaves part of its shift for the idle time.
    QWidget& pane = *window->GetPanes().ScriptDisplay();
    const std::string typed = kTyped;
    bool left = false;
    int keys = 0;
    for (; keys < 1000 && !left; ++keys) {
        QTest::keyClick(&pane, typed[size_t(keys) % typed.size()]);
        left = tx->IsLayoutPending();
    }
    ASSERT_TRUE(left) << "no key left part of its page shift for later";
    const PlacedLines before = LinesReadFromTheEnd(*tx);
    EXPECT_FALSE(tx->IsLayoutPending());
    EXPECT_EQ(before, FreshPagination(*tx)) << "a query before idle saw a half-shifted script";
}

}  // namespace
