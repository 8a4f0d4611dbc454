// The Reformat dialog's walk through a script: what it selects, where it
// wraps and stops, and how its edits are undone.

#include "QMReformatDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AlertRecorder.h"
#include "CommandTestSupport.h"
#include "QMCommandIDs.h"
#include "QMDialogFactory.h"
#include "QMScript.h"

namespace {

// The walk over the pane, a dialog standing over a band of it.
class TestReformatDialog : public QMReformatDialog {
public:
    // No dialog window exists in the test, so the band it would cover is given by hand.
    explicit TestReformatDialog(QMTextPane& pane) : QMReformatDialog(&pane) { SetDialogBand(QMRect(400, 0, 200, 100)); }
};

class QMReformatDialogTest : public testing::Test {
protected:
    QMReformatDialogTest() {
        // Installed before the walk can raise an alert, so alerts are recorded instead of shown.
        QMDialogFactory::SetInstance(alerts);
        // Offsets:        0                16                     36       45
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"},
                                {"Rain on the glass.", "Action"},
                                {"MARY", "Character"},
                                {"", "Dialogue"},
                                {"Who is there?", "Dialogue"}});
    }
    ~QMReformatDialogTest() override { QMDialogFactory::DestroyInstance(); }

    // Cuts the selected characters out of the text; the end is exclusive, and an insertion point
    // gives an empty string.
    std::string Selected() {
        const QMGenericRange<int> selection = script.Tx().GetSelectionRange();
        return script.Chars().substr(size_t(selection.GetStart()), size_t(selection.GetEnd() - selection.GetStart()));
    }
    // Gives an empty string where the script has no element, so a comparison fails instead of
    // dereferencing null.
    std::string ElementAt(int32_t offset) {
        const QMElement* element = document.GetScript().GetElementAt(offset);
        return element ? element->GetName() : "";
    }
    // The dialog takes elements by their place in the script's list, so tests look the place up by
    // name. A name not in the list gives -1.
    int32_t IndexOf(const char* name) {
        const QMElementList& list = document.GetScript().GetElementList();
        for (int32_t i = 0; i < list.GetCount(); ++i)
            if (list.At(i).GetName() == name) return i;
        return -1;
    }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    cmdtest::TextPaneOver pane{script.Tx()};
    qmtest::AlertRecorder* alerts = new qmtest::AlertRecorder;
    // Declared last because it is built over the pane, which in turn needs the script.
    TestReformatDialog dialog{pane};
};

}  // namespace

TEST_F(QMReformatDialogTest, WalksParagraphByParagraphAndWrapsAtTheEnd) {
    // Any offset in a paragraph will do: 20 lies in "Rain on the glass.", which starts at 16. The
    // whole paragraph is selected, without its return.
    dialog.GoToParagraph(20);
    EXPECT_EQ(Selected(), "Rain on the glass.");
    dialog.Next();
    EXPECT_EQ(Selected(), "MARY");
    // An empty paragraph inside the text shows as its return.
    dialog.Next();
    EXPECT_EQ(Selected(), "\r");
    dialog.Next();
    EXPECT_EQ(Selected(), "Who is there?");
    EXPECT_TRUE(alerts->alerts.empty());

    dialog.Next();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    // After the last paragraph the walk tells the writer once and goes on from the first.
    EXPECT_EQ(Selected(), "INT. HALL - DAY");
}

TEST_F(QMReformatDialogTest, PreviousStopsAtTheFirstParagraph) {
    dialog.GoToParagraph(20);
    dialog.Previous();
    EXPECT_EQ(Selected(), "INT. HALL - DAY");
    // Unlike Next, Previous does not wrap: a second call at the first paragraph leaves the
    // selection where it is and raises no alert.
    dialog.Previous();
    EXPECT_EQ(Selected(), "INT. HALL - DAY");
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(QMReformatDialogTest, AnEmptyLastParagraphIsACaret) {
    script.Tx().InsertText("\r", QMRangeSpec::QMRangeSpecAtOffset(script.Tx().GetTextLength()), QMKeepFormat::kNo,
                           QMRedraw::kNo);
    const int32_t end = script.Tx().GetTextLength();
    // The added return opens an empty paragraph at the very end. It has no return of its own to
    // show, so start and end of the selection both equal the text's length.
    dialog.GoToParagraph(end);
    EXPECT_EQ(script.Tx().GetSelectionRange().GetStart(), end);
    EXPECT_EQ(script.Tx().GetSelectionRange().GetEnd(), end);
}

TEST_F(QMReformatDialogTest, ApplyAndNextIsOneUndoStep) {
    dialog.GoToParagraph(20);
    // Acts on the paragraph shown, then moves the selection to the next one.
    dialog.ApplyElementAndNext(IndexOf("Character"));
    EXPECT_EQ(ElementAt(20), "Character");
    EXPECT_EQ(Selected(), "MARY");
    ASSERT_TRUE(document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(ElementAt(20), "Action");
    // One undo restored the element and nothing is left to undo, so moving on to the next
    // paragraph recorded no step of its own.
    EXPECT_FALSE(document.GetUndoMgr()->CanUndo());
}

TEST_F(QMReformatDialogTest, DeleteShowsTheNextParagraphAndUndoBringsItBack) {
    const std::string original = script.Chars();
    dialog.GoToParagraph(20);
    dialog.DeleteParagraph();
    // The paragraph goes together with its return. The two returns in a row that remain belong to
    // "MARY" and the empty Dialogue paragraph.
    EXPECT_EQ(script.Chars(), "INT. HALL - DAY\rMARY\r\rWho is there?");
    EXPECT_EQ(Selected(), "MARY");
    ASSERT_TRUE(document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.Chars(), original);
}

TEST_F(QMReformatDialogTest, AnElementOutsideTheListChangesNothing) {
    dialog.GoToParagraph(20);
    // The index is checked before anything is touched, so the exception leaves the element as it
    // was and no undo step behind.
    EXPECT_THROW(dialog.ApplyElement(99), std::out_of_range);
    EXPECT_EQ(ElementAt(20), "Action");
    EXPECT_FALSE(document.GetUndoMgr()->CanUndo());
}
