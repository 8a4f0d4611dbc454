// The main window's element list (on the Standard tool bar) and the status
// bar's element pane on a real X server: whatever moves the caret into a
// paragraph of another element (the navigation keys, a click) shows that
// element in both, as a writer sees them; a script window carries no
// element list of its own.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <filesystem>
#include <string>

#include "QMCommandIDs.h"
#include "QMElement.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPActiveElementList.h"
#include "QPStatusBar.h"
#include "QPToolbarManager.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

class QPActiveElementListTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        const auto script = folder.Path() / "Industry.qmx";
        std::filesystem::copy_file(Fixture("xml/industry-page.qmx"), script);
        window = Frame().GetDocumentWindows().Open(script.string());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            QPSPDisplay* display = window->GetPanes().ScriptDisplay();
            return display && display->isVisible() && display->width() > 300 && List() && List()->count() > 0;
        }));
        ASSERT_TRUE(List()->isVisible()) << "the Standard tool bar shows the list";
        EXPECT_TRUE(window->findChildren<QComboBox*>().isEmpty()) << "the script window has no list of its own";
        window->GetPanes().ScriptDisplay()->setFocus();
    }

    QPSPDisplay& Display() { return *window->GetPanes().ScriptDisplay(); }
    QMTxText& Text() { return *Display().GetText(); }
    QPActiveElementList* List() {
        const auto& lists = Frame().GetToolbarManager().GetElementLists();
        return lists.empty() ? nullptr : lists.front();
    }
    std::string Shown() { return List()->currentText().toStdString(); }
    std::string Pane() { return Frame().GetPanes()->GetPane(QMCommandIDs::kCurrentElementPane)->text().toStdString(); }
    int32_t Caret() { return Text().GetSelectionRange().GetStart(); }
    std::string ElementAt(int32_t at) {
        const QMElement* element = window->GetDocument().GetScriptDocument().GetSPText().GetElementAt(at);
        return element ? element->GetName() : std::string();
    }
    // Both the list and the pane show the caret's element, once the
    // program has had its idle turn.
    bool BothShowTheCaretsElement() {
        const std::string element = ElementAt(Caret());
        return Pane() == element && Shown() == element;
    }

    QPChildFrame* window = nullptr;
    TempDir folder;
};

TEST_F(QPActiveElementListTest, TheListAndThePaneFollowEveryCaretKeyTogether) {
    ASSERT_TRUE(WaitFor([&] { return BothShowTheCaretsElement(); }));
    ASSERT_EQ(Shown(), "Scene Heading");
    // Each run leaves the caret in a paragraph of another element than
    // the one before, so that a list left behind shows the wrong one.
    const char* const runs[] = {
        "ctrl+End",         // the closing Transition
        "ctrl+Home",        // the opening Scene Heading
        "Next Next",        // two pages on
        "shift+ctrl+Home",  // a selection from the text start
        "ctrl+Down",        // the paragraph after the heading
    };
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        const int32_t before = Caret();
        const std::string was = ElementAt(before);
        ASSERT_TRUE(SendWhile(Display(), {QStringLiteral("key %1").arg(QLatin1String(run))},
                              [&] { return Caret() != before || Text().GetSelectionRange().GetEnd() != before; }));
        EXPECT_TRUE(WaitFor([&] { return BothShowTheCaretsElement(); }, 3000))
            << "caret's element " << ElementAt(Caret()) << ", list " << Shown() << ", pane " << Pane();
        EXPECT_NE(ElementAt(Caret()), was) << "the run must change the caret's element";
    }
}

TEST_F(QPActiveElementListTest, AClickInAParagraphOfAnotherElementShowsItInTheListAndThePane) {
    ASSERT_TRUE(WaitFor([&] { return BothShowTheCaretsElement(); }));
    // The first paragraph below the opening one whose element differs.
    const std::string first = ElementAt(0);
    int32_t target = 0;
    while (target < Text().GetTextLength() && ElementAt(target) == first) ++target;
    ASSERT_LT(target, Text().GetTextLength());
    const QMRect place = Text().GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(target + 1));
    const QPoint at = Display().mapToGlobal(QPoint(place.x + 2, place.y + place.height / 2));
    ASSERT_TRUE(SendWhile(Display(),
                          {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")},
                          [&] { return Caret() != 0; }));
    EXPECT_EQ(ElementAt(Caret()), ElementAt(target));
    EXPECT_TRUE(WaitFor([&] { return BothShowTheCaretsElement(); }))
        << "caret's element " << ElementAt(Caret()) << ", list " << Shown() << ", pane " << Pane();
    SaveScreenshot("element-list-after-click.png");
}

}  // namespace
