// The text window's zoom, its context menu (Shift+F10), the Strikeout
// toggle and the colour menus driven by real keys on the X server, and a
// window with no text or no size.

#include <QMenu>
#include <QProcess>
#include <QTimer>

#include "QMColorMenuMgr.h"
#include "QMCommandIDs.h"
#include "QMFontStyle.h"
#include "QMTxCmdHandler.h"
#include "QPContextMenu.h"
#include "QPTxWindowSupport.h"

namespace {

using qmtest::TextWindowFixture;

// Watches for the next popup menu: records what it shows and where, then
// has xdotool press the keys (real key events into the open menu).
class MenuDriver : public QObject {
public:
    // Polls every 30 ms from its own timer, so it also runs inside the event loop of an open menu.
    // Create it before the call or key that opens the menu. It acts on one menu only, so each menu
    // needs a new driver.
    explicit MenuDriver(QStringList keys) : fKeys(std::move(keys)) {
        fTimer.setInterval(30);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] { Look(); });
        fTimer.start();
    }
    bool done = false;
    QPoint shownAt;
    QStringList titles;
    QStringList styleTitles;

private:
    void Look() {
        // The cast gives null both when no popup is open and when the popup is not a QMenu; either
        // way the timer tries again.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (done || menu == nullptr || !menu->isVisible()) return;
        // Marked and stopped before anything else, so the keys are sent only once.
        done = true;
        fTimer.stop();
        shownAt = menu->pos();
        // The entries as they read, without their access keys' marks and
        // shortcuts.
        const auto reads = [](const QAction* action) {
            // An entry such as "Cu&t", a tab and "Ctrl+X" reads "Cut". A separator has no text and
            // reads as an empty string, which is how the expected lists show it.
            QString text = action->text();
            text.remove(QLatin1Char('&'));
            return text.section(QLatin1Char('\t'), 0, 0);
        };
        for (QAction* action : menu->actions()) {
            titles.push_back(reads(action));
            if (action->menu() && reads(action) == QStringLiteral("Style"))
                for (QAction* inner : action->menu()->actions()) styleTitles.push_back(reads(inner));
        }
        // Started detached, so this slot returns at once and the menu's event loop is free to take
        // the keys as they arrive.
        QProcess::startDetached(QStringLiteral("xdotool"),
                                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + fKeys);
    }
    QStringList fKeys;
    QTimer fTimer;
};

QStringList Repeat(const QString& key, int times) {
    QStringList keys;
    for (int i = 0; i < times; ++i) keys.push_back(key);
    return keys;
}

class QPTxWindowMenuTest : public TextWindowFixture {
protected:
    void SetUp() override {
        TextWindowFixture::SetUp();
        // A skip in the base SetUp leaves only that function, so this one has to stop as well
        // before it uses the window.
        if (IsSkipped()) return;
        window->SetColorMenuMgr(&colourMenus);
    }
    // Waits for the driven menu to be answered and closed.
    static bool Answered(const MenuDriver& driver) {
        // Both halves are needed: without done the wait could end before the menu has opened, and
        // without the popup check it could end while the menu is still open and keys are on their
        // way.
        return qmtest::WaitFor([&driver] { return driver.done && QApplication::activePopupWidget() == nullptr; });
    }
    uint32_t StyleOf(int start, int end) { return text->GetCharFormat(QMRangeSpec(start, end)).GetStyle(); }

    QPColorMenuMgr colourMenus;
};

TEST_F(QPTxWindowMenuTest, PageWidthFitsA612PointPageIntoAThousandPixelsAndNeverGoesBelowFifty) {
    Show(1000, 300, 3, 612);
    // Zoom 0 asks for page width: 1000 / 612 is 1.634, so 163 percent. At 200 pixels the same sum
    // gives about 32 percent, which the lower limit raises to 50.
    window->SetZoom(0);
    EXPECT_EQ(text->GetZoom(), 163);
    window->resize(200, 300);
    ASSERT_TRUE(qmtest::WaitFor([this] { return window->width() == 200; }));
    window->SetZoom(0);
    EXPECT_EQ(text->GetZoom(), 50);
    window->SetZoom(125);
    EXPECT_EQ(text->GetZoom(), 125);
}

TEST_F(QPTxWindowMenuTest, ShiftF10OpensTheContextMenuAtTheCornerPlusFiveAndMovesTheCaretThere) {
    Show(400, 200);
    // Offset 30 is in the second paragraph, so the caret at 0 checked at the end can only come
    // from the menu's opening.
    text->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(30), QMRedraw::kYes);
    MenuDriver driver({QStringLiteral("Escape")});
    Send({QStringLiteral("key"), QStringLiteral("shift+F10")});
    ASSERT_TRUE(Answered(driver));
    EXPECT_EQ(driver.shownAt, window->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(driver.titles.mid(0, 6), (QStringList{"Cut", "Copy", "Paste", "", "Insert Non-Speaking Character", "Style"}));
    // The spelling entries for the word at the caret follow.
    ASSERT_GE(driver.titles.size(), 8);
    // Entry 6 is a separator, so a size of at least 8 means that at least one entry follows it.
    EXPECT_EQ(driver.titles[6], "");
    EXPECT_EQ(driver.styleTitles,
              (QStringList{"Plain Text", "Bold", "Italic", "Underline", "", "Double Underline", "Word Underline",
                           "Dotted Underline", "Strikeout", "Superscript", "Subscript", "All Caps",
                           "All Lower Case", "Small Caps"}));
    // (5, 5) lies before the first character of the page area at (10, 10).
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(QPTxWindowMenuTest, StrikeoutFromTheMenuClearsAMixedSelectionThenSetsItEachOneUndoStep) {
    Show(400, 200);
    text->SetSelection(QMRangeSpec(0, 4), QMRedraw::kYes);
    // Strikes out only the first four characters, which gives the mixed selection its struck part
    // and is the first undo step.
    ASSERT_TRUE(window->DoCommand(QMCommandIDs::kStrikeout));
    ASSERT_NE(StyleOf(0, 4) & QMFontStyle::kStrikeout, 0u);
    ASSERT_EQ(StyleOf(5, 9) & QMFontStyle::kStrikeout, 0u);
    text->SetSelection(QMRangeSpec(0, 9), QMRedraw::kYes);  // "Line 1 of": partly struck out

    // The right button keeps the selection the press lies in; Style >
    // Strikeout is the eighth entry below Plain Text.
    MenuDriver driver(Repeat(QStringLiteral("Down"), 5) << QStringLiteral("Right")
                                                        << Repeat(QStringLiteral("Down"), 7) << QStringLiteral("Return"));
    // Tracing the keys above: five Downs go through Cut, Copy, Paste and Insert Non-Speaking
    // Character to Style, as separators are skipped. Right opens the submenu on Plain Text, and
    // seven Downs then end on Strikeout. A new entry in either menu changes these counts.
    const QPoint inside = CharRect(2).center();
    Send({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"), QString::number(inside.x()),
          QString::number(inside.y()), QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_TRUE(Answered(driver));
    EXPECT_EQ(Selection(), std::make_pair(0, 9));
    EXPECT_EQ(StyleOf(0, 4) & QMFontStyle::kStrikeout, 0u) << "cleared everywhere";
    EXPECT_EQ(StyleOf(5, 9) & QMFontStyle::kStrikeout, 0u);

    // The selection is now uniformly clear, so the same command sets the style instead of clearing
    // it.
    ASSERT_TRUE(window->DoCommand(QMCommandIDs::kStrikeout));
    EXPECT_NE(StyleOf(0, 4) & QMFontStyle::kStrikeout, 0u) << "then set everywhere";
    EXPECT_NE(StyleOf(5, 9) & QMFontStyle::kStrikeout, 0u);
    undo->Undo();
    EXPECT_EQ(StyleOf(0, 9) & QMFontStyle::kStrikeout, 0u);
    EXPECT_EQ(StyleOf(5, 9) & QMFontStyle::kStrikeout, 0u);
    // The first Undo took back the setting; this one takes back the clearing, so the first four
    // characters are struck out again.
    undo->Undo();
    EXPECT_NE(StyleOf(0, 4) & QMFontStyle::kStrikeout, 0u) << "the menu's toggle was one step";
}

TEST_F(QPTxWindowMenuTest, TheColourMenusSetTheHighlightAndTextColoursEachOneUndoStep) {
    Show(400, 200);
    text->SetSelection(QMRangeSpec(0, 4), QMRedraw::kYes);
    const QMColor grey(54227, 54227, 54227);
    const QMColor red(64507, 49601, 49601);
    const QMColor textBefore = text->GetCharFormat(QMRangeSpec(0, 4)).GetTextColor();
    const QMColor backBefore = text->GetCharFormat(QMRangeSpec(0, 4)).GetBackgroundColor();
    {
        // None, the five bright swatches, then Red ... Grey.
        MenuDriver driver(Repeat(QStringLiteral("Down"), 13) << QStringLiteral("Return"));
        // The result already says whether a colour was chosen, so the call lasts until the menu is
        // answered, and the driver has to be running beforehand.
        EXPECT_TRUE(window->PickHighlightColour(window->mapToGlobal(QPoint(20, 20))));
        ASSERT_TRUE(Answered(driver));
    }
    EXPECT_EQ(text->GetCharFormat(QMRangeSpec(0, 4)).GetBackgroundColor(), grey);
    {
        MenuDriver driver(Repeat(QStringLiteral("Down"), 7) << QStringLiteral("Return"));
        EXPECT_TRUE(window->PickTextColour(window->mapToGlobal(QPoint(20, 20))));
        ASSERT_TRUE(Answered(driver));
    }
    EXPECT_EQ(text->GetCharFormat(QMRangeSpec(0, 4)).GetTextColor(), red);
    // Undo goes backwards: the text colour picked last goes first while the highlight stays, and
    // the next Undo removes the highlight.
    undo->Undo();
    EXPECT_EQ(text->GetCharFormat(QMRangeSpec(0, 4)).GetTextColor(), textBefore);
    EXPECT_EQ(text->GetCharFormat(QMRangeSpec(0, 4)).GetBackgroundColor(), grey);
    undo->Undo();
    EXPECT_EQ(text->GetCharFormat(QMRangeSpec(0, 4)).GetBackgroundColor(), backBefore);
    {
        // Escape chooses nothing and changes nothing.
        MenuDriver driver({QStringLiteral("Escape")});
        EXPECT_FALSE(window->PickHighlightColour(window->mapToGlobal(QPoint(20, 20))));
        ASSERT_TRUE(Answered(driver));
    }
    // Both picks have been undone, so a step left here would have come from the cancelled menu.
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(QPTxWindowMenuTest, TheRulerGuideIsAnOverlayThatLeavesNothingBehindWhenItMovesOrGoes) {
    Show(400, 200);
    window->clearFocus();  // no blinking caret between the screenshots
    Settle(300);
    const QImage before = window->grab().toImage();
    // One differing pixel in the column is enough. Here x counts image pixels, which match widget
    // coordinates at a device pixel ratio of 1.
    auto columnDiffers = [&before](const QImage& now, int x) {
        for (int y = 0; y < now.height(); ++y)
            if (now.pixel(x, y) != before.pixel(x, y)) return true;
        return false;
    };
    window->ShowGuide(50);
    Settle();
    const QImage at50 = window->grab().toImage();
    EXPECT_TRUE(columnDiffers(at50, 50)) << "the guide shows";
    // Moved without hiding it first, so the move itself has to restore column 50.
    window->ShowGuide(80);
    Settle();
    const QImage at80 = window->grab().toImage();
    EXPECT_FALSE(columnDiffers(at80, 50)) << "nothing left where it was";
    EXPECT_TRUE(columnDiffers(at80, 80));
    window->HideGuide();
    Settle();
    // Compares the whole image, not just the two columns.
    EXPECT_EQ(window->grab().toImage(), before);
    at80.save(QStringLiteral(QM_BUILD_DIR "/screenshots/text-window-guide.png"));
}

TEST_F(QPTxWindowMenuTest, AWindowWithNoTextOrNoSizeDrawsNothingAndTakesInputSafely) {
    // No text plugged in: real keys, clicks and the wheel do nothing.
    window->setGeometry(kLeft, kTop, 300, 150);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    window->setFocus();
    Send({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"), QStringLiteral("50"),
          QStringLiteral("50"), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("click"),
          QStringLiteral("5"), QStringLiteral("type"), QStringLiteral("abc")});
    window->Redraw();
    window->SetZoom(0);
    EXPECT_FALSE(window->DoCommand(QMCommandIDs::kStrikeout));
    // No MenuDriver is running, so the call has to return without waiting for an answer to a menu.
    EXPECT_FALSE(window->PickHighlightColour(QPoint(0, 0)));

    // A window of no size inside another: the text is plugged, nothing draws.
    QWidget parent;
    parent.resize(200, 100);
    // Declared after its parent so that it is destroyed first and leaves the parent's child list;
    // in the other order the parent would delete an object on the stack.
    QPTxWindow empty(&parent);
    empty.setGeometry(0, 0, 0, 0);
    text->InsertTextRaw("Words.", QMRangeSpec::QMRangeSpecAtOffset(0));
    empty.PlugText(text.get());
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The result is dropped, so that the check below covers only what is painted from here on.
    empty.TakePaintedRegion();
    empty.Redraw();
    empty.SetZoom(0);
    // Sent straight to the widget, so it arrives without depending on keyboard focus. sendEvent is
    // synchronous and does not take ownership, so the event can live on the stack.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&empty, &key);
    Settle();
    EXPECT_TRUE(empty.TakePaintedRegion().isEmpty());
    EXPECT_EQ(Chars(), "Words.");
    // The text belongs to the fixture and outlives this local window, so the two are parted while
    // both still exist.
    empty.PlugText(nullptr);
}

}  // namespace
