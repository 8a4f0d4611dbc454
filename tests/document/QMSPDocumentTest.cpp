// The script document's services besides its binary form: hiding notes and
// omitted scenes around printing, a new element list, and the
// notifications that mark it modified.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QMFilePlatformDocument.h"
#include "QMMultiPageText.h"
#include "QMNotificationCenter.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

// Runs each test on a script document owned by a platform document, `peer`, whose modified flag is
// what several tests read. The constructor adds the elements before the four paragraphs, because
// the paragraphs are inserted by looking up that element list. `Document()` and `Notes()` then
// reach into the same document, so a switch set through one shows through the other.
class QMSPDocumentTest : public testing::Test {
protected:
    QMSPDocumentTest() : peer(std::make_unique<QMSPDocument>()) {
        AddElements(Document());
        Put(Document(), {{"INT. HALL - DAY", "Scene Heading"},
                         {"Rain.", "Action"},
                         {"BOB", "Character"},
                         {"Wet.", "Dialogue"}});
        // Clears whatever mark the setup left, so a modified flag seen later comes from the test's
        // own steps.
        peer.SetModified(false);
    }
    // The cast is unchecked; it holds because the constructor gave `peer` a QMSPDocument.
    QMSPDocument& Document() { return static_cast<QMSPDocument&>(*peer.GetDocument()); }
    QMScriptNoteMgr& Notes() { return Document().GetSPText().GetTextData().GetScriptNoteMgr(); }

    // Members are built top to bottom and destroyed in reverse: `peer` stays last so that its
    // document is created after the engine starts and is gone before it stops.
    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMFilePlatformDocument peer;
};

}  // namespace

TEST_F(QMSPDocumentTest, PrintHidingHidesNotesAndOmittedScenesUntilItEnds) {
    Document().BeginPrintHiding();
    EXPECT_TRUE(Notes().AreNotesHidden());
    EXPECT_TRUE(Notes().AreOmittedScenesHidden());
    Document().EndPrintHiding();
    EXPECT_FALSE(Notes().AreNotesHidden());
    EXPECT_FALSE(Notes().AreOmittedScenesHidden());
}

TEST_F(QMSPDocumentTest, GuardsLeaveSwitchesTheWriterSetAlone) {
    Notes().SetNotesHidden(true);
    Notes().SetOmittedScenesHidden(true);
    {
        // Both switches are already on, so the guards must not turn them off when the block ends.
        StHideScriptNotes notes(Document());
        StHideOmittedScenes omitted(Document());
    }
    EXPECT_TRUE(Notes().AreNotesHidden());
    EXPECT_TRUE(Notes().AreOmittedScenesHidden());
    EXPECT_FALSE(peer.IsModified()) << "nothing was switched";

    // Set directly on the manager, which is not what marks the document: the same setter ran above
    // and the flag stayed false. The guard's own switching on and back is what must mark it.
    Notes().SetOmittedScenesHidden(false);
    { StHideOmittedScenes omitted(Document()); }
    EXPECT_FALSE(Notes().AreOmittedScenesHidden());
    EXPECT_TRUE(peer.IsModified()) << "switching omitted scenes marks the document";
}

TEST_F(QMSPDocumentTest, ANewElementListReformatsTheParagraphsWithDualDialogueSplitMeanwhile) {
    struct Splitter : QMDualDialogueSplitter {
        std::vector<int32_t> ExpandAllDualDialogue() override {
            calls.push_back("expand");
            // Two arbitrary offsets, so "restore 2" below shows that the expanded list was handed
            // back.
            return {7, 11};
        }
        void RestoreDualDialogue(const std::vector<int32_t>& offsets) override {
            calls.push_back("restore " + std::to_string(offsets.size()));
        }
        std::vector<std::string> calls;
    } splitter;
    Document().SetDualDialogueSplitter(&splitter);
    QMElementList list = Document().GetScript().GetElementList();
    const QMElement& dialogue = *list.FindByName("Dialogue");
    QMElement action = *list.FindByName("Action");
    // Action borrows Dialogue's style sheet, which makes a reformatted "Rain." paragraph
    // recognisable by Dialogue's style ID.
    action.GetParagraphSpec().SetStyleSheetID(dialogue.GetParagraphSpec().GetStyleSheetID());
    list.At(list.IndexOf(list.FindByName("Action"))) = action;
    // Offset 3 lies inside the first heading; the caret must still be there after the
    // reformatting.
    Document().GetText()->SelectRange(QMRangeSpec(3, 3), QMRedraw::kNo);

    Document().ApplyElementList(list);
    EXPECT_THAT(splitter.calls, testing::ElementsAre("expand", "restore 2"));
    const int32_t rain = int32_t(Chars(Document()).find("Rain"));
    EXPECT_EQ(Document().GetSPText().GetStyleSheetID(rain).GetParagraphStyleID(),
              dialogue.GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID());
    EXPECT_EQ(Document().GetText()->GetSelectionRange().GetStart(), 3);
}

TEST_F(QMSPDocumentTest, ObservedNotificationsMarkTheDocumentModified) {
    Document().RegisterObservers();
    QMNotificationCenter& center = *QMNotificationCenter::Instance();
    // Its address merely serves as a sender that is not the script text.
    const int other = 0;
    for (const char* name : {"scene properties changed", "Script Note Data Updated", "Page Size has changed"}) {
        // Reset in each round, so that every name has to set the flag by itself.
        peer.SetModified(false);
        center.PostNamedMessage(name, &other);
        EXPECT_TRUE(peer.IsModified()) << name;
    }
    // From anyone but the script text, "Doc Modified" is not the script's.
    peer.SetModified(false);
    center.PostNamedMessage("Doc Modified", &other);
    EXPECT_FALSE(peer.IsModified());
    center.PostNamedMessage("Doc Modified", Document().GetText()->AsSender());
    EXPECT_TRUE(peer.IsModified());
}

// The title page is printed on the script's paper: a new paper of the
// script reaches it, without marking the document modified.
TEST_F(QMSPDocumentTest, TheTitlePageTakesTheScriptsNewPaper) {
    Document().RegisterObservers();
    QMTxText& script = *Document().GetText();
    auto& pages = dynamic_cast<QMMultiPageText&>(script);
    // Picks a paper that differs from the current one, so A4 becomes US Letter and anything else
    // becomes A4.
    const std::string other = pages.GetPageSize().name == "A4" ? "US Letter" : "A4";
    pages.SetPageSizeByName(other);
    // Sent as the script text; the same name from another sender marks the document modified.
    QMNotificationCenter::Instance()->PostNamedMessage("Page Size has changed", script.AsSender());
    EXPECT_EQ(Document().GetTitlePage()->GetPageSize(), pages.GetPageSize());
    // Equality alone would also pass if neither page size had changed.
    EXPECT_EQ(Document().GetTitlePage()->GetPageSize().name, other);
    EXPECT_FALSE(peer.IsModified());
}
