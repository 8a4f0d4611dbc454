/*
 * Checks what happens to text, paragraph data, notes and listeners when elements are set, replaced
 * or cut out of a script. SetElementOnRange is the common path: it gives the touched paragraphs
 * the new element, adds or strips parentheses to suit it, clears scene data that no longer applies
 * and posts notifications. The tests then read the raw text, the type codes and the paragraph
 * runs. Because parentheses change the length, offsets checked after a call are those of the new
 * text.
 */
#include "QMScript.h"

#include <gtest/gtest.h>

#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMRangeSpec.h"
#include "ScriptTestSupport.h"

namespace {

using Keep = QMKeepParentheses;

// An empty range, so the element goes to the paragraph around the offset.
QMRangeSpec At(int32_t offset) { return QMRangeSpec::QMRangeSpecAtOffset(offset); }

}  // namespace

// Entering Parenthetical adds just the parentheses that are missing, so "(whispers" gains one;
// leaving it strips them, and a lone ")" becomes an empty line. Nothing is added to a line that
// already has the element, and Keep::kYes leaves the characters alone while the element still
// changes.
TEST(QMScript, ParenthesesFollowTheElement) {
    struct Case {
        const char* line;
        int32_t style;
        const char* element;
        Keep keep;
        const char* result;
    } cases[] = {
        {"whispers", 7, "Parenthetical", Keep::kNo, "(whispers)"},
        {"(whispers)", 7, "Parenthetical", Keep::kNo, "(whispers)"},
        {"(whispers", 7, "Parenthetical", Keep::kNo, "(whispers)"},
        {"(whispers)", 6, "Dialogue", Keep::kNo, "whispers"},
        {"(whispers)", 6, "Dialogue", Keep::kYes, "(whispers)"},
        {"whispers", 6, "Parenthetical", Keep::kNo, "whispers"},  // already Parenthetical
        {"whispers", 7, "Parenthetical", Keep::kYes, "whispers"},
        {")", 6, "Dialogue", Keep::kNo, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " -> " + c.element);
        ScriptFixture f(std::string("BOB\r") + c.line + "\rHello", {5, c.style, 7});
        // "BOB" and its return fill 0 to 3, so 5 lies in the second line, or at its end when the
        // line is the single ")".
        f.Text().SetElementOnRange(f.Element(c.element), At(5), c.keep);
        EXPECT_EQ(f.base->fText, std::string("BOB\r") + c.result + "\rHello");
        EXPECT_EQ(f.Text().GetTypeCodeAt(4), f.Element(c.element).GetTypeCode());
        EXPECT_EQ(f.Text().GetTypeCodeAt(0), 5);
    }
}

TEST(QMScript, EmptyParagraphGetsParenthesesWithTheCaretBetween) {
    ScriptFixture f("BOB\r\rHello", {5, 7, 7});
    f.base->fSelection = {0, 0};  // elsewhere: the parentheses still go into the paragraph
    f.Text().SetElementOnRange(f.Element("Parenthetical"), QMRangeSpec(4, 4), Keep::kNo);
    EXPECT_EQ(f.base->fText, "BOB\r()\rHello");
    // The parentheses stand at 4 and 5, so a caret at 5 is between them; it has moved there from
    // 0.
    EXPECT_EQ(f.base->fSelection, QMGenericRange<int>(5, 5));
}

TEST(QMScript, RangeEndingAtAParagraphStartLeavesThatParagraphAlone) {
    ScriptFixture f("one\rtwo\rthree", {7, 7, 7});
    // The range ends at 8, the very start of "three", which therefore keeps its element and gets
    // no parentheses.
    f.Text().SetElementOnRange(f.Element("Parenthetical"), QMRangeSpec(0, 8), Keep::kNo);
    EXPECT_EQ(f.base->fText, "(one)\r(two)\rthree");
    // Four added parentheses have moved the start of "three" from 8 to 12.
    EXPECT_EQ(f.Text().GetTypeCodeAt(12), 7);
}

TEST(QMScript, ElementsClearSceneNumbersAndNonHeadingsSceneProperties) {
    ScriptFixture f("INT. HOUSE\rEXT. YARD\r", {3, 3, 4});
    auto& runs = f.Text().GetParagraphDataMgr();
    for (int32_t offset : {0, 11}) {
        QMSPParagraphRun source;
        source.SetNumber("1");
        source.SetTitle("Title");
        source.SetSummary("Summary");
        source.SetColorValue(2);
        runs.SetRunData(source, offset);
    }
    // The paragraph is a scene heading already, yet setting the element again still clears its
    // number; title and colour stay.
    f.Text().SetElementOnRange(f.Element("Scene Heading"), At(0), Keep::kNo);
    f.Text().SetElementOnRange(f.Element("Action"), At(11), Keep::kNo);

    const QMSPParagraphRun& kept = *runs.FindRun(0);
    EXPECT_EQ(kept.GetNumber(), "");
    EXPECT_EQ(kept.GetTitle(), "Title");
    EXPECT_EQ(kept.GetColorValue(), 2);
    // The run itself remains after the change to Action; its number and scene properties are
    // emptied.
    const QMSPParagraphRun& cleared = *runs.FindRun(11);
    EXPECT_EQ(cleared.GetNumber(), "");
    EXPECT_EQ(cleared.GetTitle(), "");
    EXPECT_EQ(cleared.GetSummary(), "");
    EXPECT_EQ(cleared.GetColorValue(), 0);
}

TEST(QMScript, ReplaceElementRestylesItsParagraphsOnly) {
    ScriptFixture f("a\rb\rc", {7, 4, 7});
    // The result is 9, the length of the new text: five characters and four parentheses. The last
    // call below returns 9 as well, although no paragraph has the element it looks for.
    EXPECT_EQ(f.Text().ReplaceElement(f.Element("Dialogue"), f.Element("Parenthetical")), 9);
    EXPECT_EQ(f.base->fText, "(a)\rb\r(c)");
    EXPECT_EQ(f.Text().GetTypeCodeAt(4), 4);
    EXPECT_EQ(f.Text().ReplaceElement(f.Element("Transition"), f.Element("Action")), 9);
}

namespace {

// Stands in for the script's notes and records the IDs in the order they are removed, so the test
// sees the order as well as the set.
class RecordedNotes : public QMScriptNotes {
public:
    void RemoveNote(int32_t id) override { removed.push_back(id); }
    std::vector<int32_t> removed;
};

}  // namespace

TEST(QMSPText, DeletingARangeRemovesTheNotesOfItsWholeParagraphsOnly) {
    ScriptFixture f("one\rtwo\rthree\rfour", {4, 4, 4, 4});
    RecordedNotes notes;
    f.Text().SetScriptNotes(&notes);
    auto& runs = f.Text().GetParagraphDataMgr();
    const std::pair<int32_t, std::vector<int32_t>> anchored[] = {{0, {1}}, {4, {2, 3}}, {8, {4}}, {14, {5}}};
    for (const auto& [offset, ids] : anchored) {
        QMSPParagraphRun source;
        source.SetNoteIds(ids);
        runs.SetRunData(source, offset);
    }
    f.base->fSelection = {0, 0};  // the range is not the selection

    // The cut takes the "e" of "one", both middle paragraphs and the return before "four", which
    // joins what is left into "onfour".
    f.Text().DeleteRange(QMRangeSpec(2, 14));  // "two" and "three" whole, "one" in part
    EXPECT_EQ(notes.removed, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(f.base->fText, "onfour");
    ASSERT_NE(runs.FindRun(0), nullptr);
    // "four" has merged into the first paragraph, so its note 5 moves to that run behind note 1
    // instead of being removed.
    EXPECT_EQ(runs.FindRun(0)->GetNoteIds(), (std::vector<int32_t>{1, 5}));
}

namespace {

// Keeps name and sender of each notification in the order of arrival.
class ScriptListener : public QMObserver {
public:
    void Notify(const QMNotification& note) override { heard.push_back({note.GetName(), note.GetSender()}); }
    std::vector<std::pair<std::string, const void*>> heard;
};

}  // namespace

TEST(QMScript, ViewsHearOfEachRestyledParagraph) {
    ScriptFixture f("one\rtwo", {7, 7});
    ScriptListener listener;
    auto* center = QMNotificationCenter::Instance();
    for (const char* name : {"Element Changed", "Text Changed", "Selection Changed"})
        center->AddObserver(&listener, name);
    f.Text().SetElementOnRange(f.Element("Action"), QMRangeSpec(0, 7), Keep::kNo);
    center->RemoveObserver(&listener, "");
    const void* script = f.script.get();
    const void* text = &f.Text();
    // Both paragraphs send the same pair, the text first and then the script. The whole list is
    // compared, so an extra "Selection Changed", which is listened for too, would fail the test.
    EXPECT_EQ(listener.heard, (std::vector<std::pair<std::string, const void*>>{
                                  {"Text Changed", text}, {"Element Changed", script},
                                  {"Text Changed", text}, {"Element Changed", script}}));
}
