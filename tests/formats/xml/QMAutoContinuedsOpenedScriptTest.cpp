// The automatic CONT'D pass over a whole opened script, as printing runs
// it: the benchmark script was saved before any idle pass ran, so every
// repeated speaker still lacks the mark. The pass's walk over the engine
// text's bytes and style runs must find the cues the walk over paragraph
// objects finds, and the script it leaves must be the same to the byte,
// the run and the line's place. Small scripts read from their files show
// the cases a dual-dialogue block makes, whose columns that walk reads
// only when a cue after the block needs them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PageBreakRules.h"
#include "QMAutoContinueds.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMMultiPageText.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QMUndoMgr.h"
#include "QMUndoObject.h"
#include "QMUndoable.h"
#include "TxDocument.h"
#include "TxLineRecord.h"
#include "TxMeasureCache.h"
#include "TxRuns.h"
#include "TxTextBlock.h"
#include "BenchmarkScriptSupport.h"
#include "XMLTestSupport.h"

// A change as a failure names it: where the cue starts, added or taken.
void PrintTo(const QMContinuedChange& change, std::ostream* out) {
    *out << change.paragraphStart << (change.add ? "+" : "-");
}

namespace {

using namespace xmltest;

QMAutoContinuedsProcessor& Pass(QMSPDocument& document) { return document.GetScript().GetAutoContinueds(); }

QMGenericRange<int> Whole(QMSPDocument& document) { return document.GetSPText().GetDocumentRange(); }

// Every line of the laid-out text: its block and the line's record.
std::vector<std::pair<int32_t, TxLineRecord>> Lines(QMSPDocument& document) {
    auto& pages = dynamic_cast<QMMultiPageText&>(*document.GetText());
    pages.LayOutAll();
    const TxDocRef engine = pages.GetEngineDocument();
    std::vector<std::pair<int32_t, TxLineRecord>> lines;
    for (int32_t i = 0; i < TxGetTextBlockCount(engine); ++i)
        for (const TxLineRecord& line : TxCopyLineRecords(TxGetTextBlock(engine, i))) lines.emplace_back(i, line);
    return lines;
}

// An undo history as the program's manager keeps it: actions open one at a
// time, an appended action adds to the newest object, none without one.
class UndoStack : public QMUndoMgr {
public:
    void BeginAction(int32_t actionID, QMUndoable& undoable) override { Begin(actionID, false, undoable); }
    void AppendAction(int32_t actionID, QMUndoable& undoable) override { Begin(actionID, true, undoable); }
    void EndAction() override {
        if (fNesting > 0) {
            --fNesting;
            return;
        }
        fOpen = nullptr;
        if (fNew && !fNew->IsEmpty()) {
            fDone.push_back(std::move(fNew));
            fUndone.clear();
        }
        fNew.reset();
    }
    QMUndoObject* GetOpenObject() override { return fOpen; }
    size_t Count() const { return fDone.size(); }
    // Undo keeps what the object hands back, for Redo, as the Edit menu's
    // manager does; a new action empties the redo stack.
    void Undo() {
        ASSERT_FALSE(fDone.empty());
        fUndone.push_back(fDone.back()->Undo());
        fDone.pop_back();
    }
    void Redo() {
        ASSERT_FALSE(fUndone.empty());
        ASSERT_TRUE(fUndone.back());
        fDone.push_back(fUndone.back()->Undo());
        fUndone.pop_back();
    }

private:
    void Begin(int32_t actionID, bool append, QMUndoable& undoable) {
        if (fOpen) {
            ++fNesting;
            return;
        }
        fNesting = 0;
        if (!fDone.empty() && append) {
            fOpen = fDone.back().get();
        } else if (!append) {
            fNew = undoable.CreateUndoObject(actionID);
            fOpen = fNew.get();
        }
    }
    std::vector<std::unique_ptr<QMUndoObject>> fDone;
    std::vector<std::unique_ptr<QMUndoObject>> fUndone;
    std::unique_ptr<QMUndoObject> fNew;
    QMUndoObject* fOpen = nullptr;
    int32_t fNesting = 0;
};

QMTxText& TxOf(QMSPDocument& document) { return dynamic_cast<QMTxText&>(*document.GetText()); }

// The marks as the pass put them in before it made them in one insertion:
// from the last cue back, each its own insertion at the cue's end in an
// undo action of its own appended to the writer's last one.
void MarksOneAtATime(QMSPDocument& document, const std::vector<QMContinuedChange>& changes) {
    QMSPText& text = document.GetSPText();
    const std::string& continued = document.GetScript().GetMoreContinued().GetContinuedText();
    QMSPTxText& undoable = dynamic_cast<QMSPTxTextBase&>(text.GetBase()).GetTxText();
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        ASSERT_TRUE(change->add);
        const QMUndoActionScope undo(undoable, 16, QMUndoAppend::kYes);
        const QMGenericRange<int> paragraph = text.GetParagraphRange(change->paragraphStart);
        int32_t end = paragraph.GetEnd();
        if (end > paragraph.GetStart() && text.GetCharAt(end - 1) == '\r') --end;
        const std::string cue = text.GetText({paragraph.GetStart(), end});
        text.InsertText(!cue.empty() && cue.back() == ' ' ? continued : " " + continued, QMRangeSpec(end, end));
    }
}

// What a pass leaves that a writer or a later step can see: the characters,
// both run lists, the selection and the typing style, and every
// laid-out line by where it starts in the text.
struct Script {
    std::string text;
    std::vector<TxStyleRun> styleRuns;
    std::vector<TxStyleRun> parRuns;
    QMGenericRange<int> selection;
    int32_t typingStyle = 0;
    std::vector<std::pair<int32_t, TxLineRecord>> lines;
};

Script Read(QMSPDocument& document, bool withLines) {
    QMSPText& text = document.GetSPText();
    const TxDocRef engine = TxOf(document).GetEngineDocument();
    Script out;
    out.text = text.GetText(Whole(document));
    out.styleRuns = TxGetRuns(engine, TxRunKind::Style);
    out.parRuns = TxGetRuns(engine, TxRunKind::Paragraph);
    out.selection = text.GetSelectionRange();
    out.typingStyle = TxGetCurrentStyleIndex(engine);
    if (withLines) {
        dynamic_cast<QMMultiPageText&>(*document.GetText()).LayOutAll();
        for (int32_t i = 0; i < TxGetTextBlockCount(engine); ++i) {
            const TxTextBlock block = TxGetTextBlock(engine, i);
            for (TxLineRecord line : TxCopyLineRecords(block)) {
                const int32_t start = block.start + line.offset;
                line.offset = 0;
                out.lines.emplace_back(start, line);
            }
        }
    }
    return out;
}

void ExpectSame(const Script& a, const Script& b, const std::string& step, bool typingStyle = true) {
    EXPECT_TRUE(a.text == b.text) << step;
    EXPECT_TRUE(a.styleRuns == b.styleRuns) << step;
    EXPECT_TRUE(a.parRuns == b.parRuns) << step;
    EXPECT_EQ(a.selection.GetStart(), b.selection.GetStart()) << step;
    EXPECT_EQ(a.selection.GetEnd(), b.selection.GetEnd()) << step;
    if (typingStyle) {
        EXPECT_EQ(a.typingStyle, b.typingStyle) << step;
    }
    ASSERT_EQ(a.lines.size(), b.lines.size()) << step;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].first, b.lines[i].first) << step << ", line " << i;
        EXPECT_TRUE(a.lines[i].second == b.lines[i].second) << step << ", line " << i;
    }
}

class QMAutoContinuedsOpenedScriptTest : public testing::Test {
protected:
    QMAutoContinuedsOpenedScriptTest() { PageBreakRules::Register(); }
    ~QMAutoContinuedsOpenedScriptTest() override { QMSetSPTextPaginatorFactory({}); }

    XMLEngine engine;
};

}  // namespace

TEST_F(QMAutoContinuedsOpenedScriptTest, BothWalksFindTheSameCuesAndLeaveTheSameScript) {
    auto byParagraphs = OpenBenchmarkScript();
    auto byRuns = OpenBenchmarkScript();
    ASSERT_TRUE(byParagraphs && byRuns);
    const std::vector<QMContinuedChange> expected =
        Pass(*byParagraphs).CollectChanges(Whole(*byParagraphs), QMContinuedsWalk::kParagraphs);
    // Saved without its marks: the worst case, a mark for every repeat.
    ASSERT_GT(expected.size(), 200u);
    EXPECT_EQ(Pass(*byRuns).CollectChanges(Whole(*byRuns)), expected);

    Pass(*byParagraphs).ProcessRange(Whole(*byParagraphs), QMContinuedsWalk::kParagraphs);
    Pass(*byRuns).ProcessWholeText();
    QMSPText& a = byParagraphs->GetSPText();
    QMSPText& b = byRuns->GetSPText();
    ASSERT_EQ(a.GetTextLength(), b.GetTextLength());
    EXPECT_GT(a.GetTextLength(), 0);
    EXPECT_TRUE(a.GetText(Whole(*byParagraphs)) == b.GetText(Whole(*byRuns)));
    const TxDocRef engineA = dynamic_cast<QMTxText&>(*byParagraphs->GetText()).GetEngineDocument();
    const TxDocRef engineB = dynamic_cast<QMTxText&>(*byRuns->GetText()).GetEngineDocument();
    EXPECT_TRUE(TxGetRuns(engineA, TxRunKind::Style) == TxGetRuns(engineB, TxRunKind::Style));
    EXPECT_TRUE(TxGetRuns(engineA, TxRunKind::Paragraph) == TxGetRuns(engineB, TxRunKind::Paragraph));
    const auto linesA = Lines(*byParagraphs);
    const auto linesB = Lines(*byRuns);
    ASSERT_EQ(linesA.size(), linesB.size());
    for (size_t i = 0; i < linesA.size(); ++i) {
        EXPECT_EQ(linesA[i].first, linesB[i].first) << "line " << i;
        EXPECT_TRUE(linesA[i].second == linesB[i].second) << "line " << i;
    }

    // A script that has its marks: both walks find nothing left to do.
    EXPECT_TRUE(Pass(*byRuns).CollectChanges(Whole(*byRuns)).empty());
    EXPECT_TRUE(Pass(*byRuns).CollectChanges(Whole(*byRuns), QMContinuedsWalk::kParagraphs).empty());
}

// The layout after the marks rebuilds the changed lines of each block,
// measuring the block only from the paragraph its rebuilt lines start in:
// every line must come out where a layout measuring each block whole puts
// it, after the pass and after typing at the script's start, middle and
// end (and the edits that follow the measures of the part).
TEST_F(QMAutoContinuedsOpenedScriptTest, BlocksMeasuredFromTheirFirstRebuiltParagraphLayOutAsMeasuredWhole) {
    auto inPart = OpenBenchmarkScript();
    auto whole = OpenBenchmarkScript();
    ASSERT_TRUE(inPart && whole);
    struct Restore {
        ~Restore() { TxMeasureFromSumStarts(true); }
    } restore;
    const auto laidOut = [&](QMSPDocument& document, bool measureInPart) {
        TxMeasureFromSumStarts(measureInPart);
        auto lines = Lines(document);
        TxMeasureFromSumStarts(true);
        return lines;
    };
    const auto same = [&](const char* step) {
        const auto a = laidOut(*inPart, true);
        const auto b = laidOut(*whole, false);
        ASSERT_EQ(a.size(), b.size()) << step;
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].first, b[i].first) << step << ", line " << i;
            ASSERT_TRUE(a[i].second == b[i].second) << step << ", line " << i;
        }
    };
    TxMeasureFromSumStarts(true);
    Pass(*inPart).ProcessWholeText();
    TxMeasureFromSumStarts(false);
    Pass(*whole).ProcessWholeText();
    same("after the marks");
    for (const int32_t tenth : {1, 5, 9}) {
        for (QMSPDocument* document : {inPart.get(), whole.get()}) {
            QMTxText& text = *document->GetText();
            const int32_t at = text.GetTextLength() / 10 * tenth;
            TxMeasureFromSumStarts(document == inPart.get());
            text.InsertText("And then, without a word, she walks out. Into the rain again. ", QMRangeSpec(at, at),
                            QMKeepFormat::kYes, QMRedraw::kNo);
        }
        same(tenth == 1 ? "typed near the start" : tenth == 5 ? "typed in the middle" : "typed near the end");
    }
}

TEST_F(QMAutoContinuedsOpenedScriptTest, DualDialogueBlocksCountAsTheWalkOverParagraphsCountsThem) {
    const auto block = [](std::initializer_list<std::pair<const char*, const char*>> speech) {
        std::string xml = "<Paragraph Type=\"General\"><DualDialogue>";
        for (const auto& [type, text] : speech)
            xml += std::string("<Paragraph Type=\"") + type + "\"><Text>" + text + "</Text></Paragraph>";
        return xml + "</DualDialogue></Paragraph>";
    };
    const std::string annBo = block({{"Character", "ANN"}, {"Dialogue", "a"}, {"Character", "BO"}, {"Dialogue", "b"}});
    const std::string calDee = block({{"Character", "CAL"}, {"Dialogue", "c"}, {"Character", "DEE"}, {"Dialogue", "d"}});
    const std::string voiceOver =
        block({{"Character", "ANN"}, {"Dialogue", "a"}, {"Character", "EVE (V.O.)"}, {"Dialogue", "e"}});
    struct Script {
        const char* what;
        std::string xml;
        std::vector<std::string> expected;  // the paragraphs after the pass; a block shows as "[]"
    };
    const auto p = [](const char* type, const char* text) {
        return std::string("<Paragraph Type=\"") + type + "\"><Text>" + text + "</Text></Paragraph>";
    };
    const std::string heading = p("Scene Heading", "INT. A");
    const std::vector<Script> scripts = {
        {"either speaker of a block", heading + annBo + p("Action", "x") + p("Character", "BO") + p("Dialogue", "y") +
                                          p("Character", "ANN"),
         {"INT. A", "[]", "x", "BO (CONT'D)", "y", "ANN"}},
        {"the left speaker after the block", heading + annBo + p("Character", "ANN"),
         {"INT. A", "[]", "ANN (CONT'D)"}},
        {"two blocks: the second's speakers", heading + annBo + calDee + p("Character", "ANN") + p("Character", "CAL"),
         {"INT. A", "[]", "[]", "ANN", "CAL"}},
        {"a voice-over in a column breaks the chain", heading + voiceOver + p("Character", "ANN"),
         {"INT. A", "[]", "ANN"}},
        {"a voice-over cue after the block", heading + annBo + p("Character", "BO (V.O.)") + p("Character", "ANN"),
         {"INT. A", "[]", "BO (V.O.)", "ANN"}},
        {"a block in the scene before does not count",
         heading + annBo + p("Scene Heading", "INT. B") + p("Character", "ANN"),
         {"INT. A", "[]", "INT. B", "ANN"}},
        {"a cue written in brackets is a cue", heading + p("Character", "[BOB]") + p("Action", "x") +
                                                   p("Character", "[BOB]"),
         {"INT. A", "[BOB]", "x", "[BOB] (CONT'D)"}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        auto document = ReadScript(kScriptFileHead + "<Content>" + script.xml + "</Content></Quillmate>");
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        document->GetText()->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
        const auto byParagraphs = Pass(*document).CollectChanges(Whole(*document), QMContinuedsWalk::kParagraphs);
        EXPECT_EQ(Pass(*document).CollectChanges(Whole(*document)), byParagraphs);
        Pass(*document).ProcessWholeText();
        EXPECT_EQ(ParagraphTexts(*document->GetText()), script.expected);
    }
}

TEST_F(QMAutoContinuedsOpenedScriptTest, TheCueHoldingTheCaretWaitsInBothWalks) {
    auto document = OpenBenchmarkScript();
    ASSERT_TRUE(document);
    const std::vector<QMContinuedChange> all = Pass(*document).CollectChanges(Whole(*document));
    ASSERT_GT(all.size(), 2u);
    QMSPText& text = document->GetSPText();
    // The caret at the end of a cue that lacks its mark, and then at the
    // start of one: the walks leave it out alike, and the cue's element is
    // read at the caret as the paragraph objects read it.
    for (const bool atEnd : {true, false}) {
        const int32_t cue = all[all.size() / 2].paragraphStart;
        const int32_t caret = atEnd ? text.GetParagraphRange(cue).GetEnd() - 1 : cue;
        text.GetBase().SetSelection({caret, caret});
        const auto byParagraphs = Pass(*document).CollectChanges(Whole(*document), QMContinuedsWalk::kParagraphs);
        const auto byRuns = Pass(*document).CollectChanges(Whole(*document));
        EXPECT_EQ(byRuns, byParagraphs) << (atEnd ? "end" : "start");
        EXPECT_EQ(byRuns.size(), all.size() - 1) << (atEnd ? "end" : "start");
    }
}

TEST_F(QMAutoContinuedsOpenedScriptTest, TheMarksGoInAtOnceAsTheyWentInOneAtATimeAndOneUndoTakesThemOut) {
    auto oneByOne = OpenBenchmarkScript();
    auto atOnce = OpenBenchmarkScript();
    ASSERT_TRUE(oneByOne && atOnce);
    UndoStack undoA, undoB;
    TxOf(*oneByOne).SetUndoMgr(&undoA);
    TxOf(*atOnce).SetUndoMgr(&undoB);
    const Script opened = Read(*atOnce, false);
    // The writer's last action: a word typed into the first paragraph, the
    // caret left after it, before the first cue.
    for (QMSPDocument* document : {oneByOne.get(), atOnce.get()}) {
        TxOf(*document).SetSelection(QMRangeSpec::QMRangeSpecAtOffset(2), QMRedraw::kNo);
        TxOf(*document).TypeText("xy");
    }
    ASSERT_EQ(undoA.Count(), 1u);
    ASSERT_EQ(undoB.Count(), 1u);
    const Script typed = Read(*atOnce, false);

    const std::vector<QMContinuedChange> changes = Pass(*oneByOne).CollectChanges(Whole(*oneByOne));
    ASSERT_GT(changes.size(), 200u);
    MarksOneAtATime(*oneByOne, changes);
    Pass(*atOnce).ProcessWholeText();
    EXPECT_GT(atOnce->GetSPText().GetTextLength(), typed.text.size() + 200 * 8);
    ExpectSame(Read(*oneByOne, true), Read(*atOnce, true), "after the marks");
    EXPECT_EQ(undoA.Count(), 1u) << "the marks join the writer's action";
    EXPECT_EQ(undoB.Count(), 1u) << "the marks join the writer's action";

    // One undo takes the marks out with the typed word, alike.
    undoA.Undo();
    undoB.Undo();
    const Script a = Read(*oneByOne, false);
    const Script b = Read(*atOnce, false);
    ExpectSame(a, b, "after the undo");
    EXPECT_TRUE(b.text == opened.text);
    EXPECT_TRUE(b.styleRuns == opened.styleRuns);
    EXPECT_TRUE(b.parRuns == opened.parRuns);
}

TEST_F(QMAutoContinuedsOpenedScriptTest, WithoutAnUndoHistoryTheMarksGoInAtOnceAsOneAtATime) {
    auto oneByOne = OpenBenchmarkScript();
    auto atOnce = OpenBenchmarkScript();
    ASSERT_TRUE(oneByOne && atOnce);
    // A range selected after the first cues, as printing finds a writer's
    // selection: it moves along with the marks before it.
    for (QMSPDocument* document : {oneByOne.get(), atOnce.get()}) {
        const int32_t middle = document->GetSPText().GetTextLength() / 2;
        TxOf(*document).SetSelection(QMRangeSpec(middle, middle + 3), QMRedraw::kNo);
    }
    MarksOneAtATime(*oneByOne, Pass(*oneByOne).CollectChanges(Whole(*oneByOne)));
    Pass(*atOnce).ProcessWholeText();
    ExpectSame(Read(*oneByOne, true), Read(*atOnce, true), "after the marks");
}

namespace {

// The cue of a paragraph, without its return.
QMGenericRange<int> CueOf(QMSPText& text, int32_t paragraphStart) {
    const QMGenericRange<int> paragraph = text.GetParagraphRange(paragraphStart);
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && text.GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}

// Formats a writer gives the text around the ends of cues that take a
// mark: a bold cue, a cue whose last letter is italic, a cue marked with a
// revision set, a cue followed by bold dialogue.
void StyleAroundMarks(QMSPDocument& document, const std::vector<QMContinuedChange>& changes) {
    QMSPText& text = document.GetSPText();
    const auto adding = [](int32_t bits) { return QMFontDesc::QMFontDescAddingStyles(bits); };
    const QMGenericRange<int> bold = CueOf(text, changes[3].paragraphStart);
    text.SetFontDesc(adding(QMFontStyle::kBold), QMRangeSpec(bold.GetStart(), bold.GetEnd()), false);
    const QMGenericRange<int> italic = CueOf(text, changes[7].paragraphStart);
    text.SetFontDesc(adding(QMFontStyle::kItalic), QMRangeSpec(italic.GetEnd() - 1, italic.GetEnd()), false);
    const QMGenericRange<int> revised = CueOf(text, changes[11].paragraphStart);
    text.MarkRangeWithRevision(1, QMRangeSpec(revised.GetStart(), revised.GetEnd()));
    const QMGenericRange<int> before = CueOf(text, changes[15].paragraphStart);
    text.SetFontDesc(adding(QMFontStyle::kBold), QMRangeSpec(before.GetEnd() + 1, before.GetEnd() + 6), false);
}

}  // namespace

// The writer's path after a pass that puts its marks in at once: undo,
// redo, the pass again, more typing and its undo, the saved file at each
// step, against the marks put in one at a time, with formats at the cues'
// ends.
TEST_F(QMAutoContinuedsOpenedScriptTest, UndoRedoTypingAndTheFileAfterThePassAreThoseOfTheMarksOneAtATime) {
    auto oneByOne = OpenBenchmarkScript();
    auto atOnce = OpenBenchmarkScript();
    ASSERT_TRUE(oneByOne && atOnce);
    const std::vector<QMContinuedChange> changes = Pass(*oneByOne).CollectChanges(Whole(*oneByOne));
    ASSERT_GT(changes.size(), 200u);
    UndoStack undoA, undoB;
    for (QMSPDocument* document : {oneByOne.get(), atOnce.get()}) StyleAroundMarks(*document, changes);
    TxOf(*oneByOne).SetUndoMgr(&undoA);
    TxOf(*atOnce).SetUndoMgr(&undoB);
    const Script styled = Read(*atOnce, true);
    for (QMSPDocument* document : {oneByOne.get(), atOnce.get()}) {
        TxOf(*document).SetSelection(QMRangeSpec::QMRangeSpecAtOffset(2), QMRedraw::kNo);
        TxOf(*document).TypeText("xy");
    }
    MarksOneAtATime(*oneByOne, Pass(*oneByOne).CollectChanges(Whole(*oneByOne)));
    Pass(*atOnce).ProcessWholeText();
    const Script marked = Read(*atOnce, true);
    ExpectSame(Read(*oneByOne, true), marked, "after the marks");
    const std::string markedFile = WriteXML(*atOnce);
    EXPECT_TRUE(WriteXML(*oneByOne) == markedFile) << "the saved file after the marks";

    undoA.Undo();
    undoB.Undo();
    ExpectSame(Read(*oneByOne, true), Read(*atOnce, true), "after the undo");
    const Script undone = Read(*atOnce, true);
    EXPECT_TRUE(undone.text == styled.text);
    EXPECT_TRUE(undone.styleRuns == styled.styleRuns);
    EXPECT_TRUE(undone.parRuns == styled.parRuns);
    EXPECT_TRUE(WriteXML(*atOnce) == WriteXML(*oneByOne)) << "the saved file after the undo";

    undoA.Redo();
    undoB.Redo();
    // The caret stands where the last redone insertion leaves it; the typing
    // style is the one the redone format step last set, which the two ways
    // record at different carets: not compared.
    ExpectSame(Read(*oneByOne, true), Read(*atOnce, true), "after the redo", false);
    const Script redone = Read(*atOnce, true);
    EXPECT_TRUE(redone.text == marked.text);
    EXPECT_TRUE(redone.styleRuns == marked.styleRuns);
    EXPECT_TRUE(redone.parRuns == marked.parRuns);
    EXPECT_TRUE(WriteXML(*atOnce) == WriteXML(*oneByOne)) << "the saved file after the redo";

    // The pass again finds every mark in: nothing changes, nothing is
    // recorded.
    EXPECT_TRUE(Pass(*atOnce).CollectChanges(Whole(*atOnce)).empty());
    Pass(*atOnce).ProcessWholeText();
    EXPECT_TRUE(atOnce->GetSPText().GetText(Whole(*atOnce)) == redone.text);
    EXPECT_EQ(undoB.Count(), 1u);

    // More typing after the marks, in the middle of the script, then its
    // undo and the undo of the marks with the first word.
    for (QMSPDocument* document : {oneByOne.get(), atOnce.get()}) {
        TxOf(*document).SetSelection(QMRangeSpec::QMRangeSpecAtOffset(document->GetSPText().GetTextLength() / 2),
                                     QMRedraw::kNo);
        TxOf(*document).TypeText("Q");
    }
    ASSERT_EQ(undoA.Count(), 2u);
    ASSERT_EQ(undoB.Count(), 2u);
    ExpectSame(Read(*oneByOne, false), Read(*atOnce, false), "after more typing");
    undoA.Undo();
    undoB.Undo();
    ExpectSame(Read(*oneByOne, true), Read(*atOnce, true), "after the typing's undo");
    undoA.Undo();
    undoB.Undo();
    ExpectSame(Read(*oneByOne, true), Read(*atOnce, true), "after the second undo");
    EXPECT_TRUE(WriteXML(*atOnce) == WriteXML(*oneByOne)) << "the saved file after the second undo";
    const Script first = Read(*atOnce, false);
    EXPECT_TRUE(first.text == styled.text);
    EXPECT_TRUE(first.styleRuns == styled.styleRuns);

    // The file saved with the marks reads back with them, formats and all,
    // each mark's bytes in its cue.
    auto reopened = std::make_unique<QMSPDocument>();
    reopened->SetNewDocumentDefaults();
    std::string why;
    const auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentString(markedFile, &why);
    ASSERT_NE(xml, nullptr) << why;
    reopened->LoadFromXML(*xml, "marked.qmx");
    const Script read = Read(*reopened, false);
    EXPECT_TRUE(read.text == marked.text);
    EXPECT_TRUE(read.styleRuns == marked.styleRuns);
    EXPECT_TRUE(read.parRuns == marked.parRuns);
    const auto count = [](const std::string& in, const std::string& what) {
        size_t n = 0;
        for (size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
        return n;
    };
    // The file without the marks holds the mark's text in its settings.
    const size_t inSettings = count(WriteXML(*atOnce), "(CONT'D)");
    EXPECT_EQ(count(markedFile, "(CONT'D)"), inSettings + count(marked.text, "(CONT'D)"));
    EXPECT_GT(count(marked.text, "(CONT'D)"), 200u);
}

namespace {
std::string Describe(const TxLineRecord& line) {
    return "{extra " + std::to_string(line.extra) + " base " + std::to_string(line.baseline) + " flags " +
           std::to_string(line.flags) + " container " + std::to_string(line.container) + " rect " +
           std::to_string(line.rect.top) + "," + std::to_string(line.rect.left) + "," +
           std::to_string(line.rect.bottom) + "," + std::to_string(line.rect.right) + "}";
}
}  // namespace

// The pages a writer gets from a script do not depend on whether the
// CONT'D pass ran before it was saved: the lines after the pass are those
// of the saved file opened again, dual-dialogue blocks and all.
TEST_F(QMAutoContinuedsOpenedScriptTest, TheLinesAfterThePassAreThoseOfTheSavedFileReopened) {
    auto document = OpenBenchmarkScript();
    ASSERT_TRUE(document);
    UndoStack undo;
    TxOf(*document).SetUndoMgr(&undo);
    Pass(*document).ProcessWholeText();
    Script marked = Read(*document, true);
    const std::string saved = WriteXML(*document);

    auto reopened = std::make_unique<QMSPDocument>();
    reopened->SetNewDocumentDefaults();
    std::string why;
    const auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentString(saved, &why);
    ASSERT_NE(xml, nullptr) << why;
    reopened->LoadFromXML(*xml, "marked.qmx");
    reopened->RegisterObservers();
    auto& pages = dynamic_cast<QMMultiPageText&>(*reopened->GetText());
    pages.ShowPages();
    pages.LayOutAll();
    Script read = Read(*reopened, true);
    ASSERT_TRUE(read.text == marked.text);
    // Where the engine splits its text into blocks is its own business:
    // the lines compared are those a page shows.
    for (Script* script : {&marked, &read})
        std::erase_if(script->lines, [](const auto& line) { return TxIsTerminator(line.second); });
    for (size_t i = 0; i < std::min(read.lines.size(), marked.lines.size()); ++i) {
        ASSERT_EQ(marked.lines[i].first, read.lines[i].first) << "line " << i;
        ASSERT_TRUE(marked.lines[i].second == read.lines[i].second)
            << "line " << i << " at " << read.lines[i].first << ": " << Describe(marked.lines[i].second) << " against "
            << Describe(read.lines[i].second);
    }
    ASSERT_EQ(marked.lines.size(), read.lines.size());
    EXPECT_TRUE(WriteXML(*reopened) == saved) << "the file saved again";
}
