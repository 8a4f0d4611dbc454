/*
 * Lays short scripts out as pages and checks what printing gets from them: the character cues that
 * pick pages for sides, the heading drawn on those sides, and the switches that hide notes and
 * omitted scenes. The page object works on the script's live text, so it answers from the current
 * layout and its hiding calls reach the text's own note manager.
 */
#include "QMSPTextPrintPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageScript.h"
#include "QMPrintScript.h"
#include "QMRecordingPrintContext.h"
#include "QMScriptNoteMgr.h"

namespace {

using Cues = std::vector<std::string>;

TEST(QMSPTextPrintPages, CharacterSidesReadTheCuesOfEachLaidOutPage) {
    PageScript s;
    s.Put({{"He waits.", "Action"},
           {"john (V.O.)", "Character"},
           {"Hello.", "Dialogue"},
           {"JOHNNY", "Character"},
           {"Hi.", "Dialogue"},
           {"She goes.", "Action"}},
          3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    ASSERT_EQ(pages.GetPageCount(), 2);
    EXPECT_EQ(pages.GetCharacterCues(0), (Cues{"john (V.O.)"}));
    EXPECT_EQ(pages.GetCharacterCues(1), (Cues{"JOHNNY"}));

    QMPrintOptions options;
    // The name is compared without regard to case or to the extension, but as a whole: JOHN takes
    // page 0 for "john (V.O.)" and leaves page 1, whose cue is JOHNNY.
    options.characterSides = "JOHN";
    QMPrintScript job(QMPrintContext(), pages, "sides", "", QMTitlePage::kOmit, options);
    job.SelectPages();
    EXPECT_TRUE(job.GetNavigator().IsSelected(0));
    EXPECT_FALSE(job.GetNavigator().IsSelected(1));
}

TEST(QMSPTextPrintPages, SidesHeadingStandsUnderlinedAboveTheHalfInchAtTheCharacterIndent) {
    PageScript s;
    QMElementList& elements = s.script->GetElementList();
    QMElement& character = elements.At(elements.IndexOfTypeCode(5));
    character.GetParagraphSpec().SetLeftIndent(266);
    // Size 10 and style 1 differ from the 12 and 4 expected below, which shows that the heading
    // borrows the element's font name and indent but sets its own size and style.
    character.GetFontSpec().SetSize(10);
    character.GetFontSpec().SetStyle(1);
    s.Put({{"He waits.", "Action"}}, 3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    auto [context, recording] = QMRecordingPrintContext::Make();
    recording->paper = QMRect(0, 0, 612, 1008);
    pages.DrawSidesHeading(context, "JOHN");

    ASSERT_EQ(recording->graphics->texts.size(), 1u);
    const auto& heading = recording->graphics->texts[0];
    EXPECT_EQ(heading.text, "JOHN");
    EXPECT_EQ(heading.font.GetName(), character.GetFontSpec().GetName());
    EXPECT_EQ(heading.font.GetSize(), 12);
    EXPECT_EQ(heading.font.GetStyle(), 4);
    // 36 points down, less the name's 12-point height and 5 points.
    EXPECT_EQ(heading.box, QMRect(266, 19, 612 - 266, 1008 - 19));
}

TEST(QMSPTextPrintPages, HidingForPrintingTurnsTheNoteManagersSwitches) {
    PageScript s;
    s.Put({{"He waits.", "Action"}}, 3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    QMScriptNoteMgr& notes = s.Text().GetTextData().GetScriptNoteMgr();
    notes.SetOmittedScenesHidden(true);
    EXPECT_EQ(pages.GetHiding(), (QMScriptHiding{false, true}));
    // Notes come first in the pair and omitted scenes second, so the next call shows notes again
    // while omitted scenes stay hidden.
    pages.SetHiding({true, true});
    EXPECT_TRUE(notes.AreNotesHidden());
    pages.SetHiding({false, true});
    EXPECT_FALSE(notes.AreNotesHidden());
    EXPECT_TRUE(notes.AreOmittedScenesHidden());
}

}  // namespace
