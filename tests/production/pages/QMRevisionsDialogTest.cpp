// The Revisions dialogs' model over a real script: the sets it adds,
// deletes and advances, the alerts it asks, and its OK, which reaches the
// script (and its revised text) as one undo step.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMRevisionsDialog.h"
#include "QMSPTextData.h"
#include "QMSPTextRevisedRuns.h"
#include "QMUndoMgrImp.h"

namespace {

// Answers alerts in turn (OK, the first button, beyond them) and records
// each message with its buttons.
class AnsweringDialogs : public doctest::RecordingDialogs {
public:
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string& first,
                 const std::string& second) override {
        // An alert that passes no button names is recorded with an empty pair, "[|]".
        asked.push_back(message + " [" + first + "|" + second + "]");
        if (answers.empty()) return kQMAlertOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
    std::vector<std::string> asked;
};

QMRevisionObject Set(const std::string& name, int32_t id) {
    QMRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    return set;
}

class QMRevisionsDialogTest : public testing::Test {
protected:
    QMRevisionsDialogTest() {
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain falls.", "Action"}});
        // Index and id differ by one here: Blue has index 0 and id 1. The model's calls take
        // indexes while marks in the text carry ids. The active index 2 is Yellow.
        Revisions().GetRevisionSets() = {Set("Blue", 1), Set("Pink", 2), Set("Yellow", 3)};
        Revisions().SetActiveSetIndex(2);
    }
    // Gives the script's own sets, whereas a model's changes stay in the model until Apply.
    QMRevisionMgr& Revisions() { return document.GetSPText().GetTextData().GetRevisionMgr(); }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    std::vector<std::string> Names(QMRevisionsDialog& model) {
        std::vector<std::string> names;
        for (const QMRevisionObject& set : model.GetRevisionSets()) names.push_back(set.GetName());
        return names;
    }
    std::vector<std::string> ScriptNames() {
        // A new model starts from what the script holds, so changes pending in another open model
        // do not show here.
        QMRevisionsDialog fresh(document.GetSPText());
        return Names(fresh);
    }
    // The revision id of each character of the script.
    std::vector<int32_t> MarksOf(int32_t start, int32_t end) {
        // Characters outside every revised run keep 0, which none of the sets used here has as its
        // id.
        std::vector<int32_t> ids(static_cast<size_t>(end - start), 0);
        const QMSPTextRevisedRuns runs(script.Tx());
        int32_t at = 0;
        while (auto run = runs.FindNextRevisedRun(at)) {
            // A run may begin before the range or go on after it, so it is cut to the overlap. A
            // run from 10 to 20 asked for 16 to 26 fills the first four places.
            for (int32_t i = std::max(run->start, start); i < std::min(run->end, end); ++i)
                ids[static_cast<size_t>(i - start)] = run->id;
            // Going on from the end of the run keeps the search moving forward until no run is
            // left.
            at = run->end;
        }
        return ids;
    }

    // Has to be declared before document, which refers into it.
    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    AnsweringDialogs dialogs;
};

}  // namespace

TEST_F(QMRevisionsDialogTest, NewSetsTakeTheLowestFreeIdAndAFreshLabel) {
    QMRevisionsDialog model(document.GetSPText());
    // Ids 1 to 3 are in use, so the two additions get 4 and 5.
    EXPECT_EQ(model.AddSet(), 4);
    EXPECT_EQ(model.AddSet(), 5);
    EXPECT_EQ(Names(model), (std::vector<std::string>{"Blue", "Pink", "Yellow", "Revision", "Revision1"}));
    const QMRevisionObject& added = model.GetRevisionSets().back();
    EXPECT_EQ(added.GetMark(), "*");
    EXPECT_EQ(added.GetPageColor(), QMRevisionsDialog::PageColorForIndex(0));
    EXPECT_EQ(added.GetColor(), QMColor(0, 0, 0));

    // "Revision" and "Revision1" taken: the next is "Revision2".
    EXPECT_EQ(model.MakeUniqueSetName(), "Revision2");
    // Not before OK.
    EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"Blue", "Pink", "Yellow"}));
}

TEST_F(QMRevisionsDialogTest, IdsRunOutAtTwoHundredAndDeletedIdsAreNotGivenAgain) {
    std::vector<QMRevisionObject>& sets = Revisions().GetRevisionSets();
    sets.clear();
    // Takes every id from 1 to 200 in the script itself, before the model is made from it.
    for (int32_t id = 1; id <= 200; ++id) sets.push_back(Set("S" + std::to_string(id), id));
    // Keeps the active set away from index 4, since the active set could not be deleted below.
    Revisions().SetActiveSetIndex(0);
    QMRevisionsDialog model(document.GetSPText());
    EXPECT_EQ(model.NextFreeRevisionID(), -1);
    ASSERT_TRUE(model.DeleteSet(4));  // id 5, no text carries it: no question
    EXPECT_TRUE(dialogs.asked.empty());
    // Id 5 stays reserved while this dialog is open, although its set is gone from the model.
    EXPECT_EQ(model.NextFreeRevisionID(), -1);
    EXPECT_EQ(model.AddSet(), -1);
    // The limit counts deleted sets too: 199 remaining and one deleted still make 200, so nothing
    // was added.
    EXPECT_EQ(model.GetSetCount(), 199);
    EXPECT_EQ(dialogs.asked.back(),
              "A script can have at most 200 revision sets, counting those deleted since this dialog opened. [|]");
}

TEST_F(QMRevisionsDialogTest, TheActiveSetIsNeverDeletedAndStaysActiveWhenAnEarlierOneGoes) {
    QMRevisionsDialog model(document.GetSPText());
    EXPECT_FALSE(model.DeleteSet(2));
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"The active revision cannot be deleted. [|]"}));
    EXPECT_EQ(model.GetSetCount(), 3);

    EXPECT_TRUE(model.DeleteSet(0));
    EXPECT_EQ(model.GetActiveSetName(), "Yellow");
    // The active set is followed as a set, not by position: with Blue gone, Yellow moves from
    // index 2 to 1.
    EXPECT_EQ(model.GetActiveSetIndex(), 1);
}

TEST_F(QMRevisionsDialogTest, DeletingASetInUseAsksAndOkTakesItsMarksOffAsOneUndoStep) {
    QMSPText& text = document.GetSPText();
    // The heading has 15 characters and its paragraph break takes one more, so offset 16 is where
    // the second paragraph starts.
    const int32_t action = text.GetParagraphRange(16).GetStart();  // "Rain falls."
    // Marks "Rain" with Blue's id and, on the next line, "falls" with Yellow's. The space between
    // stays plain, so deleting Blue must clear four marks and leave five.
    text.MarkRangeWithRevision(1, QMRangeSpec(action, action + 4));
    text.MarkRangeWithRevision(3, QMRangeSpec(action + 5, action + 10));
    const std::vector<int32_t> marked = MarksOf(action, action + 10);

    QMRevisionsDialog model(text);
    // One answer is queued: the first deletion is refused, and the second finds the queue empty
    // and gets OK.
    dialogs.answers = {kQMAlertCancel};  // Don't Delete
    EXPECT_FALSE(model.DeleteSet(0));
    EXPECT_EQ(model.GetSetCount(), 3);
    EXPECT_TRUE(model.DeleteSet(0));
    EXPECT_EQ(dialogs.asked.back(),
              "Deleting a revision will remove all revisions of this type from the script. [Delete|Don't Delete]");
    // A second kind of change in the same dialog, so that one undo step has to carry the sets,
    // this switch and the marks together.
    model.SetShowPageColor(true);
    EXPECT_EQ(MarksOf(action, action + 4), (std::vector<int32_t>{1, 1, 1, 1}));  // not before OK

    const size_t steps = Undo().GetUndoCount();
    EXPECT_TRUE(model.Apply());
    EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"Pink", "Yellow"}));
    EXPECT_EQ(Revisions().GetActiveRevision().GetName(), "Yellow");
    EXPECT_TRUE(Revisions().GetShowPageColor());
    EXPECT_EQ(MarksOf(action, action + 10), (std::vector<int32_t>{0, 0, 0, 0, 0, 3, 3, 3, 3, 3}));
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoText(), "Undo Revisions");

    Undo().Undo();
    EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"Blue", "Pink", "Yellow"}));
    EXPECT_EQ(Revisions().GetActiveRevision().GetName(), "Yellow");
    EXPECT_FALSE(Revisions().GetShowPageColor());
    // Undo has to bring back the marks on the text too, not just the list of sets.
    EXPECT_EQ(MarksOf(action, action + 10), marked);
    Undo().Redo();
    EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"Pink", "Yellow"}));
    EXPECT_EQ(MarksOf(action, action + 4), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(QMRevisionsDialogTest, OkWithoutAChangeLeavesNoUndoStep) {
    const size_t steps = Undo().GetUndoCount();
    QMRevisionsDialog model(document.GetSPText());
    // False here means there was nothing to apply, and the undo count stays as it was.
    EXPECT_FALSE(model.Apply());
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(QMRevisionsDialogTest, MovingToTheNextSetAsksAndStopsAtTheLast) {
    // Starts at the first of three sets, which leaves two moves before the last.
    Revisions().SetActiveSetIndex(0);
    QMRevisionsDialog model(document.GetSPText());
    // The first question is refused and the second accepted; the move from Pink to Yellow finds no
    // answer queued and gets OK.
    dialogs.answers = {kQMAlertCancel, kQMAlertOK};
    EXPECT_FALSE(model.MoveToNextSet());
    EXPECT_EQ(model.GetActiveSetIndex(), 0);
    EXPECT_TRUE(model.MoveToNextSet());
    EXPECT_EQ(model.GetActiveSetName(), "Pink");
    EXPECT_EQ(dialogs.asked.back(), "Moving to the next revision set cannot be undone. [Continue|Cancel]");
    EXPECT_TRUE(model.MoveToNextSet());
    const size_t asked = dialogs.asked.size();
    EXPECT_FALSE(model.MoveToNextSet());  // the last: no question
    EXPECT_EQ(dialogs.asked.size(), asked);
}

TEST(QMRevisionsDialogColors, PageColoursMapToTheirIndexes) {
    // The round trip can hold for every index only because no two page colours are equal.
    for (int32_t i = 0; i < QMRevisionsDialog::kPageColorCount; ++i)
        EXPECT_EQ(QMRevisionsDialog::IndexForPageColor(QMRevisionsDialog::PageColorForIndex(i)), i);
    // The factor 257 widens an 8-bit component to 16 bits, so 253 becomes 65021 and 255 becomes
    // 65535.
    EXPECT_EQ(QMRevisionsDialog::PageColorForIndex(2), QMColor(253 * 257, 204 * 257, 212 * 257));
    EXPECT_EQ(QMRevisionsDialog::PageColorForIndex(12), QMColor(65535, 65535, 65535));
    // A colour one step off in blue is not matched to its nearest neighbour, index 2; an unknown
    // colour gives index 0.
    EXPECT_EQ(QMRevisionsDialog::IndexForPageColor(QMColor(253 * 257, 204 * 257, 213 * 257)), 0);
}
