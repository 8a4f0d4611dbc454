// Real pointer and key events in a text window: clicks counted into words
// and paragraphs, the drag of a selection, the wheel, Alt+Up and Alt+Down,
// the caret's blink and the caret kept in view.

#include <QStyleHints>

#include "QMTextWindowInput.h"
#include "QPTxWindowSupport.h"

namespace {

using qmtest::TextWindowFixture;

class QPTxWindowInputTest : public TextWindowFixture {
protected:
    QStringList At(const QPoint& p) {
        return {QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"), QString::number(p.x()),
                QString::number(p.y())};
    }
    QStringList ClickAt(const QPoint& p) { return At(p) << QStringLiteral("click") << QStringLiteral("1"); }
    // Past the double-click time, so the next press starts a new run.
    void WaitOutDoubleClick() { Settle(QApplication::styleHints()->mouseDoubleClickInterval() + 100); }
};

TEST_F(QPTxWindowInputTest, TwoPressesFivePixelsApartAreTwoFirstClicksAndFourApartSelectAWord) {
    Show(400, 200);
    const QPoint of = CharRect(7).center();  // "of" in "Line 1 of the text."
    Send(ClickAt(of) + ClickAt(of + QPoint(3, 2)));
    EXPECT_EQ(window->ClickCount(), 1);
    EXPECT_EQ(Selection().first, Selection().second) << "a caret";

    WaitOutDoubleClick();
    Send(ClickAt(of) + ClickAt(of + QPoint(2, 2)));
    EXPECT_EQ(window->ClickCount(), 2);
    EXPECT_EQ(Selection().first, 7);
    EXPECT_EQ(Chars().substr(7, 2), "of");
    EXPECT_GE(Selection().second, 9);
    EXPECT_LE(Selection().second, 10);

    WaitOutDoubleClick();
    Send(At(of) << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("3")
                << QStringLiteral("--delay") << QStringLiteral("60") << QStringLiteral("1"));
    EXPECT_EQ(window->ClickCount(), 3);
    EXPECT_EQ(Selection().first, 0);
    EXPECT_GE(Selection().second, 19) << "the whole first paragraph";
}

TEST_F(QPTxWindowInputTest, ASelectionIsDraggedOnlyPastTheStartDragDistanceAndEscapeDropsNothing) {
    Show(400, 200);
    text->SetSelection(QMRangeSpec(0, 4), QMRedraw::kYes);
    const std::string before = Chars();
    const QPoint inside = CharRect(1).center();
    const int distance = QApplication::startDragDistance();
    Send(At(inside) << QStringLiteral("mousedown") << QStringLiteral("1"));
    Send(At(inside + QPoint(distance - 1, 0)));
    EXPECT_FALSE(window->IsDraggingSelection()) << "still a click";
    // Past the distance the drag starts and holds the pointer until it
    // ends, so Escape goes with the move; the release after it then does
    // not place the caret, as it would after a click.
    Send(At(inside + QPoint(distance + 2, 0)) << QStringLiteral("key") << QStringLiteral("Escape"));
    EXPECT_FALSE(window->IsDraggingSelection());
    Send({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_EQ(Chars(), before);
    EXPECT_EQ(Selection(), std::make_pair(0, 4));

    // A press in the selection released where it was places the caret.
    WaitOutDoubleClick();
    Send(ClickAt(CharRect(2).topLeft() + QPoint(1, 4)));
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
}

TEST_F(QPTxWindowInputTest, OneWheelNotchScrollsHalfItsLinesAndAltArrowsScrollWithoutMovingTheCaret) {
    Show(400, 200, 60);
    ASSERT_EQ(text->GetScrollPosition().y, 0);
    const int expected =
        QMWheelScrollPixels(-120, QApplication::wheelScrollLines(), text->GetVerticalScrollUnit());
    ASSERT_GT(expected, 0);
    Send(At(QPoint(100, 100)) << QStringLiteral("click") << QStringLiteral("5"));
    EXPECT_EQ(text->GetScrollPosition().y, expected);

    const auto caret = Selection();
    const int wheeled = text->GetScrollPosition().y;
    Send({QStringLiteral("key"), QStringLiteral("alt+Down")});
    EXPECT_GT(text->GetScrollPosition().y, wheeled);
    const int down = text->GetScrollPosition().y;
    Send({QStringLiteral("key"), QStringLiteral("alt+Up"), QStringLiteral("alt+Up")});
    EXPECT_LT(text->GetScrollPosition().y, down);
    EXPECT_EQ(Selection(), caret);
}

TEST_F(QPTxWindowInputTest, TheCaretBlinksWhileFocusedAndIsNeverLeftDrawnAfterFocusLeaves) {
    Show(400, 200);
    int changes = 0;
    bool shown = window->IsCaretDrawn();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window->IsCaretDrawn() != shown) {
            shown = !shown;
            ++changes;
        }
    }
    EXPECT_GE(changes, 2) << "the pane's timer blinks it";

    window->clearFocus();
    ASSERT_TRUE(qmtest::WaitFor([this] { return !window->hasFocus(); }));
    const QImage unfocused = window->grab().toImage();
    timer.restart();
    bool everShown = false;
    bool pixelsChanged = false;
    while (timer.elapsed() < 1200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        everShown = everShown || window->IsCaretDrawn();
        if (timer.elapsed() % 300 < 12) pixelsChanged = pixelsChanged || window->grab().toImage() != unfocused;
    }
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(pixelsChanged) << "nothing blinks on screen";
}

TEST_F(QPTxWindowInputTest, TypingAndUndoAtTheEndOfALongTextScrollTheCaretIntoView) {
    Show(400, 200, 60);
    text->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(text->GetTextLength()), QMRedraw::kNo);
    ASSERT_EQ(text->GetScrollPosition().y, 0);
    Send({QStringLiteral("type"), QStringLiteral("x")});
    ASSERT_TRUE(qmtest::WaitFor([this] { return Chars().back() == 'x'; }, 5000));
    EXPECT_GT(text->GetScrollPosition().y, 0);
    const QRect caret = CharRect(text->GetTextLength() - 1);
    EXPECT_GE(caret.top(), 0);
    EXPECT_LE(caret.bottom(), window->height());

    // Scrolled back to the top, Undo brings the caret back into view.
    window->ScrollTo(QMPoint(0, 0));
    window->Redraw();
    ASSERT_EQ(text->GetScrollPosition().y, 0);
    undo->Undo();
    Settle();
    EXPECT_EQ(Chars().back(), '.');
    EXPECT_GT(text->GetScrollPosition().y, 0);
}

}  // namespace
