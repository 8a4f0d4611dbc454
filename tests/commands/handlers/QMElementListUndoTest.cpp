// A new element list (the Elements dialog's OK) is one undo step: Undo
// gives back the old settings and the paragraphs of an element the new
// list dropped; Redo takes them away again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMSPText.h"
#include "QMStyleSheetID.h"
#include "QMUndoMgrImp.h"

namespace {

class QMElementListUndoTest : public testing::Test {
protected:
    QMElementListUndoTest() { QMBuildDefaultElement(); }
    // The cast reaches the concrete manager, whose step count and undo text the test reads.
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    const QMElementList& Elements() { return document.GetScript().GetElementList(); }
    // Each paragraph's element, in order.
    std::vector<std::string> ElementsOfParagraphs() {
        std::vector<std::string> names;
        QMSPText& text = document.GetSPText();
        // The test is <= so that an empty text still gives one entry. A range includes its
        // paragraph's break, so its end is the next start: here 0, 16 and 23, stopping when the
        // end reaches the length, 32. A range that does not advance also ends the loop.
        for (int32_t at = 0; at <= text.GetTextLength();) {
            const QMGenericRange<int> p = text.GetParagraphRange(at);
            const QMElement* element = text.GetElementAt(p.GetStart());
            names.push_back(element ? element->GetName() : "?");
            if (p.GetEnd() <= at || p.GetEnd() >= text.GetTextLength()) break;
            at = p.GetEnd();
        }
        return names;
    }
    // The name must be in the list, as the result of the lookup is used without a check.
    int32_t SpaceBefore(const char* name) { return Elements().FindByName(name)->GetParagraphSpec().GetSpaceBefore(); }

    cmdtest::UndoableScript script;
    doctest::RecordingDialogs dialogs;
    QMSPDocument& document = script.document;
};

TEST_F(QMElementListUndoTest, UndoGivesBackTheSettingsAndTheDroppedElementsParagraphs) {
    // The writer's own element, then a paragraph of it between two others.
    QMElementList withMontage = Elements();
    QMElement montage = *Elements().FindByName("Action");
    montage.SetName("Montage");
    // The copy would otherwise keep Action's style sheet ID, and two elements in the list would
    // share it.
    montage.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
    withMontage.Append(montage);
    // The list has to hold Montage before the text is put in, because the paragraphs name their
    // elements.
    document.SetElements(withMontage);
    doctest::Put(document, {{"INT. PIER - DAY", "Scene Heading"}, {"Gulls.", "Montage"}, {"He waits.", "Action"}});
    const std::vector<std::string> before = ElementsOfParagraphs();
    ASSERT_EQ(before, (std::vector<std::string>{"Scene Heading", "Montage", "Action"}));
    const int32_t actionSpace = SpaceBefore("Action");
    // Counted after the setup, so the check below measures only the edit, whatever the setup
    // recorded.
    const size_t steps = Undo().GetUndoCount();

    QMElementList edited = Elements();
    edited.Remove(edited.IndexOf(edited.FindByName("Montage")));
    // Looked up after the removal, which may shift or move the entries; an earlier index or
    // reference could be wrong by now.
    QMElement& action = edited.At(edited.IndexOf(edited.FindByName("Action")));
    action.GetParagraphSpec().SetSpaceBefore(actionSpace + 2);
    // Both changes, the dropped element and the new spacing, go in with a single call, which is
    // why one step has to cover them.
    document.SetElements(edited);
    EXPECT_EQ(ElementsOfParagraphs(), (std::vector<std::string>{"Scene Heading", "Action", "Action"}));
    EXPECT_EQ(SpaceBefore("Action"), actionSpace + 2);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoText(), "Undo Elements");

    Undo().Undo();
    // Getting Montage back takes more than the old list: the middle paragraph, turned into Action
    // by the edit, must also be tied to its old element again.
    EXPECT_EQ(ElementsOfParagraphs(), before);
    EXPECT_EQ(SpaceBefore("Action"), actionSpace);
    Undo().Redo();
    EXPECT_EQ(ElementsOfParagraphs(), (std::vector<std::string>{"Scene Heading", "Action", "Action"}));
    EXPECT_EQ(SpaceBefore("Action"), actionSpace + 2);
}

}  // namespace
