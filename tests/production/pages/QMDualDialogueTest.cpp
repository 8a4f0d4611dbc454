// Two speeches set side by side as one dual-dialogue block in a script of
// the standard elements, and broken up again.

#include <gtest/gtest.h>

#include "AlertRecorder.h"
#include "QMDirectoryFactory.h"
#include "QMDualDialogueEdits.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedQMTextMsgHandler.h"
#include "QMNotificationCenter.h"
#include "QMSPParagraph.h"
#include "QMSPParagraphDataMgr.h"
#include "QMScene.h"
#include "QMScriptNoteMgr.h"
#include "QPIdleActionInvokers.h"
#include "QPPeriodicActionFactory.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"
#include "ScriptOnPages.h"
#include "TxEmbed.h"
#include "TxEmbedOps.h"
#include "TxMemory.h"

namespace {

const Paragraphs kTwoSpeeches = {{"They sit.", "Action"},       {"JOHN", "Character"},
                                 {"(quietly)", "Parenthetical"}, {"I know what you did.", "Dialogue"},
                                 {"MARY", "Character"},          {"So do I.", "Dialogue"},
                                 {"Silence.", "Action"}};

class QMDualDialogueTest : public testing::Test, public TestDeviceFirst {
protected:
    QMDualDialogueTest() {
        QMDirectoryFactory::SetInstance(
            new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", qmtest::Fixture("../../data").string()));
        QMStringResourceMgr::ResetInstance();
        QMDialogFactory::SetInstance(alerts);
        s.Tx().SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedQMTextMsgHandler>(state));
    }
    ~QMDualDialogueTest() override {
        QMDialogFactory::DestroyInstance();
        QMDirectoryFactory::DestroyInstance();
        QMStringResourceMgr::ResetInstance();
    }

    std::string Chars() { return s.Tx().GetText(QMRangeSpec(0, s.Tx().GetTextLength()), QMCaseStyles::kIgnore,
                                                QMObjectMarks::kDrop); }
    std::string Name(int32_t offset) {
        const QMElement* element = s.script->GetElementAt(offset);
        return element ? element->GetName() : "";
    }
    // The paragraphs as "element: text".
    std::vector<std::string> Listing() {
        std::vector<std::string> out;
        for (int32_t at = 0; at < s.Text().GetTextLength();) {
            const QMGenericRange<int> p = s.Text().GetParagraphRange(at);
            std::string text = s.Text().GetText(p);
            if (!text.empty() && text.back() == '\r') text.pop_back();
            out.push_back(Name(at) + ": " + text);
            if (p.GetEnd() <= at) break;
            at = p.GetEnd();
        }
        return out;
    }
    std::optional<QMEmbeddedDualDialogue> BlockAt(int32_t offset) {
        QMEmbeddedDualDialogue block;
        if (s.Tx().FindEmbeddedRef(block, offset, QMEmbeddedRefKind::kDualDialogue) != offset) return std::nullopt;
        return block;
    }
    static std::string Text(QMTxText& text) {
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // The line that starts at the offset.
    ScriptOnPages::Line LineAt(int32_t offset) {
        for (const ScriptOnPages::Line& line : s.Lines())
            if (line.offset == offset) return line;
        ADD_FAILURE() << "no line at " << offset;
        return {};
    }
    // The width and height the engine embed of the block holds.
    static std::pair<int32_t, int32_t> EmbedSize(const QMEmbeddedDualDialogue& block) {
        TxBlockLock lock(block.GetBoundEmbed());
        const auto* record = static_cast<const TxEmbedRef*>(lock.Data());
        return {record->width, record->height};
    }
    int32_t Anchor(int32_t paragraph) {
        const int32_t id = s.Text().GetTextData().GetScriptNoteMgr().AddNote(QMScriptNote());
        QMSPParagraphDataMgr& runs = s.Text().GetParagraphDataMgr();
        const int32_t start = s.starts[static_cast<size_t>(paragraph)];
        if (!runs.FindRun(start)) runs.SetRunData(QMSPParagraphRun(), start);
        runs.FindRun(start)->AddNoteId(id);
        return id;
    }
    std::vector<int32_t> NotesAt(int32_t offset) {
        const QMSPParagraphRun* run = s.Text().GetParagraphDataMgr().FindRun(offset);
        return run && run->GetStart() == offset ? run->GetNoteIds() : std::vector<int32_t>{};
    }

    // A script on screen: omitted scenes shown, no page image.
    class ScreenState : public QMScriptEmbedState {
    public:
        bool HidesOmittedScenes() const override { return false; }
        bool IsDrawingPageImage() const override { return false; }
    } state;
    qmtest::AlertRecorder* alerts = new qmtest::AlertRecorder;
    ScriptOnPages s{ScriptElements::kStandard, ScriptOnPages::StandardBodyHeight()};
};

TEST_F(QMDualDialogueTest, TwoSpeechesBecomeOneBlockSideBySideAndTheActionFollowsIt) {
    s.Insert(kTwoSpeeches);
    const int32_t john = s.starts[1];
    EXPECT_EQ(QMMakeDualDialogue(s.Text(), john + 2), john);
    EXPECT_TRUE(alerts->alerts.empty());

    EXPECT_EQ(Listing(), (std::vector<std::string>{"Action: They sit.", "General: []", "Action: Silence."}));
    const std::optional<QMEmbeddedDualDialogue> block = BlockAt(john);
    ASSERT_TRUE(block);
    EXPECT_EQ(Text(block->GetLeftText()), "JOHN\r(quietly)\rI know what you did.");
    EXPECT_EQ(Text(block->GetRightText()), "MARY\rSo do I.");
    EXPECT_EQ(block->GetWidth(), 540 - 108);  // the General element's line

    // The block's embed holds the block's size: the General line's width
    // and the taller column's height (the left one: three paragraphs to
    // two), as laid out at the column width.
    QMEmbeddedDualDialogue measured = *block;
    measured.Layout(s.script->GetElementList());
    EXPECT_GT(measured.GetHeight(), 3 * 12 - 1);
    EXPECT_EQ(EmbedSize(*block), std::make_pair(432, measured.GetHeight()));
    // Its line is as high as the block: the Action starts below it.
    const ScriptOnPages::Line line = LineAt(john);
    EXPECT_GE(line.rect.bottom - line.rect.top, measured.GetHeight());
    EXPECT_GE(LineAt(john + 3).rect.top, line.rect.top + measured.GetHeight());
    EXPECT_EQ(s.Tx().GetSelectionRange(), QMGenericRange<int>(john, john + 2));
}

// A column is half the block less the gutter; a Parenthetical sits 18
// points in from both of its sides, the cue half a cue's 72 points over
// its speech in, the speech the full width.
TEST_F(QMDualDialogueTest, ColumnsGiveCuesAndParentheticalsTheirIndentsAndSpeechTheFullWidth) {
    s.Insert(kTwoSpeeches);
    QMMakeDualDialogue(s.Text(), s.starts[1]);
    const std::optional<QMEmbeddedDualDialogue> block = BlockAt(s.starts[1]);
    ASSERT_TRUE(block);
    QMTxText& left = block->GetLeftText();
    const int32_t width = QMEmbeddedDualDialogue::ColumnWidth(block->GetWidth());
    EXPECT_EQ(width, 207);
    QMEmbeddedDualDialogue::FormatColumn(left, s.script->GetElementList(), width);
    const std::pair<int32_t, std::pair<int32_t, int32_t>> cases[] = {{0, {36, 207}}, {6, {18, 189}}, {16, {0, 207}}};
    for (const auto& [offset, indents] : cases) {
        const QMParagraphDesc desc = left.GetParagraphFormat(QMRangeSpec(offset, offset + 1));
        EXPECT_EQ(desc.GetLeftIndent(), indents.first) << offset;
        EXPECT_EQ(desc.GetRightIndent(), indents.second) << offset;
    }
}

TEST_F(QMDualDialogueTest, ASecondSpeechEndsAtTheNextCueOrKeepsTheTextsLastCharacter) {
    const struct {
        Paragraphs paragraphs;
        std::string right;
        std::vector<std::string> after;
    } cases[] = {
        {{{"JOHN", "Character"}, {"Now.", "Dialogue"}, {"MARY", "Character"}, {"Later.", "Dialogue"},
          {"BOB", "Character"}, {"Never.", "Dialogue"}},
         "MARY\rLater.",
         {"General: []", "Character: BOB", "Dialogue: Never."}},
        {{{"MARY", "Character"}, {"Later.", "Dialogue"}, {"BOB", "Character"}, {"Never.", "Dialogue"}},
         "BOB\rNever.",
         {"General: []"}},
    };
    for (const auto& c : cases) {
        s.Tx().DeleteText(QMRangeSpec(0, s.Tx().GetTextLength()));
        s.Insert(c.paragraphs);
        ASSERT_EQ(QMMakeDualDialogue(s.Text(), 0), 0);
        const std::optional<QMEmbeddedDualDialogue> block = BlockAt(0);
        ASSERT_TRUE(block);
        EXPECT_EQ(Text(block->GetRightText()), c.right);
        EXPECT_EQ(Listing(), c.after);
    }
}

TEST_F(QMDualDialogueTest, RefusedWithAnAlertAndNoChange) {
    const std::string notOnCue = "Place the cursor in a Character paragraph first.";
    const std::string noSecond = "No second speech follows this one, so there is nothing to pair it with.";
    const struct {
        Paragraphs paragraphs;
        int32_t paragraph;
        std::string alert;
    } cases[] = {
        {kTwoSpeeches, 0, notOnCue},
        {{{"JOHN", "Character"}, {"Now.", "Dialogue"}, {"He goes.", "Action"}, {"MARY", "Character"}}, 0, noSecond},
        {{{"JOHN", "Character"}, {"(sighs)", "Parenthetical"}, {"Now.", "Dialogue"}}, 0, noSecond},
    };
    for (const auto& c : cases) {
        s.Tx().DeleteText(QMRangeSpec(0, s.Tx().GetTextLength()));
        s.Insert(c.paragraphs);
        const std::vector<std::string> before = Listing();
        alerts->alerts.clear();
        EXPECT_EQ(QMMakeDualDialogue(s.Text(), s.starts[static_cast<size_t>(c.paragraph)]),
                  kQMDualDialogueRefused);
        EXPECT_EQ(alerts->alerts, std::vector<std::string>{c.alert});
        EXPECT_EQ(Listing(), before);
    }
}

TEST_F(QMDualDialogueTest, BreakingUpRestoresBothSpeechesAndTheirNotes) {
    s.Insert(kTwoSpeeches);
    const std::vector<std::string> before = Listing();
    const int32_t onJohn = Anchor(1);
    const int32_t onMary = Anchor(5);
    const int32_t onAction = Anchor(6);
    const int32_t john = s.starts[1];

    QMMakeDualDialogue(s.Text(), john);
    EXPECT_EQ(NotesAt(john), (std::vector<int32_t>{onJohn, onMary}));
    EXPECT_EQ(NotesAt(john + 3), std::vector<int32_t>{onAction});

    EXPECT_EQ(QMDissolveDualDialogue(s.Text(), john + 1), john);
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(NotesAt(john), (std::vector<int32_t>{onJohn, onMary}));
    EXPECT_EQ(NotesAt(s.starts[6]), std::vector<int32_t>{onAction});
    EXPECT_EQ(s.Text().GetTextData().GetScriptNoteMgr().GetNoteCount(), 3);
    EXPECT_EQ(QMDissolveDualDialogue(s.Text(), john), -1);  // no block left
}

// The command on a block's paragraph breaks the block up wherever the
// caret stands in it: on the block, or beside it.
TEST_F(QMDualDialogueTest, TheCommandBreaksUpTheBlockOfTheCaretsParagraph) {
    s.Insert(kTwoSpeeches);
    const std::vector<std::string> before = Listing();
    const int32_t john = s.starts[1];
    for (const int32_t caret : {john, john + 2}) {
        ASSERT_EQ(QMMakeDualDialogue(s.Text(), john), john);
        s.Text().SetSelection({caret, caret});
        EXPECT_EQ(QMToggleDualDialogue(s.Text()), john) << caret;
        EXPECT_EQ(Listing(), before) << caret;
    }
    EXPECT_TRUE(alerts->alerts.empty());
}

// A narrower General line makes narrower columns: the block is measured
// again, and its embed takes the new width and the greater height.
TEST_F(QMDualDialogueTest, TheBlockIsMeasuredAgainWhenTheGeneralElementChanges) {
    s.Insert(kTwoSpeeches);
    const int32_t john = s.starts[1];
    QMMakeDualDialogue(s.Text(), john);
    const std::pair<int32_t, int32_t> wide = EmbedSize(*BlockAt(john));

    QMElement& general = *const_cast<QMElement*>(s.script->GetElementList().FindByName("General"));
    general.GetParagraphSpec().SetRightIndent(108 + 180);
    s.script->ApplyElementStyle(general, QMChangeExisting::kYes);

    const std::optional<QMEmbeddedDualDialogue> narrow = BlockAt(john);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->GetWidth(), 180);
    EXPECT_EQ(EmbedSize(*narrow).first, 180);
    EXPECT_GT(EmbedSize(*narrow).second, wide.second);
}

// A scene in which HERO 1 speaks only inside a block beside HERO 2, run by
// the script's own idle work (its cast update, the Cast List paragraph
// and the automatic CONT'D marks) as the program's idle steps run it.
class QMDualDialogueWalkTest : public testing::Test, public TestDeviceFirst {
protected:
    ~QMDualDialogueWalkTest() override {
        walked.reset();
        QMPeriodicActionFactory::DestroyInstance();
    }
    bool HasBlockAt(int32_t offset) {
        QMEmbeddedDualDialogue block;
        return walked->Tx().FindEmbeddedRef(block, offset, QMEmbeddedRefKind::kDualDialogue) == offset;
    }
    // The script made once the idle factory is in place, so that its
    // processors run at idle.
    ScriptOnPages& Script(const Paragraphs& paragraphs) {
        walked.reset();
        // The script's exit work deletes the factory with the engine.
        QMPeriodicActionFactory::SetInstance(new QPPeriodicActionFactory);
        walked = std::make_unique<ScriptOnPages>(ScriptElements::kStandard, ScriptOnPages::StandardBodyHeight());
        walked->Tx().SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedQMTextMsgHandler>(state));
        walked->script->GetMoreContinued().SetDocumentDefaults();
        walked->Insert(paragraphs);
        walked->script->RefreshSceneList();
        walked->Text().SetSelection({0, 0});
        return *walked;
    }
    // Idle steps as the program runs them, long enough for every
    // processor's pass.
    static void Idle() {
        QMNotificationCenter::Instance()->Perform();
        for (int i = 0; i < 3; ++i) {
            QPBaseIdleActionInvoker::ResetAll();
            QPBaseIdleActionInvoker::TickAll(600);
        }
    }
    int32_t Offset(const std::string& what) {
        return int32_t(walked->Text().GetText({0, walked->Text().GetTextLength()}).rfind(what));
    }
    std::string Paragraph(int32_t offset) {
        std::string text = walked->Text().GetText(walked->Text().GetParagraphRange(offset));
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return text;
    }

    class ScreenState : public QMScriptEmbedState {
    public:
        bool HidesOmittedScenes() const override { return false; }
        bool IsDrawingPageImage() const override { return false; }
    } state;
    std::unique_ptr<ScriptOnPages> walked;
};

TEST_F(QMDualDialogueWalkTest, AWalkOfTheSceneMeetsTheBlocksSpeechesLeftColumnFirst) {
    ScriptOnPages& w = Script({{"INT. HALL - DAY", "Scene Heading"}, {"HERO 1", "Character"},
                               {"(low)", "Parenthetical"}, {"Go.", "Dialogue"}, {"HERO 2", "Character"},
                               {"Stay.", "Dialogue"}, {"Silence.", "Action"}});
    ASSERT_EQ(QMMakeDualDialogue(w.Text(), w.starts[1]), w.starts[1]);
    // The data block of the block's embed: storing the block replaces it.
    const auto recordData = [&] {
        int32_t at = w.starts[1];
        const TxBlockRef embed = TxFindNextEmbed(w.Tx().GetEngineDocument(), &at, 0, 0);
        TxEmbedRef record{};
        if (embed != 0) TxGetElement(embed, 0, &record);
        return record.data;
    };
    const auto bytesOf = [](TxBlockRef data) {
        return std::string(static_cast<const char*>(TxGetElementPtr(data, 0, 0, false)),
                           size_t(TxGetBlockByteSize(data)));
    };
    const TxBlockRef stored = recordData();
    const std::string storedBytes = bytesOf(stored);
    std::vector<std::string> seen;
    for (QMSPParagraphIterator i(*w.script, 0); i != QMSPParagraphIterator(); ++i) {
        std::string text = i->GetText();
        if (!text.empty() && text.back() == '\r') text.pop_back();
        seen.push_back(std::to_string(i->GetTypeCode()) + "/" + std::to_string(i->GetColumnCount()) + " " + text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3/1 INT. HALL - DAY", "5/2 HERO 1", "6/2 (low)", "7/2 Go.",
                                              "5/2 HERO 2", "7/2 Stay.", "4/1 Silence."}));
    // Walking the block leaves its embed as it was: the same record, not
    // written again.
    EXPECT_TRUE(HasBlockAt(w.starts[1]));
    EXPECT_EQ(recordData(), stored) << "the block's record was written again";
    EXPECT_TRUE(bytesOf(recordData()) == storedBytes);
    EXPECT_EQ(w.Text().GetText({w.starts[1] + 2, w.Tx().GetTextLength()}), "\rSilence.");
}

TEST_F(QMDualDialogueWalkTest, TheCastListNamesASpeakerWhoSpeaksOnlyInsideABlock) {
    ScriptOnPages& w = Script({{"INT. HALL - DAY", "Scene Heading"}, {"", "Cast List"}, {"HERO 1", "Character"},
                               {"Go.", "Dialogue"}, {"HERO 2", "Character"}, {"Stay.", "Dialogue"},
                               {"They wait.", "Action"}, {"HERO 2", "Character"}, {"Now.", "Dialogue"}});
    const int32_t list = w.starts[1];
    Idle();
    ASSERT_EQ(Paragraph(list), "(HERO 1, HERO 2)");

    const int32_t cue = Offset("HERO 1");
    w.Text().SetSelection({cue, cue});
    ASSERT_EQ(QMToggleDualDialogue(w.Text()), cue);
    Idle();
    EXPECT_EQ(Paragraph(list), "(HERO 1, HERO 2)");
    // A new speaker is listed in the same idle time, the block's speakers
    // with him.
    const int32_t end = w.Text().GetTextLength();
    w.Text().InsertText("\rHERO 3", QMRangeSpec(end, end));
    w.script->SetElementTypeOnRange(5, QMRangeSpec(end + 1, end + 1), QMKeepParentheses::kNo);
    Idle();
    EXPECT_EQ(Paragraph(list), "(HERO 1, HERO 2, HERO 3)");

    // Broken up again, the speeches still name them all.
    const int32_t block = Offset("[]");
    w.Text().SetSelection({block, block + 2});
    ASSERT_EQ(QMToggleDualDialogue(w.Text()), block);
    Idle();
    EXPECT_EQ(Paragraph(list), "(HERO 1, HERO 2, HERO 3)");
}

// A cue after action whose speaker spoke last before it is a repeat, and a
// block's two speakers both spoke last.
TEST_F(QMDualDialogueWalkTest, ACueAfterABlockByEitherOfItsSpeakersKeepsOrGetsItsContinued) {
    for (const char* again : {"HERO 1", "HERO 2"}) {
        ScriptOnPages& w = Script({{"INT. HALL - DAY", "Scene Heading"}, {"HERO 2", "Character"},
                                   {"Stay.", "Dialogue"}, {"HERO 1", "Character"}, {"Go.", "Dialogue"},
                                   {"They wait.", "Action"}, {again, "Character"}, {"Now.", "Dialogue"}});
        Idle();
        const std::string before = Paragraph(w.starts[6]);
        EXPECT_EQ(before, std::string(again) + (std::string(again) == "HERO 1" ? " (CONT'D)" : "")) << again;

        w.Text().SetSelection({w.starts[1], w.starts[1]});
        ASSERT_EQ(QMToggleDualDialogue(w.Text()), w.starts[1]);
        Idle();
        const int32_t cue = w.Text().GetParagraphRange(w.starts[1] + 2).GetEnd() + 11;
        EXPECT_EQ(Paragraph(cue), std::string(again) + " (CONT'D)") << again;
    }
}

}  // namespace
