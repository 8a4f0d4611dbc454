// Dragging text with the mouse through real input on the X server
// (xdotool presses, moves and releases): within a script the selection
// moves as one undo step with its elements; into another script, or into
// another window that takes text, it is copied; dropped back onto itself
// nothing changes; held just above the window it scrolls the script.
// Screenshots: build/screenshots/drag-*.png.

#include <gtest/gtest.h>

#include <QTimer>

#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>

#include "GeneratedScreenplay.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPClipboard.h"
#include "QPTextPaneDragAndDrop.h"
#include "QMClipboardFormats.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

const Paragraphs kScene = {{"First line here.", "Action"},
                           {"BOB", "Character"},
                           {"Hello there.", "Dialogue"},
                           {"Last action.", "Action"}};

class QPTextDragTest : public ProgramWithAlertsTest {
protected:
    struct Script {
        QPChildFrame* window = nullptr;
        QMSPDocument* document = nullptr;
        std::vector<int32_t> starts;
        QMTxText& Text() const { return *document->GetText(); }
        QPTxWindow& Pane() const { return window->GetTextWindow(); }
    };

    Script OpenScript(const Paragraphs& paragraphs) {
        Script script;
        script.window = NewScriptInFocus();
        EXPECT_NE(script.window, nullptr);
        if (!script.window) return script;
        script.document = &script.window->GetDocument().GetScriptDocument();
        script.Text().SuspendDrawing();
        script.starts = InsertParagraphs(script.Text(), script.document->GetScript().GetElementList(), paragraphs);
        script.Text().ResumeDrawing(QMRedraw::kYes);
        return script;
    }

    // The screen point in the middle of the character at the offset.
    static QPoint PointOf(const Script& script, int32_t offset, int dx = 0) {
        QMTxText& text = script.Text();
        script.Pane().Redraw();
        const QMRect place = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(offset));
        return script.Pane().mapToGlobal(QPoint(place.x + place.width / 2 + dx, place.y + place.height / 2));
    }
    // Just inside the left edge of the character: the drop lands before it.
    static QPoint BeforeChar(const Script& script, int32_t offset) {
        QMTxText& text = script.Text();
        const QMRect place = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(offset));
        return script.Pane().mapToGlobal(QPoint(place.x + 1, place.y + place.height / 2));
    }

    // Press at `from`, move to `to` in steps (the drag starts past the
    // start-drag distance), rest there, release; then wait for `done`.
    bool Drag(const QPoint& from, const QPoint& to, const std::function<bool()>& done, const QString& rest = "0.4") {
        QStringList runs{QStringLiteral("mousemove %1 %2").arg(from.x()).arg(from.y()), QStringLiteral("sleep 0.2"),
                         QStringLiteral("mousedown 1"), QStringLiteral("sleep 0.2")};
        for (int step = 1; step <= 6; ++step) {
            const QPoint at = from + (to - from) * step / 6;
            runs << QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()) << QStringLiteral("sleep 0.1");
        }
        runs << QStringLiteral("sleep ") + rest << QStringLiteral("mouseup 1");
        return SendWhile(Frame(), runs, done);
    }
};

TEST_F(QPTextDragTest, DraggingWithinAScriptMovesTheSelectionWithItsElementsAsOneUndoStep) {
    const Script script = OpenScript(kScene);
    ASSERT_NE(script.window, nullptr);
    // The speech with its cue, paragraph end included.
    script.Text().SetSelection(QMRangeSpec(script.starts[1], script.starts[3]), QMRedraw::kYes);
    // While the drag runs, the pane's drag-and-drop object is the source
    // with the selection as its range, and points at the drop position.
    // (The drag runs its own event loop: a timer looks.)
    bool sawTheDrag = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QPTextPaneDragAndDrop* dragging = QPTextPaneDragAndDrop::Dragging();
        if (dragging == &script.Pane().GetDragAndDrop() && dragging->GetDragRange().GetStart() == script.starts[1] &&
            dragging->GetDragRange().GetEnd() == script.starts[3] && dragging->GetDropOffset() == script.starts[0])
            sawTheDrag = true;
    });
    look.start(20);
    ASSERT_TRUE(Drag(PointOf(script, script.starts[2] + 3), BeforeChar(script, script.starts[0]),
                     [&] { return ParagraphsOf(*script.document).front() == "BOB"; }))
        << ParagraphsOf(*script.document).front();
    look.stop();
    EXPECT_TRUE(sawTheDrag);
    EXPECT_EQ(QPTextPaneDragAndDrop::Dragging(), nullptr);
    SaveScreenshot("drag-moved.png");
    EXPECT_EQ(ParagraphsOf(*script.document),
              (std::vector<std::string>{"BOB", "Hello there.", "First line here.", "Last action."}));
    EXPECT_EQ(ElementsOf(*script.document),
              (std::vector<std::string>{"Character", "Dialogue", "Action", "Action"}));
    // The dropped text is selected.
    const QMGenericRange<int> selection = script.Text().GetSelectionRange();
    EXPECT_EQ(selection.GetStart(), 0);
    EXPECT_EQ(selection.GetEnd(), script.starts[3] - script.starts[1]);

    // One Undo puts everything back.
    ASSERT_TRUE(Frame().DoCommand(57643));
    EXPECT_EQ(ParagraphsOf(*script.document),
              (std::vector<std::string>{"First line here.", "BOB", "Hello there.", "Last action."}));
    EXPECT_EQ(ElementsOf(*script.document),
              (std::vector<std::string>{"Action", "Character", "Dialogue", "Action"}));
}

TEST_F(QPTextDragTest, ADropAfterTheDraggedWordLandsWhereItPointedAndOneOntoItselfChangesNothing) {
    const Script script = OpenScript(kScene);
    ASSERT_NE(script.window, nullptr);
    const int32_t first = script.starts[0];
    // "First " dropped before "here.": "line First here."
    script.Text().SetSelection(QMRangeSpec(first, first + 6), QMRedraw::kYes);
    ASSERT_TRUE(Drag(PointOf(script, first + 2), BeforeChar(script, first + 11),
                     [&] { return ParagraphsOf(*script.document).front() != "First line here."; }));
    EXPECT_EQ(ParagraphsOf(*script.document).front(), "line First here.");

    // Dragged and dropped inside itself: the text stays as it is.
    const std::vector<std::string> before = ParagraphsOf(*script.document);
    const int32_t last = script.Text().GetTextLength();
    const int32_t lastStart = last - int32_t(std::string("Last action.").size());
    script.Text().SetSelection(QMRangeSpec(lastStart, last), QMRedraw::kYes);
    bool dropped = false;
    EXPECT_TRUE(Drag(PointOf(script, lastStart + 1), PointOf(script, lastStart + 8), [&] {
        return dropped = !script.Pane().IsDraggingSelection();
    }));
    EXPECT_TRUE(dropped);
    EXPECT_EQ(ParagraphsOf(*script.document), before);
}

// A word moved to the end of a sentence gets its space there and leaves
// one space behind: not "holds.silence".
TEST_F(QPTextDragTest, AWordDroppedAfterASentencesEndGetsItsSpace) {
    const Script script = OpenScript({{"The silence holds.", "Action"}, {"Rain.", "Action"}});
    ASSERT_NE(script.window, nullptr);
    const int32_t first = script.starts[0];
    script.Text().SetSelection(QMRangeSpec(first + 4, first + 11), QMRedraw::kYes);
    // Just left of the full stop's right edge: the drop lands after it.
    QMTxText& text = script.Text();
    script.Pane().Redraw();
    const QMRect stop = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(first + 17));
    const QPoint after = script.Pane().mapToGlobal(QPoint(stop.x + stop.width - 1, stop.y + stop.height / 2));
    ASSERT_TRUE(Drag(PointOf(script, first + 6), after,
                     [&] { return ParagraphsOf(*script.document).front() != "The silence holds."; }));
    SaveScreenshot("drag-word-after-sentence.png");
    EXPECT_EQ(ParagraphsOf(*script.document), (std::vector<std::string>{"The holds. silence", "Rain."}));
}

TEST_F(QPTextDragTest, DraggingIntoAnotherScriptCopiesTheText) {
    const Script from = OpenScript(kScene);
    const Script to = OpenScript({{"Elsewhere.", "Action"}});
    ASSERT_TRUE(from.window && to.window);
    Frame().GetMdiArea()->tileSubWindows();
    ASSERT_TRUE(WaitFor([&] { return from.Pane().isVisible() && to.Pane().isVisible(); }));
    QApplication::processEvents();
    from.Text().SetSelection(QMRangeSpec(from.starts[1], from.starts[3]), QMRedraw::kYes);
    ASSERT_TRUE(Drag(PointOf(from, from.starts[2] + 3), BeforeChar(to, to.starts[0]),
                     [&] { return ParagraphsOf(*to.document).front() == "BOB"; }))
        << ParagraphsOf(*to.document).front();
    SaveScreenshot("drag-copied-to-another-script.png");
    EXPECT_EQ(ParagraphsOf(*to.document), (std::vector<std::string>{"BOB", "Hello there.", "Elsewhere."}));
    EXPECT_EQ(ElementsOf(*to.document), (std::vector<std::string>{"Character", "Dialogue", "Action"}));
    EXPECT_EQ(ParagraphsOf(*from.document),
              (std::vector<std::string>{"First line here.", "BOB", "Hello there.", "Last action."}));
}

// Another window that takes dropped text, as any other program's would:
// notes the formats and the text of the drop.
class DropReader : public QWidget {
public:
    DropReader() {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("Drop reader"));
        resize(300, 200);
    }
    QStringList formats;
    QString text;
    Qt::DropAction action = Qt::IgnoreAction;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasText()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        formats = event->mimeData()->formats();
        text = event->mimeData()->text();
        event->setDropAction(Qt::CopyAction);
        action = Qt::CopyAction;
        event->accept();
    }
};

TEST_F(QPTextDragTest, AnotherWindowReadsTheDraggedTextAsPlainTextAndTheProgramsOwnFormat) {
    const Script script = OpenScript(kScene);
    ASSERT_NE(script.window, nullptr);
    Frame().GetMdiArea()->activeSubWindow()->showNormal();
    Frame().GetMdiArea()->activeSubWindow()->setGeometry(0, 0, 700, 500);
    DropReader reader;
    reader.move(Frame().geometry().right() - 360, Frame().geometry().bottom() - 260);
    reader.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));
    reader.raise();
    script.Text().SetSelection(QMRangeSpec(script.starts[1], script.starts[3] - 1), QMRedraw::kYes);
    ASSERT_TRUE(Drag(PointOf(script, script.starts[2] + 3), reader.mapToGlobal(reader.rect().center()),
                     [&] { return !reader.text.isEmpty(); }));
    EXPECT_EQ(reader.text, QStringLiteral("BOB\nHello there."));
    EXPECT_TRUE(reader.formats.contains(QPClipboard::MimeName(QMClipboardFormats::ScriptText()))) << reader.formats.join(",").toStdString();
    EXPECT_EQ(ParagraphsOf(*script.document),
              (std::vector<std::string>{"First line here.", "BOB", "Hello there.", "Last action."}))
        << "a drop elsewhere copies";
}

TEST_F(QPTextDragTest, HoldingADragJustAboveTheWindowScrollsTheScriptUp) {
    const Script script = OpenScript(GenerateScreenplay(6));
    ASSERT_NE(script.window, nullptr);
    QMTxText& text = script.Text();
    // Somewhere down the script, a word selected in view.
    const int32_t at = script.starts[script.starts.size() / 2];
    text.SetSelection(QMRangeSpec(at, at + 3), QMRedraw::kYes);
    script.Pane().ScrollToSelection();
    script.Pane().Redraw();
    const auto topOffset = [&] { return text.GetOffsetAtPoint(QMPoint(5, 5)); };
    const int32_t top = topOffset();
    ASSERT_GT(top, 0) << "the selection is down the script";
    const QPoint above = script.Pane().mapToGlobal(QPoint(script.Pane().width() / 2, -10));
    // Held 10 pixels above for a second and a half, then released there.
    ASSERT_TRUE(Drag(PointOf(script, at + 1), above, [&] { return !script.Pane().IsDraggingSelection(); },
                     QStringLiteral("1.5")));
    SaveScreenshot("drag-scrolled-up.png");
    script.Pane().Redraw();
    EXPECT_LT(topOffset(), top) << "the script scrolled toward its start";
    EXPECT_EQ(ParagraphsOf(*script.document).size(), GenerateScreenplay(6).size()) << "nothing dropped";
}

// With the window split in two stacked panes, a drag from the upper pane
// held just below the lower one scrolls the lower one down.
TEST_F(QPTextDragTest, HoldingADragJustBelowTheOtherSplitPaneScrollsThatPaneDown) {
    const Script script = OpenScript(GenerateScreenplay(6));
    ASSERT_NE(script.window, nullptr);
    ASSERT_TRUE(Frame().DoCommand(32846));  // Split Horizontally
    std::vector<QPSPDisplay*> panes;
    ASSERT_TRUE(WaitFor([&] {
        panes = script.window->GetPanes().ScriptDisplays();
        return panes.size() == 2 && panes[0]->isVisible() && panes[1]->isVisible() && panes[0]->height() > 100 &&
               panes[1]->height() > 100;
    }));
    if (panes[0]->mapToGlobal(QPoint()).y() > panes[1]->mapToGlobal(QPoint()).y()) std::swap(panes[0], panes[1]);
    QPTxWindow& upper = *panes[0];
    QPTxWindow& lower = *panes[1];
    QMTxText& text = script.Text();
    const int32_t at = script.starts[1];
    upper.setFocus();
    text.SetSelection(QMRangeSpec(at, at + 3), QMRedraw::kYes);
    upper.ScrollToSelection();
    const auto topOffsetOf = [&](QPTxWindow& pane) {
        pane.Redraw();
        return text.GetOffsetAtPoint(QMPoint(5, 5));
    };
    const int32_t upperTop = topOffsetOf(upper);
    const int32_t lowerTop = topOffsetOf(lower);
    upper.Redraw();
    const QMRect place = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at + 1));
    const QPoint from = upper.mapToGlobal(QPoint(place.x + place.width / 2, place.y + place.height / 2));
    const QPoint below = lower.mapToGlobal(QPoint(lower.width() / 2, lower.height() + 10));
    ASSERT_TRUE(Drag(from, below, [&] { return !upper.IsDraggingSelection(); }, QStringLiteral("1.5")));
    SaveScreenshot("drag-scrolled-other-pane.png");
    EXPECT_GT(topOffsetOf(lower), lowerTop) << "the lower pane scrolled toward the script's end";
    EXPECT_EQ(topOffsetOf(upper), upperTop) << "the dragging pane stayed";
    EXPECT_EQ(ParagraphsOf(*script.document).size(), GenerateScreenplay(6).size()) << "nothing dropped";
}

}  // namespace
