#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "QPEngineOnQt.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxParInfo.h"
#include "TxSelection.h"
#include "TxTextBlock.h"

namespace {

// Keys typed on the Qt device into a text on pages that repeat downwards,
// with headings and cues kept with the paragraph after them, so that the
// engine's page hook sends runs to page tops: after every key the window's
// image is the image a fresh draw of the whole text gives.
class QPKeptRunRedrawTest : public ::testing::Test, public QPEngineWindow {
protected:
    // Pages 160 units high with a 20-unit gap, four of them in view.
    QPKeptRunRedrawTest() : QPEngineWindow(300, 700, TxRect{0, 0, 700, 300}, TxRect{10, 10, 170, 290}) {
        std::string text;
        std::vector<std::pair<int32_t, int32_t>> kept;
        for (int scene = 0; scene < 8; ++scene) {
            const std::string action = scene % 2 == 0 ? "He waits by the door while the rain keeps falling outside.\r"
                                                      : "She reads the letter again, slowly, and puts it down.\r";
            text += action;
            for (const char* short_ : {"INT. KITCHEN - NIGHT\r", "ANNA\r"}) {
                kept.emplace_back(int32_t(text.size()), int32_t(text.size()));
                text += short_;
            }
            text += "I told you already that I would come back when the storm was over, and here I am.\r";
        }
        text += "The end.";
        fText = text;
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
        TxDocInfo info;
        TxGetDocInfo(document, &info);
        info.flags |= kTxInfoRepeatDown;
        info.verticalGap = 20;
        TxSetDocInfo(document, info, false, 0);
        for (const auto& [start, end] : kept) {
            TxParInfo par{}, mask{};
            par.parFlags = kTxParKeepWithNext;
            mask.parFlags = 0xFFFF;
            const TxRange range{start, end};
            TxSetParInfo(document, &range, par, mask, 0);
        }
        DrawText();
    }

    // The pixels where two images differ: how many and their bounds; empty
    // when none do.
    static std::string Differing(const QImage& a, const QImage& b) {
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        int count = 0, top = x.height(), left = x.width(), bottom = -1, right = -1;
        for (int v = 0; v < x.height(); ++v)
            for (int h = 0; h < x.width(); ++h) {
                if (x.pixel(h, v) == y.pixel(h, v)) continue;
                ++count;
                top = std::min(top, v);
                bottom = std::max(bottom, v);
                left = std::min(left, h);
                right = std::max(right, h);
            }
        if (count == 0) return "";
        return std::to_string(count) + " pixels in (" + std::to_string(left) + "," + std::to_string(top) + ")-(" +
               std::to_string(right) + "," + std::to_string(bottom) + ")";
    }

    // The whole text drawn afresh, as a window's repaint draws it.
    QImage DrawText() {
        window.BackingImage().fill(Qt::white);
        TxDraw(document, nullptr, 0, -1, 0, nullptr, kTxDrawOffscreen, 0);
        return window.BackingImage().copy();
    }

    // The first offset of every line that the page hook sent to a page top.
    std::vector<int32_t> SentParagraphs() {
        std::vector<int32_t> out;
        for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
            const TxTextBlock block = TxGetTextBlock(document, b);
            for (const TxLineRecord& r : TxCopyLineRecords(block))
                if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceSentOn))
                    out.push_back(block.start + r.offset);
        }
        return out;
    }

    // Types `keys` one at a time at `offset` as the text object does, and
    // compares the window with a fresh draw after each.
    void TypeAndCompare(int32_t offset, const std::string& keys) {
        TxSetSelection(document, offset, offset, 0, TxRedraw::No);
        for (size_t k = 0; k < keys.size(); ++k) {
            const uint8_t c = uint8_t(keys[k]);
            TxInsertText(document, &c, 1, -1, kTxInsertTyped, 0, kTxDrawBest);
            TxFlushPendingText(document);
            const QImage typed = window.BackingImage().copy();
            const QImage fresh = DrawText();
            ASSERT_EQ(Differing(typed, fresh), "") << "after key " << k << " at " << offset;
        }
    }

    // Backspace `count` times, as the text object sends it, comparing the
    // window with a fresh draw after each.
    void BackspaceAndCompare(int32_t count) {
        const uint8_t backspace = 8;
        for (int32_t k = 0; k < count; ++k) {
            TxInsertText(document, &backspace, 1, -1, kTxInsertTyped, 0, kTxDrawBest);
            TxFlushPendingText(document);
            const QImage typed = window.BackingImage().copy();
            const QImage fresh = DrawText();
            ASSERT_EQ(Differing(typed, fresh), "") << "after backspace " << k;
        }
    }

    std::string fText;
};

TEST_F(QPKeptRunRedrawTest, KeysInAndAroundKeptRunsLeaveWhatAFreshDrawShows) {
    const std::vector<int32_t> sent = SentParagraphs();
    ASSERT_FALSE(sent.empty()) << "the text has a run that the page hook sent to a page top";
    // In the speech that ends the first run sent on: the run stays at its
    // page top while the speech grows by a line.
    const int32_t speech = int32_t(fText.find("I told you", size_t(sent.front()))) + 10;
    TypeAndCompare(speech, "and then, without a word, she walks out. ");
    // In the action paragraph before that run: lines move over the page end
    // and the run follows them.
    TypeAndCompare(sent.front() - 10, " The clock strikes twelve and nobody moves at all.");
}

// Backspace redraws every line the deletion changed: words taken back
// from the next line and a run the page rules bring back from the next
// page show where they now stand.
TEST_F(QPKeptRunRedrawTest, BackspaceRedrawsEveryLineItChanged) {
    const std::vector<int32_t> sent = SentParagraphs();
    ASSERT_FALSE(sent.empty());
    // Inside the action paragraph before the run: each backspace takes a
    // word back from the next line now and then, and at last the run fits
    // on the page before.
    TxSetSelection(document, sent.front() - 10, sent.front() - 10, 0, TxRedraw::No);
    BackspaceAndCompare(45);
}

// Keys typed in the middle of a line move the rest of the line on the
// screen: with a single changed line they were drawn alone, over the old
// characters, and the line showed its old text after them.
TEST_F(QPKeptRunRedrawTest, KeysTypedInsideALineMoveTheRestOfTheLine) {
    TypeAndCompare(int32_t(fText.find("puts it down")) + 4, " quietly");
    // At a line's end the typed characters alone are drawn.
    TypeAndCompare(int32_t(fText.find("The end.")) + 8 + 8, " Fade out.");
}

}  // namespace
