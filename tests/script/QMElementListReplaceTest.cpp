/*
 * Checks what replacing a script's element list does to the paragraphs and macros that refer to
 * the old elements. The fixture adds a Shot element, a macro that names it twice and three
 * paragraphs. Each test hands SetElementList a reduced, unchanged or extended copy of the list and
 * then reads back the paragraphs, the macro or the installed list.
 */
#include "QMElementListReplace.h"

#include <gtest/gtest.h>

#include "QMSPTextData.h"
#include "RealScriptSupport.h"

namespace {

class ElementListReplaceTest : public ::testing::Test, public RealScript {
protected:
    ElementListReplaceTest() {
        script->GetElementList().Append(NewElement("Shot"));
        QMMacroObject macro;
        macro.SetName("CLOSE");
        macro.SetElement("Shot");
        macro.SetNextElement("Shot");
        Text().GetTextData().GetMacros().push_back(macro);
        // The offsets in the tests follow from these strings: 14 characters and a return put BOB
        // at 15, and 3 more and a return put the last paragraph at 19.
        Put({{"CLOSE ON HANDS", "Shot"}, {"BOB", "Character"}, {"Hi.", "Dialogue"}});
    }
    std::vector<QMElement> ListWithout(const std::string& name) {
        std::vector<QMElement> list;
        for (const QMElement& element : script->GetElementList().GetElements())
            if (element.GetName() != name) list.push_back(element);
        return list;
    }
};

}  // namespace

TEST_F(ElementListReplaceTest, DroppedElementsParagraphsBecomeActionAndLeaveTheMacros) {
    // Only the paragraph that used the dropped element changes, and only in its element, not in
    // its characters.
    SetElementList(*script, ListWithout("Shot"), false);
    EXPECT_EQ(Chars(), "CLOSE ON HANDS\rBOB\rHi.");
    EXPECT_EQ(Name(0), "Action");
    EXPECT_EQ(Name(15), "Character");
    EXPECT_EQ(Name(19), "Dialogue");
    const QMMacroObject& macro = Text().GetTextData().GetMacros().back();
    EXPECT_EQ(macro.GetElement(), "");
    EXPECT_EQ(macro.GetNextElement(), "");
    EXPECT_EQ(script->GetElementList().FindByName("Shot"), nullptr);
}

TEST_F(ElementListReplaceTest, TheSameListChangesNoParagraph) {
    SetElementList(*script, script->GetElementList().GetElements(), false);
    EXPECT_EQ(Name(0), "Shot");
    EXPECT_EQ(Name(15), "Character");
    EXPECT_EQ(Name(19), "Dialogue");
    EXPECT_EQ(Text().GetTextData().GetMacros().back().GetElement(), "Shot");
}

TEST_F(ElementListReplaceTest, ANewElementGetsAStyleOfItsOwn) {
    std::vector<QMElement> list = script->GetElementList().GetElements();
    QMElement insert = list.front();
    insert.SetName("Insert");
    // A style id from another script, unknown to this text.
    insert.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(99, 99, true));
    list.push_back(insert);
    SetElementList(*script, list, false);
    const QMElementList& installed = script->GetElementList();
    EXPECT_NE(installed.FindByName("Insert")->GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID(), 99);
    // Only the paragraph at 15 may change. If Insert had kept an id that the text does not know,
    // the name could not be found again from the paragraph's style.
    Apply("Insert", 15);
    EXPECT_EQ(Name(15), "Insert");
    EXPECT_EQ(Name(0), "Shot");
}
