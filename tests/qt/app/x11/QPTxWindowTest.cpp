// The text window on a real X server: what it paints, the keys typed into
// it, the caret's blink, its clicks, wheel and zoom, and a window with no
// text or no size.

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include "QMTextWindowInput.h"
#include "QMTxCmdHandler.h"
#include "QPTxWindowSupport.h"

namespace {

using qmtest::TextWindowFixture;

class QPTxWindowTest : public TextWindowFixture {};

TEST_F(QPTxWindowTest, TheTextPaintsWhereTheEngineLaidItOutAndTypingAbcIsUndoneInOneStep) {
    Show(400, 200);
    const QRect firstChar = CharRect(0);
    ASSERT_GT(firstChar.width(), 0);
    EXPECT_GT(DarkPixels(firstChar), 5) << "the L of the first line";
    const QRect lineEnd = CharRect(0).translated(330, 0);  // beyond "Line 1 of the text."
    EXPECT_EQ(DarkPixels(lineEnd), 0);
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
    window->grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/text-window.png"));

    Send({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("abc")});
    ASSERT_TRUE(qmtest::WaitFor([this] { return Chars().rfind("abcLine 1", 0) == 0; }, 5000)) << Chars();
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    EXPECT_GT(DarkPixels(CharRect(0)), 5) << "the typed a shows";

    ASSERT_TRUE(undo->CanUndo());
    undo->Undo();
    EXPECT_EQ(Chars().rfind("Line 1", 0), 0u) << Chars();
    EXPECT_FALSE(undo->CanUndo()) << "one step held the whole typing";
}

// A window is drawn when it paints, not each time it is given a text or a
// size before it shows: a text plugged in and sizes passed through while
// hidden leave it drawn whole, at the size it shows with, from its first
// frame on the screen.
TEST_F(QPTxWindowTest, ATextPluggedAndResizedBeforeTheWindowShowsIsDrawnWholeAtItsShownSize) {
    text->InsertTextRaw("Line 1 of the text.\rLine 2 of the text.\rLine 3 of the text.",
                        QMRangeSpec::QMRangeSpecAtOffset(0));
    text->SetViewRect(QMRect(10, 10, 360, 20000));
    text->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    window->setGeometry(kLeft, kTop, 80, 20);
    window->PlugText(text.get());
    window->resize(100, 30);
    window->resize(400, 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Settle(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QImage first = screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(first.size(), QSize(400, 200));
    // The last line's last word, outside the sizes passed through, has its ink.
    const QRect lastWord = CharRect(int(std::string("Line 1 of the text.\rLine 2 of the text.\rLine 3 of the ").size()));
    ASSERT_FALSE(QRect(0, 0, 100, 30).intersects(lastWord));
    int ink = 0;
    for (int y = lastWord.top(); y <= lastWord.bottom(); ++y)
        for (int x = lastWord.left(); x <= lastWord.right(); ++x) ink += first.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(ink, 5);
    // The same pixels as a whole drawing asked for now.
    window->Redraw();
    Settle(300);
    const QImage whole = screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(first, whole);
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
    first.save(QStringLiteral(QM_BUILD_DIR "/screenshots/text-window-first-frame.png"));
}

}  // namespace
