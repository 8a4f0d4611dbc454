/*
 * Checks the Format Assistant's proofreader on whole scripts: finding faults in both directions,
 * fixing, ignoring and switching them off, the pass made before printing, and the options dialog.
 * A reader is handed no text; it works on the active display that a Script sets up, so the Script
 * has to exist while the reader is used. Searches start from the caret and select the faulty
 * paragraph, which makes the order of calls matter. The print check and the dialog reach the user
 * interface through a factory instance that the test classes replace.
 */
#include "QMProofreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMDisplayMgr.h"
#include "QMFormatAssistantFactory.h"
#include "QMFormatAssistantRun.h"
#include "QMPreferencesFactory.h"
#include "QMPrintOptions.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "QMTextDisplay.h"
#include "RealScriptSupport.h"
#include "TextDisplayFakes.h"

// The Format Assistant's checks over a script on the real text object,
// reached as the program reaches it: through the display manager's active
// text display.

namespace proofreader_test {

using R = QMGenericRange<int>;
namespace T = QMProofreaderTexts;

// Counts how often the assistant window is asked for. It is the factory instance for as long as it
// lives, so a test keeps it in scope around the calls it watches.
class Assistant : public QMNullFormatAssistantFactory {
public:
    Assistant() { QMFormatAssistantFactory::SetInstance(this); }
    ~Assistant() override { QMFormatAssistantFactory::SetInstance(nullptr); }
    void ShowFormatAssistant() override { ++shown; }
    int shown = 0;
};

// Each of the five faults once, in this order.
const Paragraphs kFaulty = {
    {"The room is dark.", "Action"},           // 0
    {" \t ", "Action"},                        // 1 empty (blanks and a tab only)
    {" A blank begins this.", "Action"},       // 2 leading blank
    {"ANNA", "Character"},                     // 3
    {"Hello.", "Dialogue"},                    // 4
    {"BEN", "Character"},                      // 5 no dialogue
    {"Ben waves.", "Action"},                  // 6
    {"ANNA", "Character"},                     // 7
    {"(quietly)", "Parenthetical"},            // 8
    {"Again.", "Dialogue"},                    // 9
    {"  anna (cont'd)", "Character"},          // 10 leading blank, then ANNA again
    {"Still me.", "Dialogue"},                 // 11
    {"The door shuts.", "Action"},             // 12
    {"Who's there?", "Dialogue"},              // 13 no character
    {"The end.", "Action"},                    // 14
};

// Lays out the given paragraphs and makes their text the active one. The recorded starts are not
// updated by later edits, so after an insertion or a fix Para() still answers with the old
// offsets.
struct Script : RealScript {
    explicit Script(const Paragraphs& paragraphs) : display(&Tx()), displays(&display) {
        starts = InsertParagraphs(Tx(), script->GetElementList(), paragraphs);
        Caret(0);
    }
    void Caret(int32_t at) { Tx().SelectRange(QMRangeSpec(at, at), QMRedraw::kNo); }
    R Selection() { return Tx().GetSelectionRange(); }
    // Paragraph n with its closing return (the last has none).
    R Para(size_t n) {
        // For example, paragraph 0 of kFaulty has 17 characters and a return, so it gives 0 to 18,
        // where paragraph 1 starts.
        const int32_t end = n + 1 < starts.size() ? starts[n + 1] : Tx().GetTextLength();
        return R(starts[n], end);
    }

    // Declared before displays, which is built with this object's address.
    TextOnlyDisplay display;
    ActiveTextDisplay displays;
    std::vector<int32_t> starts;
};

TEST(QMProofreaderTest, EachFaultIsFoundInTextOrderWithItsTextAndSelected) {
    Script s(kFaulty);
    QMProofreader reader;
    struct Found {
        const char* problem;
        size_t paragraph;
        const char* explanation;
        bool fixable;
    };
    // Paragraph 10 has two faults but is listed once: a search reports one problem for a paragraph
    // and then moves on to the next. The last row shows the search passing the end of the text and
    // starting over.
    const Found expected[] = {
        {T::kEmpty, 1, T::kEmptyHelp, true},
        {T::kLeadingBlank, 2, T::kLeadingBlankHelp, true},
        {T::kNoDialogue, 5, T::kNoDialogueHelp, true},
        {T::kLeadingBlank, 10, T::kLeadingBlankHelp, true},
        {T::kNoCharacter, 13, T::kByHandHelp, false},
        {T::kEmpty, 1, T::kEmptyHelp, true},  // round again
    };
    for (const Found& f : expected) {
        EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), f.problem) << f.paragraph;
        // The selection takes in the closing return, as Para() does.
        EXPECT_EQ(s.Selection(), s.Para(f.paragraph));
        EXPECT_EQ(reader.GetExplanation(), f.explanation);
        EXPECT_EQ(reader.CanFix(), f.fixable);
        EXPECT_TRUE(reader.HasProblem());
    }
    // Backward from paragraph 1: the last fault first.
    EXPECT_EQ(reader.FindNextProblem(QMDirection::kBackward), T::kNoCharacter);
    // The leading blank of paragraph 10 ignored, the same speaker shows.
    s.Caret(s.Para(9).GetStart());
    EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), T::kLeadingBlank);
    // Ignoring applies to this kind of problem in this paragraph, so another fault of the same
    // paragraph can still be reported.
    reader.IgnoreHere();
    // The search selected paragraph 10, so the caret goes back to 9 for the next search to meet 10
    // again.
    s.Caret(s.Para(9).GetStart());
    // Paragraph 10 counts as the speaker of paragraph 7 despite its blanks, its small letters and
    // the (cont'd).
    EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), T::kSameSpeaker);
    EXPECT_EQ(s.Selection(), s.Para(10));
    EXPECT_EQ(reader.GetExplanation(), T::kByHandHelp);
    EXPECT_FALSE(reader.CanFix());
    // The caret in a paragraph: CheckHere names its problem.
    s.Caret(s.Para(5).GetStart() + 1);
    EXPECT_EQ(reader.CheckHere(), T::kNoDialogue);
    s.Caret(s.Para(0).GetStart());
    // A check that finds nothing also clears the problem held from the check before.
    EXPECT_EQ(reader.CheckHere(), T::kNoProblem);
    EXPECT_FALSE(reader.HasProblem());
}

TEST(QMProofreaderTest, FixIgnoreAndSwitchingOffMendTheScriptUntilTheSearchGoesRound) {
    Script s(kFaulty);
    QMProofreader reader;
    const auto next = [&] { return reader.FindNextProblem(QMDirection::kForward); };
    ASSERT_EQ(next(), T::kEmpty);
    // Removes the whole empty paragraph along with its return.
    reader.Fix();
    ASSERT_EQ(next(), T::kLeadingBlank);
    reader.Fix();
    ASSERT_EQ(next(), T::kNoDialogue);
    // Removes the Character paragraph BEN, since no dialogue follows it.
    reader.Fix();
    ASSERT_EQ(next(), T::kLeadingBlank);  // "  anna (cont'd)"
    reader.Fix();
    // The paragraph just mended is checked again, so its second fault turns up before the search
    // moves on.
    ASSERT_EQ(next(), T::kSameSpeaker);
    reader.Fix();  // by hand only: nothing changes
    reader.IgnoreHere();
    ASSERT_EQ(next(), T::kNoCharacter);
    // Drops the current problem too, and with this kind off there is nothing left to report.
    reader.SwitchOffProblemKind();
    EXPECT_TRUE(reader.IsProblemKindOff());
    EXPECT_FALSE(reader.HasProblem());
    EXPECT_EQ(next(), T::kSearchedThrough);
    EXPECT_TRUE(reader.IsSearchedThrough());

    EXPECT_EQ(s.Chars(),
              "The room is dark.\rA blank begins this.\rANNA\rHello.\rBen waves.\rANNA\r(quietly)\rAgain.\r"
              "anna (cont'd)\rStill me.\rThe door shuts.\rWho's there?\rThe end.");
    // Each fix one undo step; the last one undone puts the blanks back.
    ASSERT_EQ(s.undoStack.undo.size(), 4u);
    s.undoStack.UndoLast();
    EXPECT_NE(s.Chars().find("\r  anna (cont'd)\r"), std::string::npos);
}

TEST(QMProofreaderTest, EdgeCasesOfTheChecks) {
    struct Case {
        const char* name;
        Paragraphs paragraphs;
        const char* problem;  // the first found from the start
        // Index of the faulty paragraph; not looked at when the search finds nothing.
        size_t at;
    };
    // One parenthetical between character and dialogue is accepted, as paragraphs 7 to 9 of
    // kFaulty show, but two in a row count as no dialogue. The first and last paragraphs are tried
    // because they have no neighbour on one side.
    const Case cases[] = {
        {"two parentheticals", {{"A", "Action"}, {"ANNA", "Character"}, {"(a)", "Parenthetical"},
                                {"(b)", "Parenthetical"}, {"Hi.", "Dialogue"}}, T::kNoDialogue, 1},
        {"other speaker", {{"A", "Action"}, {"ANNA", "Character"}, {"Hi.", "Dialogue"}, {"BEN", "Character"},
                           {"Yo.", "Dialogue"}}, T::kSearchedThrough, 0},
        {"dialogue first", {{"Hi.", "Dialogue"}, {"A", "Action"}}, T::kNoCharacter, 0},
        {"character last", {{"Hi.", "Action"}, {"ANNA", "Character"}}, T::kNoDialogue, 1},
        {"a lone clean paragraph", {{"A", "Action"}}, T::kSearchedThrough, 0},
    };
    for (const Case& c : cases) {
        Script s(c.paragraphs);
        // From the last paragraph a forward search begins with the first.
        s.Caret(s.Tx().GetTextLength());
        QMProofreader reader;
        EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), c.problem) << c.name;
        // Made a string so that the texts are compared and not their addresses.
        if (std::string(c.problem) != T::kSearchedThrough) {
            EXPECT_EQ(s.Selection(), s.Para(c.at)) << c.name;
        }
    }
}

TEST(QMProofreaderTest, ACleanScriptGoesRoundAndGoToStopPutsTheCaretWhereTheSearchEnded) {
    Script s({{"The room.", "Action"}, {"ANNA", "Character"}, {"Hi.", "Dialogue"}, {"The end.", "Action"}});
    // Paragraph 1 starts at 10, so the caret is at 12. The search begins with the next paragraph,
    // goes round and stops at 15, the start of paragraph 2.
    s.Caret(s.Para(1).GetStart() + 2);
    QMProofreader reader;
    EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), T::kSearchedThrough);
    EXPECT_FALSE(reader.HasProblem());
    EXPECT_FALSE(reader.CanFix());
    // A search without a result leaves the caret alone; only GoToStop moves it.
    EXPECT_EQ(s.Selection(), R(s.Para(1).GetStart() + 2, s.Para(1).GetStart() + 2));
    reader.GoToStop();
    EXPECT_EQ(s.Selection(), R(s.Para(2).GetStart(), s.Para(2).GetStart()));
}

TEST(QMProofreaderTest, AnIgnoredParagraphStaysIgnoredAfterEditsBeforeItAndFixMendsOnlyWhatIsStillThere) {
    Script s(kFaulty);
    QMProofreader reader;
    s.Caret(s.Para(12).GetStart());
    ASSERT_EQ(reader.FindNextProblem(QMDirection::kForward), T::kNoCharacter);
    reader.IgnoreHere();
    // Seven characters go in before everything else. Para() doesn't know of them, hence the 7
    // added to the caret below.
    s.Tx().InsertText("Night. ", QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
    s.Caret(s.Para(12).GetStart() + 7);
    // Paragraph 13 is passed over although it has moved, so the search goes round to the empty
    // paragraph 1.
    EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), T::kEmpty);

    // The writer moves away before Fix: the paragraph at the caret has no
    // such problem, and nothing is deleted.
    const std::string before = s.Chars();
    s.Caret(s.Para(0).GetStart());
    reader.Fix();
    EXPECT_EQ(s.Chars(), before);
}

TEST(QMProofreaderTest, ThePassBeforePrintingStopsThePrintoutAndOpensTheWindowBeforeTheFirstProblem) {
    Assistant assistant;
    QMFormatAssistantPrintCheck check;
    {
        // The inner block ends this script and its active display before the clean script sets up
        // its own.
        Script s(kFaulty);
        s.Caret(s.Para(12).GetStart());
        QMProofreaderIncrementalActionTaker pass(s.Text());
        int32_t counter = 0;
        // The pass works in steps: TakeAction moves the counter along the text and returns false
        // when it is done.
        while (pass.TakeAction(counter)) {}
        // The paragraphs counted are 1, 2, 5, 10 and 13.
        EXPECT_EQ(pass.GetProblemCount(), 5);  // paragraph 10 counts once
        EXPECT_EQ(pass.GetFirstProblem(), s.Para(1).GetStart());
        EXPECT_EQ(counter, s.Tx().GetTextLength());

        // False means the printout must not go ahead. The call also opens the window and moves the
        // caret from paragraph 12 to the start of the text.
        EXPECT_FALSE(check.RunBeforePrinting(s.Text()));
        EXPECT_EQ(assistant.shown, 1);
        // A forward search from the caret meets the first problem first.
        EXPECT_EQ(s.Selection(), R(0, 0));
        QMProofreader reader;
        EXPECT_EQ(reader.FindNextProblem(QMDirection::kForward), T::kEmpty);
    }
    Script clean({{"The room.", "Action"}, {"ANNA", "Character"}, {"Hi.", "Dialogue"}});
    // A script without faults may print, and the window count stays at 1.
    EXPECT_TRUE(check.RunBeforePrinting(clean.Text()));
    EXPECT_EQ(assistant.shown, 1);
}

// The options dialog as a writer answers it: both boxes flipped, then OK
// or Cancel.
class FlippingOptions : public QMFormatAssistantOptionsDialogImp {
public:
    explicit FlippingOptions(int answer) : fAnswer(answer) {}
    int Run() override {
        // Flipping what the setters put in guarantees that the answers differ from the stored
        // options, so a wrong store or a missing one shows up.
        fScan = !fScan;
        fAsk = !fAsk;
        return fAnswer;
    }
    void SetScanBeforePrinting(bool scan) override { fScan = scan; }
    void SetAskBeforePrinting(bool ask) override { fAsk = ask; }
    bool GetScanBeforePrinting() const override { return fScan; }
    bool GetAskBeforePrinting() const override { return fAsk; }

private:
    int fAnswer;
    bool fScan = false;
    bool fAsk = false;
};

// Hands out a dialog that closes by itself with the chosen answer. The answer is read when the
// dialog is made, so a test can change it between runs.
class OptionsAssistant : public QMNullFormatAssistantFactory {
public:
    OptionsAssistant() { QMFormatAssistantFactory::SetInstance(this); }
    ~OptionsAssistant() override { QMFormatAssistantFactory::SetInstance(nullptr); }
    std::unique_ptr<QMFormatAssistantOptionsDialogImp> CreateOptionsDialog() override {
        return std::make_unique<FlippingOptions>(answer);
    }
    int answer = QMFormatAssistantOptionsDialog::kOK;
};

TEST(QMProofreaderTest, TheOptionsDialogStoresBothPrintSwitchesOnOKOnly) {
    QMRegistryStore::ResetDefault();
    qmtest::TempDir dir;
    // Points the settings at a temporary folder, so the test doesn't touch the user's own. It is
    // declared after dir and so is undone before the folder goes.
    qmtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.Path().string()};
    QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    OptionsAssistant assistant;
    // The two switches start with different values, so mixing them up would show: after OK they
    // must read false and true.
    QMPrintOptions::SetRunFormatAssistant(true);
    QMPrintOptions::SetRunFormatAssistantAsk(false);

    // Cancel comes first, while the starting values are still in place to compare with.
    assistant.answer = QMFormatAssistantOptionsDialog::kCancel;
    EXPECT_EQ(RunFormatAssistantOptions(), QMFormatAssistantOptionsDialog::kCancel);
    EXPECT_TRUE(QMPrintOptions::GetRunFormatAssistant());
    EXPECT_FALSE(QMPrintOptions::GetRunFormatAssistantAsk());

    assistant.answer = QMFormatAssistantOptionsDialog::kOK;
    EXPECT_EQ(RunFormatAssistantOptions(), QMFormatAssistantOptionsDialog::kOK);
    EXPECT_FALSE(QMPrintOptions::GetRunFormatAssistant());
    EXPECT_TRUE(QMPrintOptions::GetRunFormatAssistantAsk());

    // The preferences and the registry store are shared by the whole process, so both are put back
    // while the temporary folder still exists.
    QMPreferencesFactory::DestroyInstance();
    QMRegistryStore::ResetDefault();
}

}  // namespace proofreader_test
