#include "QMSPTextPrintPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageScript.h"
#include "QMPrintScript.h"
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
    options.characterSides = "JOHN";
    QMPrintScript job(QMPrintContext(), pages, "sides", "", QMTitlePage::kOmit, options);
    job.SelectPages();
    EXPECT_TRUE(job.GetNavigator().IsSelected(0));
    EXPECT_FALSE(job.GetNavigator().IsSelected(1));
}

TEST(QMSPTextPrintPages, HidingForPrintingTurnsTheNoteManagersSwitches) {
    PageScript s;
    s.Put({{"He waits.", "Action"}}, 3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    QMScriptNoteMgr& notes = s.Text().GetTextData().GetScriptNoteMgr();
    notes.SetOmittedScenesHidden(true);
    EXPECT_EQ(pages.GetHiding(), (QMScriptHiding{false, true}));
    pages.SetHiding({true, true});
    EXPECT_TRUE(notes.AreNotesHidden());
    pages.SetHiding({false, true});
    EXPECT_FALSE(notes.AreNotesHidden());
    EXPECT_TRUE(notes.AreOmittedScenesHidden());
}

}  // namespace
