/*
 * Checks what QMSPTextPrintPages tells a print job about a script that is really laid out: page
 * starts, character cues, revisions and hidden notes, and the heading it draws for character
 * sides. Tests put paragraphs into a PageScript, three to a page, and ask the pages object
 * directly. Where the job's choice matters, they hand it to a QMPrintScript and read the navigator
 * after SelectPages, without running the job.
 */
#include "QMSPTextPrintPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageScript.h"
#include "QMPrintScript.h"
#include "QMRecordingPrintContext.h"
#include "QMRevisionMgr.h"
#include "QMRevisionStyling.h"
#include "TxFormat.h"
#include "TxRuns.h"
#include "QMScriptNoteMgr.h"
#include "QMSPParagraphDataMgr.h"
#include "QMScriptNote.h"

namespace {

using Cues = std::vector<std::string>;

TEST(QMSPTextPrintPages, CharacterSidesReadTheCuesOfEachLaidOutPage) {
    PageScript s;
    // Six paragraphs at three to a page: the cue of john (V.O.) falls on the first page and JOHNNY
    // opens the second.
    s.Put({{"He waits.", "Action"},
           {"john (V.O.)", "Character"},
           {"Hello.", "Dialogue"},
           {"JOHNNY", "Character"},
           {"Hi.", "Dialogue"},
           {"She goes.", "Action"}},
          3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    ASSERT_EQ(pages.GetPageCount(), 2);
    // Cues come back as typed, with their case and extension; matching them against "JOHN" is left
    // to the job.
    EXPECT_EQ(pages.GetCharacterCues(0), (Cues{"john (V.O.)"}));
    EXPECT_EQ(pages.GetCharacterCues(1), (Cues{"JOHNNY"}));

    QMPrintOptions options;
    options.characterSides = "JOHN";
    QMPrintScript job(QMPrintContext(), pages, "sides", "", QMTitlePage::kOmit, options);
    // Selecting pages draws nothing, so an empty print context is enough.
    job.SelectPages();
    EXPECT_TRUE(job.GetNavigator().IsSelected(0));
    EXPECT_FALSE(job.GetNavigator().IsSelected(1));
}

TEST(QMSPTextPrintPages, SidesHeadingStandsUnderlinedAboveTheHalfInchAtTheCharacterIndent) {
    PageScript s;
    QMElementList& elements = s.script->GetElementList();
    QMElement& character = elements.At(elements.IndexOfTypeCode(5));
    // Size 10 and style 1 differ from what the heading is expected to use, which shows that it
    // takes the name of the font and the indent from the element but not its size or style.
    character.GetParagraphSpec().SetLeftIndent(266);
    character.GetFontSpec().SetSize(10);
    character.GetFontSpec().SetStyle(1);
    s.Put({{"He waits.", "Action"}}, 3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    auto [context, recording] = QMRecordingPrintContext::Make();
    // A height of 1008 instead of 792 shows that the heading's box follows the paper of the
    // context.
    recording->paper = QMRect(0, 0, 612, 1008);
    pages.DrawSidesHeading(context, "JOHN");

    ASSERT_EQ(recording->graphics->texts.size(), 1u);
    const auto& heading = recording->graphics->texts[0];
    EXPECT_EQ(heading.text, "JOHN");
    EXPECT_EQ(heading.font.GetName(), character.GetFontSpec().GetName());
    EXPECT_EQ(heading.font.GetSize(), 12);
    // The heading's style replaces the element's 1; combined with it, the result would be 5.
    EXPECT_EQ(heading.font.GetStyle(), 4);
    // 36 points down, less the name's 12-point height and 5 points.
    EXPECT_EQ(heading.box, QMRect(266, 19, 612 - 266, 1008 - 19));
}

// Marks [start, end) of the script's text as revised under set `id`.
void Revise(PageScript& s, int32_t start, int32_t end, int16_t id) {
    TxStyleInfo style{}, mask{};
    style.attributes[kQMRevisionAttribute] = id;
    // The mask picks the attributes to change, and -1 sets all its bits. Everything else in it
    // stays zero, so the text keeps its font and size.
    mask.attributes[kQMRevisionAttribute] = -1;
    TxRange range{start, end};
    TxSetStyleInfo(s.Document(), &range, style, mask, 0);
}

// Gives the pages, counted from 1, that a job for one revision set would print. A label that names
// no set selects by the active set.
std::vector<int32_t> SelectedPages(QMSPTextPrintPages& pages, const char* label) {
    QMPrintOptions options;
    options.revisionSelection = QMPrintRevisionSelection::kSelectedSet;
    options.selectedRevision = label;
    QMPrintScript job(QMPrintContext(), pages, "revised", "", QMTitlePage::kOmit, options);
    job.SelectPages();
    std::vector<int32_t> selected;
    for (int32_t page = 0; page < pages.GetPageCount(); ++page)
        if (job.GetNavigator().IsSelected(page)) selected.push_back(page + 1);
    return selected;
}

TEST(QMSPTextPrintPages, RevisionSelectionFindsTheRevisedParagraphOnItsPage) {
    PageScript s;
    s.Put({{"He waits.", "Action"},
           {"JOHN", "Character"},
           {"Hello.", "Dialogue"},
           {"She goes.", "Action"},
           {"MARY", "Character"},
           {"Bye.", "Dialogue"},
           {"Night falls.", "Action"}},
          3);
    auto& sets = s.Text().GetTextData().GetRevisionMgr().GetRevisionSets();
    // The ids 11 and 12 are unlike the indexes 0 and 1 on purpose of the checks below: text and
    // deletions carry ids, while GetHighestRevisionIndex answers an index, or -1 for a page
    // without revisions.
    sets.resize(2);
    sets[0].SetName("Blue");
    sets[0].SetID(11);
    sets[1].SetName("Pink");
    sets[1].SetID(12);
    s.Text().GetTextData().GetRevisionMgr().SetActiveSetIndex(1);
    // "Bye." is the last paragraph of page 2; its neighbours stay plain.
    Revise(s, s.starts[5], s.starts[5] + 4, 11);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    ASSERT_EQ(pages.GetPageCount(), 3);
    EXPECT_EQ(pages.GetPageStart(1), s.starts[3]);

    EXPECT_EQ(pages.GetHighestRevisionIndex(0), -1);
    // Id 11 belongs to Blue, the set at index 0.
    EXPECT_EQ(pages.GetHighestRevisionIndex(1), 0);
    EXPECT_EQ(pages.GetHighestRevisionIndex(2), -1);
    EXPECT_EQ(SelectedPages(pages, "Blue"), (std::vector<int32_t>{2}));
    // Nothing is revised under the active set.
    EXPECT_EQ(SelectedPages(pages, "Green"), (std::vector<int32_t>{}));

    // A deletion on page 3 under the active set counts there.
    s.script->GetDeletionMgr().AddDeletion(12, s.starts[6] + 2);
    // The same pages object sees the new deletion, and id 12 gives Pink's index 1.
    EXPECT_EQ(pages.GetHighestRevisionIndex(2), 1);
    EXPECT_EQ(SelectedPages(pages, "Green"), (std::vector<int32_t>{3}));
}

TEST(QMSPTextPrintPages, HidingForPrintingTurnsTheNoteManagersSwitches) {
    PageScript s;
    s.Put({{"He waits.", "Action"}}, 3);
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    QMScriptNoteMgr& notes = s.Text().GetTextData().GetScriptNoteMgr();
    // Set on the manager itself, so GetHiding has to read the manager's state and not something
    // the pages object remembers.
    notes.SetOmittedScenesHidden(true);
    EXPECT_EQ(pages.GetHiding(), (QMScriptHiding{false, true}));
    pages.SetHiding({true, true});
    EXPECT_TRUE(notes.AreNotesHidden());
    // Puts back the state read above, as a job does at its end: notes show again and omitted
    // scenes stay hidden.
    pages.SetHiding({false, true});
    EXPECT_FALSE(notes.AreNotesHidden());
    EXPECT_TRUE(notes.AreOmittedScenesHidden());
}

// A note takes no room in the lines: hiding a script's notes for a job
// leaves every page where it was, so the job need not lay the script out
// again for them.
TEST(QMSPTextPrintPages, HidingNotesLeavesEveryPageWhereItWas) {
    PageScript s;
    s.Put(ActionParagraphs(12), 3);
    QMSPTextData& data = s.Text().GetTextData();
    // Three paragraphs to a page put paragraph 0 on page 1 and paragraph 7 on page 3, so pages
    // with and without notes are both compared.
    for (const int32_t at : {s.starts[0], s.starts[7]}) {
        QMScriptNote note;
        note.SetName("Check");
        note.SetAnchor(at);
        // The paragraph needs run data before FindRun can find a run to add the note's id to.
        data.GetParagraphDataMgr().SetRunData(QMSPParagraphRun(), at);
        data.GetParagraphDataMgr().FindRun(at)->AddNoteId(data.GetScriptNoteMgr().AddNote(note));
    }
    QMSPTextPrintPages pages(s.Text(), nullptr, nullptr);
    // Asks the pages anew at each call, so the comparisons below see the layout of that moment.
    const auto starts = [&pages] {
        std::vector<int32_t> out;
        for (int32_t page = 0; page < pages.GetPageCount(); ++page) out.push_back(pages.GetPageStart(page));
        return out;
    };
    const std::vector<int32_t> shown = starts();
    ASSERT_EQ(shown.size(), 4u);
    pages.SetHiding({true, false});
    ASSERT_TRUE(data.GetScriptNoteMgr().AreNotesHidden());
    EXPECT_EQ(starts(), shown);
    // Laid out afresh with the notes hidden, the pages are the same.
    s.SetPages(3);
    EXPECT_EQ(starts(), shown);
    pages.SetHiding({false, false});
    EXPECT_EQ(starts(), shown);
}

}  // namespace
