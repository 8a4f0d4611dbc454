// Typing on below the bottom of a text's window scrolls it a line at a
// time: what the window then holds is what a whole redraw draws.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QPGraphicsPlatform.h"
#include "QPTxTextEdit.h"
#include "TxGraphicsPlatform.h"
#include "TxScroll.h"

namespace {

// Each test types into a real field on the Qt platform and compares the field's backing image as
// scrolling left it with the same image after a full Redraw. Any strip that scrolling failed to
// move or repaint shows up as a difference.
class QPTypingScrollTest : public testing::Test {
protected:
    // Installs the Qt graphics platform before the engine starts.
    struct PlatformScope {
        explicit PlatformScope(QPGraphicsPlatform& platform) {
            QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
            // The address of the fixture's platform is handed over, so the platform has to outlive
            // this scope. The destructor takes it out again before the platform itself goes.
            TxSetGraphicsPlatform(&platform);
        }
        ~PlatformScope() { TxSetGraphicsPlatform(nullptr); }
    };

    // The order of these members is the order of setup: platform, installation, engine, field.
    // Destruction runs backwards, so the field goes before the engine it draws with.
    QPGraphicsPlatform platform{72};
    PlatformScope installed{platform};
    QMTxEngineScope engine;
    std::unique_ptr<QPTxTextEdit> edit = std::make_unique<QPTxTextEdit>();
};

TEST_F(QPTypingScrollTest, ScrollingALineWhileTypingLeavesWhatAWholeRedrawDraws) {
    edit->BeginEdit(QMRect(0, 0, 200, 80), "", QMLines::kMulti);
    QApplication::setActiveWindow(edit.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit.get(), 30000));
    QMTxText& text = *edit->GetTextObject();
    const TxDocRef document = text.GetEngineDocument();
    int scrolls = 0;
    int32_t top = TxGetScrollPosition(document).v;
    for (int line = 0; line < 12; ++line) {
        QTest::keyClicks(edit.get(), line % 2 == 0 ? "the rain keeps falling" : "and nobody moves");
        QTest::keyClick(edit.get(), Qt::Key_Return);
        // While the lines still fit, the position stays put and there is nothing to compare.
        if (TxGetScrollPosition(document).v == top) continue;
        top = TxGetScrollPosition(document).v;
        ++scrolls;
        // The image has to be taken before Redraw, which paints over what scrolling left behind.
        // Both images are converted to one format so that the comparison is about pixels.
        const QImage typed = edit->BackingImage().convertToFormat(QImage::Format_RGB32);
        text.Redraw();
        const QImage fresh = edit->BackingImage().convertToFormat(QImage::Format_RGB32);
        // The text's lines, inside the field's focus frame (the frame is the
        // field's, drawn around the text, not by it).
        const QRect lines = typed.rect().adjusted(QPTxTextEdit::kBorder, QPTxTextEdit::kBorder,
                                                  -QPTxTextEdit::kBorder, -QPTxTextEdit::kBorder);
        ASSERT_EQ(typed.copy(lines), fresh.copy(lines)) << "after line " << line;
    }
    // Without this, a window that never scrolled would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(scrolls, 3) << "the window scrolled as the lines went in";
}

TEST_F(QPTypingScrollTest, ScrollingByLinesPartsOrToAPositionLeavesWhatAWholeRedrawDraws) {
    edit->BeginEdit(QMRect(0, 0, 200, 80), "", QMLines::kMulti);
    QApplication::setActiveWindow(edit.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit.get(), 30000));
    QMTxText& text = *edit->GetTextObject();
    for (int line = 0; line < 12; ++line) {
        QTest::keyClicks(edit.get(), line % 3 == 0 ? "a short one" : "the rain keeps falling on the roof");
        QTest::keyClick(edit.get(), Qt::Key_Return);
    }
    const int32_t unit = text.GetVerticalScrollUnit();
    // An ASSERT inside a lambda leaves just the lambda, so later steps still run after a failure.
    // The Redraw also gives the next step a fresh image to start from.
    const auto sameAsFresh = [&](const char* step) {
        const QImage scrolled = edit->BackingImage().convertToFormat(QImage::Format_RGB32);
        text.Redraw();
        ASSERT_EQ(scrolled, edit->BackingImage().convertToFormat(QImage::Format_RGB32)) << step;
    };
    for (int step = 0; step < 4; ++step) {
        text.ScrollBy(0, unit);
        sameAsFresh("a line back up");
    }
    text.ScrollByParts(0, 0);
    sameAsFresh("to the top by parts");
    const QMPoint top = text.GetScrollPosition();
    // Signs differ between the calls: a larger y moves down here, while ScrollBy moves down with a
    // negative amount.
    text.SetScrollPosition(QMPoint(top.x, top.y + 1));
    sameAsFresh("one step down to a position");
    for (int step = 0; step < 4; ++step) {
        text.ScrollBy(0, -unit);
        sameAsFresh("a line down");
    }
}

}  // namespace

