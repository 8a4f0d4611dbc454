#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

#include "QPEngineOnQt.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxGlobals.h"
#include "TxHighlight.h"
#include "TxMemory.h"
#include "TxSelection.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"

namespace {

// The selection seen on the Qt device: a page of engine text drawn into a
// window's backing image, the highlight inverted there by the engine's own
// selection path, and the caret shown by the window when it paints.
class QPSelectionPixelsTest : public ::testing::Test, public QPEngineWindow {
protected:
    // The page inside the visible area, in from its edges.
    QPSelectionPixelsTest() : QPEngineWindow(300, 200, TxRect{0, 0, 200, 300}, TxRect{10, 20, 190, 280}) {
        // Wraps over several lines of the 260-unit page, then a second paragraph.
        const std::string text =
            "Scene one. The quick brown fox jumps over the lazy dog while the camera pans slowly left.\r"
            "A second paragraph, short.";
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
        textLength = int32_t(text.size());
    }

    // The page as the engine draws it, with no highlight and the caret away.
    QImage DrawPage() {
        window.BackingImage().fill(Qt::white);
        TxDraw(document, nullptr, 0, -1, 0, nullptr, kTxDrawDirect, 0);
        return window.BackingImage().copy();
    }
    // What the window shows when it paints: the backing image and the caret.
    QImage Shown() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static bool Inside(const std::vector<TxRect>& rects, int x, int y) {
        for (const TxRect& r : rects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    }
    static bool Differs(const QImage& a, const QImage& b, int x, int y) {
        return (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    }

    int32_t textLength = 0;
};

// The pixels the highlight changes are exactly those of the rectangles the
// engine reports for the selection; taking the selection away gives back
// the page as it was.
TEST_F(QPSelectionPixelsTest, TheHighlightInvertsExactlyTheSelectionShape) {
    TxSetSelection(document, 5, 5, 0, TxRedraw::No);
    const QImage plain = DrawPage();
    // From inside the first line, over two soft line ends, into the second paragraph.
    TxSetSelection(document, 14, 95, 0, TxRedraw::Yes);
    const QImage selected = window.BackingImage().copy();

    TxBlockRef shape = TxNewShape(&globals, nullptr);
    ASSERT_EQ(TxGetSelectionShape(document, nullptr, shape), 1);
    const std::vector<TxRect> rects = TxGetShapeRects(shape);
    TxDisposeShape(shape);
    ASSERT_GE(rects.size(), 3u) << "the selection spans several lines";

    int changed = 0;
    for (int y = 0; y < selected.height(); ++y)
        for (int x = 0; x < selected.width(); ++x) {
            const bool differs = Differs(plain, selected, x, y);
            const bool inside = Inside(rects, x, y);
            changed += differs ? 1 : 0;
            ASSERT_EQ(differs, inside) << "pixel " << x << "," << y;
        }
    EXPECT_GT(changed, 0);

    // Collapsing the selection inverts the highlight off again.
    TxSetSelection(document, 20, 20, 0, TxRedraw::Yes);
    EXPECT_EQ(window.BackingImage(), plain);
}

// The caret the window paints covers its own column of the caret's line and
// nothing else: it stands in the gap before the character, one unit left of
// the rectangle the engine reports, from the line's top to its bottom at most.
TEST_F(QPSelectionPixelsTest, TheCaretIsPaintedWhereTheEngineReportsIt) {
    struct Case {
        const char* where;
        int32_t offset;
    };
    const Case cases[] = {{"inside the first line", 7}, {"after a soft line end", 40}, {"the second paragraph", 95},
                          {"the text end", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int32_t offset = c.offset == -2 ? textLength : c.offset;
        TxSetSelection(document, 0, 0, 0, TxRedraw::No);
        DrawPage();
        TxSetSelection(document, offset, offset, 0, TxRedraw::Yes);
        ASSERT_TRUE(window.IsCaretShown());
        const QImage backing = window.BackingImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = Shown();
        ASSERT_EQ(shown.size(), backing.size());

        TxRect caret;
        ASSERT_EQ(TxGetCaretRect(document, offset, &caret), 1);
        ASSERT_GT(caret.bottom, caret.top);
        const TxRect column{caret.top, caret.left - 1, caret.bottom, caret.right - 1};
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (Differs(backing, shown, x, y)) {
                    ++changed;
                    ASSERT_TRUE(Inside({column}, x, y)) << "pixel " << x << "," << y;
                }
        EXPECT_GT(changed, (caret.bottom - caret.top) / 2) << "a caret of most of the line's height";
    }
}

}  // namespace
