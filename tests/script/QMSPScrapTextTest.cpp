#include "QMSPScrapText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMFontSpec.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPTxTextBase.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "ScriptTestSupport.h"
#include "TxTestGraphics.h"

namespace {

using R = QMGenericRange<int>;

// A script text object that answers the paste preparation's questions
// from its paragraph styles and records the cues it is asked to repeat.
// (QMSPTxText is the paste target face itself.)
class ScriptTarget : public QMSPTxText {
public:
    explicit ScriptTarget(const QMElementList& elements) : QMSPTxText(nullptr, nullptr), fElements(elements) {}
    int32_t GetTypeCodeAt(int32_t position) override {
        if (position < 0 || position > GetTextLength()) return 0;
        const QMStyleSheetID id = GetStyleSheetID(QMRangeSpec::QMRangeSpecAtOffset(position));
        for (const QMElement& element : fElements.GetElements())
            if (element.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(id)) return element.GetTypeCode();
        return 0;
    }
    void ReCue(int32_t position) override { reCues.push_back(position); }
    void SetCharacterElement(int32_t position) override {
        SetParagraphStyle(fElements.FindByTypeCode(5)->GetParagraphSpec().GetStyleSheetID(), QMTextPosition(position),
                          QMKeepBreaks::kYes);
    }
    std::vector<int32_t> reCues;

private:
    const QMElementList& fElements;
};

// A script text object with four elements, each its own paragraph style.
class QMSPScrapTextTest : public ::testing::Test {
protected:
    QMSPScrapTextTest() {
        for (const char* name : {"Action", "Character", "Parenthetical", "Dialogue"}) {
            QMElement element;
            element.SetName(name);
            QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(72 + 36 * int32_t(elements.GetCount()));
            const QMFontSpec font("Courier", 12, 0, QMColor(0, 0, 0), QMColor(255, 255, 255), 0, 0);
            text.DefineStyle(font, paragraph, QMChangeExisting::kNo);
            element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
            elements.Append(element);
        }
    }

    // Paragraphs with their elements, into `into`.
    void Put(QMTxText& into, const std::vector<std::pair<std::string, const char*>>& paragraphs) {
        std::string all;
        for (const auto& [chars, name] : paragraphs) all += chars + "\r";
        all.pop_back();
        into.InsertText(all, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        int32_t offset = 0;
        for (const auto& [chars, name] : paragraphs) {
            into.SetParagraphStyle(elements.FindByName(name)->GetParagraphSpec().GetStyleSheetID(),
                                   QMTextPosition(offset), QMKeepBreaks::kYes);
            offset += int32_t(chars.size()) + 1;
        }
    }
    static std::string Chars(QMTxText& of) {
        return of.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    static std::string Stored(const QMStreamObject& scrap) {
        QMMemObject block(0, 256);
        QMOStream out(block);
        out.WriteObject(scrap);
        return std::string(block.GetData(), size_t(block.GetLength()));
    }
    static std::unique_ptr<QMMemObject> Block(const std::string& bytes) {
        auto block = std::make_unique<QMMemObject>(int32_t(bytes.size()), 256);
        block->Write(bytes.data(), int32_t(bytes.size()));
        return block;
    }
    // A script scrap of the whole text with every kind of script data.
    std::unique_ptr<QMSPScrapText> FullScrap() {
        std::unique_ptr<QMTxScrapText> made = text.CreateScrapText(QMTxScrapBase(QMScrapKind::kScript));
        auto scrap = std::unique_ptr<QMSPScrapText>(dynamic_cast<QMSPScrapText*>(made.release()));
        EXPECT_TRUE(scrap);
        text.CopyToScrap(*scrap, QMRangeSpec(0, text.GetTextLength()));
        scrap->SetElements(elements);
        scrap->SetSpeaker("BOB");
        scrap->AddNoteItem(QMSPScrapNoteScrapItem(std::string("\0\0\0\x05note!", 9), 4, 10, 22));
        QMSPParagraphRun run;
        run.SetNumber("12A");
        run.SetTitle("The kitchen");
        run.SetRange(0, 4);
        scrap->AddParagraphRun(run);
        return scrap;
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMElementList elements;
    ScriptTarget text{elements};
};

TEST_F(QMSPScrapTextTest, AScriptScrapReadsBackWhole) {
    Put(text, {{"BOB", "Character"}, {"Hello there.", "Dialogue"}});
    const std::string bytes = Stored(*FullScrap());

    QMSPScrapText read;
    // What a scrap held before goes: an empty vector clears it.
    read.AddNoteItem(QMSPScrapNoteScrapItem("old", 0, 0, 0));
    const auto block = Block(bytes);
    block->SetPosition(0);
    QMIStream in(*block);
    in.ReadObject(read);

    EXPECT_EQ(read.GetKind(), QMScrapKind::kScript);
    EXPECT_EQ(Chars(read.GetText()), "BOB\rHello there.");
    EXPECT_TRUE(read.StartsParagraph());
    EXPECT_EQ(read.GetElements().GetCount(), 4);
    EXPECT_EQ(read.GetSpeaker(), "BOB");
    ASSERT_EQ(read.GetNoteItems().size(), 1u);
    const QMSPScrapNoteScrapItem& item = read.GetNoteItems()[0];
    EXPECT_EQ(item.GetName(), "QMSPScrapNoteScrapItem");
    EXPECT_EQ(item.GetNoteRecord(), std::string("\0\0\0\x05note!", 9));
    EXPECT_EQ(item.GetParagraphOffset(), 4);
    EXPECT_EQ(item.GetSourceStart(), 10);
    EXPECT_EQ(item.GetSourceEnd(), 22);
    ASSERT_EQ(read.GetParagraphRuns().size(), 1u);
    EXPECT_EQ(read.GetParagraphRuns()[0].GetNumber(), "12A");
    EXPECT_EQ(read.GetParagraphRuns()[0].GetTitle(), "The kitchen");
    EXPECT_EQ(read.GetParagraphRuns()[0].GetRange(), R(0, 4));
    // The paragraphs kept their styles, which the scrap's own elements name.
    EXPECT_TRUE(read.ScrapParagraphHasType(0, 5));
    EXPECT_FALSE(read.ScrapParagraphHasType(0, 7));
    EXPECT_TRUE(read.ScrapParagraphHasType(6, 7));

    // Empty vectors read as empty.
    QMSPScrapText bare;
    const auto bareBlock = Block(Stored(bare));
    bareBlock->SetPosition(0);
    QMIStream bareIn(*bareBlock);
    bareIn.ReadObject(read);
    EXPECT_TRUE(read.GetNoteItems().empty());
    EXPECT_TRUE(read.GetParagraphRuns().empty());
}

TEST_F(QMSPScrapTextTest, AScriptTextPastesAScriptScrapAndAPlainTextItsTextAlone) {
    Put(text, {{"BOB", "Character"}, {"Hi.", "Dialogue"}});
    const std::string bytes = Stored(*FullScrap());

    QMSPTxText script(nullptr, nullptr);
    script.PasteScrapMemory(*Block(bytes), QMRangeSpec(0, 0));
    EXPECT_EQ(Chars(script), "BOB\rHi.");

    QMTxText plain(nullptr, nullptr);
    plain.PasteScrapMemory(*Block(bytes), QMRangeSpec(0, 0));
    EXPECT_EQ(Chars(plain), "BOB\rHi.");
}

TEST_F(QMSPScrapTextTest, DamagedScriptDataIsACorruptedFileAndLeavesTheTarget) {
    Put(text, {{"BOB", "Character"}, {"Hi.", "Dialogue"}});
    std::string bytes = Stored(*FullScrap());
    // Cut short inside the last paragraph run's record.
    bytes.resize(bytes.size() - 6);

    QMSPTxText target(nullptr, nullptr);
    Put(target, {{"Keep me.", "Action"}});
    try {
        target.PasteScrapMemory(*Block(bytes), QMRangeSpec(0, 4));
        FAIL() << "pasted damaged bytes";
    } catch (const QMException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(Chars(target), "Keep me.");
}

TEST_F(QMSPScrapTextTest, ParagraphRunsMergeIntoTheTargetsRunsWhichKeepTheirNotes) {
    Put(text, {{"INT. HOUSE", "Action"}, {"Walks.", "Action"}, {"EXT. ROAD", "Action"}});
    QMSPParagraphDataMgr manager;
    manager.SetText(&text);
    manager.CreateRunAt(0)->SetRange(0, 11);
    QMSPParagraphRun* existing = manager.FindRun(0);
    existing->SetNumber("1");
    existing->SetNoteIds({7});

    QMSPScrapText scrap;
    QMSPParagraphRun first;
    first.SetNumber("5");
    first.SetNoteIds({99});
    first.SetRange(0, 11);
    scrap.AddParagraphRun(first);
    QMSPParagraphRun second;
    second.SetNumber("6");
    second.SetRange(18, 27);
    scrap.AddParagraphRun(second);

    scrap.ApplyParagraphRuns(0, manager);
    ASSERT_EQ(manager.GetRunCount(), 2);
    EXPECT_EQ(manager.GetRun(0)->GetNumber(), "5");
    EXPECT_EQ(manager.GetRun(0)->GetNoteIds(), std::vector<int32_t>{7});
    EXPECT_EQ(manager.GetRun(0)->GetRange(), R(0, 11));
    EXPECT_EQ(manager.GetRun(1)->GetNumber(), "6");
    EXPECT_EQ(manager.GetRun(1)->GetRange(), R(18, 27));
    manager.Check();
}

struct ScriptPasteCase {
    const char* name;
    std::vector<std::pair<std::string, const char*>> source;  // paragraphs the scrap is copied from
    int32_t copyStart, copyEnd;
    const char* speaker;
    std::vector<std::pair<std::string, const char*>> target;
    int32_t offset;
    int32_t answer;
    const char* after;  // the target with the scrap's text put at the answer
    std::vector<int32_t> reCues;
};

class QMSPScrapPasteTest : public QMSPScrapTextTest, public testing::WithParamInterface<ScriptPasteCase> {};

TEST_P(QMSPScrapPasteTest, KeepsCuesParentheticalsAndDialogueApart) {
    const ScriptPasteCase& c = GetParam();
    Put(text, c.source);
    std::unique_ptr<QMTxScrapText> made = text.CreateScrapText(QMTxScrapBase(QMScrapKind::kScript));
    auto& scrap = dynamic_cast<QMSPScrapText&>(*made);
    text.CopyToScrap(scrap, QMRangeSpec(c.copyStart, c.copyEnd));
    scrap.SetElements(elements);
    scrap.SetSpeaker(c.speaker);
    text.DeleteRangeRaw(QMRangeSpec(0, text.GetTextLength()));
    Put(text, c.target);

    const int32_t at = scrap.PrepareParagraphPaste(text, c.offset);
    EXPECT_EQ(at, c.answer);
    text.InsertTextFrom(scrap.GetText(), QMRangeSpec::QMRangeSpecAtOffset(at));
    EXPECT_EQ(Chars(text), c.after);
    EXPECT_EQ(text.reCues, c.reCues);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QMSPScrapPasteTest,
    testing::Values(
        // Dialogue with its speaker into the end of an Action paragraph: a
        // cue of the speaker arrives in front of it.
        ScriptPasteCase{"SpeakerIntoAction", {{"BOB", "Character"}, {"Hello.", "Dialogue"}}, 4, 10, "BOB",
                        {{"Walks.", "Action"}}, 6, 11, "Walks.\rBOB\rHello.", {}},
        // Dialogue into dialogue goes in as it is.
        ScriptPasteCase{"DialogueIntoDialogue", {{"BOB", "Character"}, {"Hello.", "Dialogue"}}, 4, 10, "",
                        {{"AMY", "Character"}, {"Yes no.", "Dialogue"}}, 8, 8, "AMY\rYes Hello.no.", {}},
        // A whole Action paragraph into the middle of another splits it.
        ScriptPasteCase{"ActionIntoAction", {{"Runs.", "Action"}}, 0, 5, "", {{"Walks home.", "Action"}}, 6, 7,
                        "Walks \rRuns.\rhome.", {}},
        // Action into a cue that has no dialogue after it: after the cue.
        ScriptPasteCase{"ActionIntoLoneCue", {{"Runs.", "Action"}}, 0, 5, "", {{"BOB", "Character"}}, 1, 4,
                        "BOB\rRuns.", {}},
        // Action into a cue inside it, dialogue following: the action goes
        // after the cue and the dialogue gets its cue again.
        // (The cue goes after the pasted paragraph: the fake records where.)
        ScriptPasteCase{"ActionIntoCueWithDialogue", {{"Runs.", "Action"}}, 0, 5, "",
                        {{"BOB", "Character"}, {"Hi.", "Dialogue"}}, 1, 4, "BOB\rRuns.\rHi.", {5}},
        // Action into a parenthetical with dialogue after it: after the
        // parenthetical, and the dialogue gets its cue again.
        ScriptPasteCase{"ActionIntoParentheticalWithDialogue", {{"Runs.", "Action"}}, 0, 5, "",
                        {{"BOB", "Character"}, {"(beat)", "Parenthetical"}, {"Hi.", "Dialogue"}}, 6, 11,
                        "BOB\r(beat)\rRuns.\rHi.", {12}},
        // Action before a parenthetical: the parenthetical gets its cue again.
        ScriptPasteCase{"ActionBeforeParenthetical", {{"Runs.", "Action"}}, 0, 5, "",
                        {{"BOB", "Character"}, {"(beat)", "Parenthetical"}, {"Hi.", "Dialogue"}}, 4, 4,
                        "BOB\rRuns.\r(beat)\rHi.", {5}},
        // Action into the middle of dialogue: between its halves, and the
        // second half gets its cue again.
        ScriptPasteCase{"ActionIntoDialogue", {{"Runs.", "Action"}}, 0, 5, "",
                        {{"BOB", "Character"}, {"Hello there.", "Dialogue"}}, 10, 11,
                        "BOB\rHello \rRuns.\rthere.", {12}}),
    [](const testing::TestParamInfo<ScriptPasteCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class FakeSpeakers : public QMSPSpeakerSearch {
public:
    std::string FindSpeaker(int32_t position, bool& first, bool& second) override {
        asked.push_back(position);
        first = flagged;
        second = false;
        return "BOB";
    }
    std::vector<int32_t> asked;
    bool flagged = false;
};

struct FillCase {
    const char* from;
    const char* to;  // the copy ends at its start; null: the text end
    bool startsParagraph;
    bool endsAtBound;
    bool flagged;
    const char* speaker;
    std::vector<R> sceneRuns;
};

// Two scenes: a heading, a cue, a parenthetical, dialogue; a heading and action.
const std::string kScript = "INT. HOUSE\rBOB\r(quiet)\rHi there.\rEXT. ROAD\rWalks.";
const std::vector<int32_t> kScriptStyles = {3, 5, 6, 7, 3, 4};

class QMSPScrapFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(QMSPScrapFillTest, TakesTheSpeakerOfDialogueAndTheRunsOfWholeScenes) {
    const FillCase& c = GetParam();
    TxTestPlatformScope platform;
    QMTxEngineScope engine;  // the scrap holds a text object
    ScriptFixture f(kScript, kScriptStyles);
    QMSPParagraphDataMgr& runs = f.Text().GetParagraphDataMgr();
    for (const char* heading : {"INT. HOUSE", "EXT. ROAD"}) {
        const int32_t at = f.Find(heading);
        QMSPParagraphRun* run = runs.FindRun(at);
        if (!run || run->GetStart() != at) {
            run = static_cast<QMSPParagraphRun*>(runs.CreateRunAt(at));
            run->SetRange(at, at + int32_t(std::string(heading).size()) + 1);
        }
        run->SetNumber(heading);
    }
    const int32_t s = f.Find(c.from);
    const int32_t e = c.to ? f.Find(c.to) : int32_t(kScript.size());
    QMSPScrapText scrap;
    QMSmartCopyPasteState::Flags flags;
    flags.startsParagraph = c.startsParagraph;
    flags.endsAtParagraphBound = c.endsAtBound;
    scrap.SetState(-1, flags);
    scrap.AddParagraphRun(QMSPParagraphRun());
    FakeSpeakers speakers;
    speakers.flagged = c.flagged;

    scrap.FillFromScript(QMRangeSpec(s, e), f.Text(), speakers);
    EXPECT_EQ(scrap.GetElements().GetCount(), f.script->GetElementList().GetCount());
    EXPECT_EQ(scrap.GetSpeaker(), c.speaker);
    std::vector<R> ranges;
    for (const QMSPParagraphRun& run : scrap.GetParagraphRuns()) ranges.push_back(run.GetRange());
    EXPECT_EQ(ranges, c.sceneRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QMSPScrapFillTest,
    testing::Values(
        // From the cue into the dialogue: the speaker goes along.
        FillCase{"BOB", "there", false, false, false, "BOB", {}},
        // Within the dialogue alone.
        FillCase{"Hi", "there", false, false, false, "BOB", {}},
        // The search doubts its answer: nothing is kept.
        FillCase{"Hi", "there", false, false, true, "", {}},
        // From dialogue into action: no speaker.
        FillCase{"there", "Walks", false, false, false, "", {}},
        // The whole first scene and part of the second: the first scene's
        // run, relative to the copy.
        FillCase{"INT. HOUSE", "Walks", true, false, false, "", {R(0, 11)}},
        // From inside the first heading: no whole scene but the last.
        FillCase{"HOUSE", nullptr, false, true, false, "", {R(28, 38)}}));

}  // namespace
