/*
 * Checks how a script's text data is written to and read from a byte stream, and how edits to the
 * text update what that data holds. Expected bytes for a fresh record come from a fixture file
 * whose {NAME} slots are filled with records built at run time. The round-trip tests fill one
 * script, write its text data, read the bytes into a second script and compare. The others work
 * through the script text: deletions, insertions and the end of a replacement must move or change
 * deletion runs, locked page starts and paragraph elements. The fixture class keeps the platform
 * and text engine alive throughout, because writing the data also writes a header.
 */
#include "QMSPTextData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "FakeScriptBase.h"
#include "QMDataStream.h"
#include "QMException.h"
#include "QMFourCharCode.h"
#include "QMHeaderMgr.h"
#include "QMIndexCardPrefs.h"
#include "QMSceneColors.h"
#include "QMStreamObjectVector.h"
#include "QMRangeSpec.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "ScriptTestSupport.h"
#include "StreamBytes.h"
#include "TxTestGraphics.h"

namespace {

using qmtest::Fixture;
using qmtest::ReadFile;
using qmtest::ToHex;

// The fixture's tokens: hex bytes, "quoted" texts and {NAME}s replaced by
// the records given; # starts a comment.
std::string ParseFixture(const std::string& text, const std::map<std::string, std::string>& records) {
    // A lone hex digit waits in hex until its partner arrives, so "4 1" and "41" both give the
    // byte 0x41. Quoted text and records go straight to bytes without touching a waiting digit.
    std::string bytes, hex;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            i = text.find('\n', i);
            // A comment on a last line without a newline ends the parse; carrying on from npos
            // would wrap i round to 0 and start over.
            if (i == std::string::npos) break;
        } else if (c == '"') {
            const size_t end = text.find('"', i + 1);
            bytes += text.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '{') {
            const size_t end = text.find('}', i);
            // at() throws for a name that has no record, so a misspelt slot stops the test instead
            // of leaving bytes out.
            bytes += records.at(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            hex += c;
            if (hex.size() == 2) {
                bytes += static_cast<char>(std::stoi(hex, nullptr, 16));
                hex.clear();
            }
        }
    }
    return bytes;
}

// A new header-and-footer record: the text data writes one as its item 11.
std::string NewHeaderRecord() { return WriteToBytes(QMHeaderMgr()); }

// The standard scene colours a new script starts with.
std::string ColorsRecord() {
    std::vector<QMNamedColor> colors = QMStandardSceneColors();
    return RecordBytes(WriteToBytes(QMStreamObjectVector<QMNamedColor>(colors)));
}

// The script is a parameter because the MORECONTINUED record is taken from that script's own
// settings; the other three records are built from fresh objects.
std::string FreshRecordFixture(QMScript& script) {
    return ParseFixture(ReadFile(Fixture("script/fresh-text-data.txt")),
                        {{"HEADER", RecordBytes(NewHeaderRecord())},
                         {"MORECONTINUED", RecordBytes(WriteToBytes(script.GetMoreContinued()))},
                         {"CARDS", RecordBytes(WriteToBytes(QMIndexCardPrefs()))},
                         {"COLORS", ColorsRecord()}});
}

// A script over an empty fake text base, with none of the paragraphs that ScriptFixture takes, for
// tests that need just a fresh record. The script takes ownership of the base.
struct BareScript {
    BareScript() : script(std::make_unique<FakeScriptBase>("")) {}
    QMSPTextData& Data() { return script.GetText().GetTextData(); }
    QMScript script;
};

// A record with something in every item this layer fills.
void FillRecord(ScriptFixture& f) {
    // The deletion run goes in through the script's deletion manager, not through the text data,
    // yet it travels with this record: the round-trip test finds it in the reading script
    // afterwards.
    QMSPTextData& data = f.Text().GetTextData();
    // 3 is the type code that the callers give their scene heading paragraphs, so with codes {3,
    // 4, 3} the headings get the numbers "1" and "2".
    data.GetSceneNumberMgr().NumberScenes(3, QMKeepNumbers::kNo, "1", 0);
    // The returned revision is ignored; the call is made for the revision set that the reading
    // tests count later.
    data.GetRevisionMgr().GetActiveRevision();
    data.GetRevisionMgr().SetShowAllMarks(true);
    f.script->GetDeletionMgr().AddDeletion(1, 4);
    data.GetTypefillLocations().emplace_back("HOUSE");
    data.GetTypefillTransitions().emplace_back("CUT TO:");
    data.GetNamedColors().emplace_back("Dusk", QMColor(100, 200, 300));
    data.GetDualDialogues().emplace_back(17);
    data.GetMemberSet().Add("Bob");
    data.SetSceneIntroSeparator("  ");
    data.SetBreakDialogueAndActionAtSentences(false);
    data.SetCastListElementName("Ensemble");
}

// The header record the data record writes and drops is a rich text of
// the engine.
class QMSPTextDataTest : public testing::Test {
    // Members are built in this order and destroyed in reverse, so the engine starts after the
    // platform and is gone before it.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

}  // namespace

TEST_F(QMSPTextDataTest, AFreshRecordWritesTheFixture) {
    BareScript bare;
    const std::string written = WriteToBytes(bare.Data());
    EXPECT_EQ(ToHex(written), ToHex(FreshRecordFixture(bare.script)));
    // Writing a second time gives the same bytes, so writing leaves the record's state as it was.
    EXPECT_EQ(WriteToBytes(bare.Data()), written);

    // Item 11 is a new header: "<page>." shown from the second page, no footer.
    QMHeaderMgr header;
    // Both flags are first set to the opposite of what is expected, so the checks after reading
    // can pass only if the record really set them.
    header.SetHeaderShown(QMShown::kHidden, QMOnFirstPage::kYes);
    ReadFromBytes(NewHeaderRecord(), header);
    EXPECT_TRUE(header.IsHeaderShown());
    EXPECT_FALSE(header.IsHeaderOnFirstPage());
    EXPECT_FALSE(header.IsFooterShown());
}

TEST_F(QMSPTextDataTest, ItsRecordsAreChainedUnderTheirIds) {
    BareScript bare;
    bare.Data().GetRevisionMgr().GetActiveRevision();
    QMMemObject block(0, 256);
    {
        // The stream lives in its own block and is destroyed before the memory object's bytes are
        // copied.
        QMODataStream out(block);
        out.WriteObject(bare.Data());
    }
    // The length is passed explicitly because the bytes are binary and may hold zeros, at which a
    // plain C string would end.
    const std::string bytes(block.GetData(), static_cast<size_t>(block.GetLength()));
    for (const char* code : {"eLEM", "mCRO", "rVIS", "sNTE", "tFCH", "tFCE", "tFSI", "tFST", "tFTR", "aCTR"}) {
        // The link word, then the id packed first character first.
        EXPECT_NE(bytes.find(code), std::string::npos) << code;
    }
    // Writing moved the block's position, so it goes back to the start before the search for a
    // record begins.
    block.SetPosition(0);
    QMIDataStream in(block);
    QMRevisionMgr revisions;
    // The revision record is found by its packed id and read into a manager that stands apart from
    // the script. The size is asserted as well, since indexing an empty vector below would be
    // undefined.
    ASSERT_TRUE(in.FindRecord(revisions, static_cast<int32_t>(QMFourCharCode::Pack("rVIS"))));
    ASSERT_EQ(revisions.GetRevisionSets().size(), 1u);
    EXPECT_EQ(revisions.GetRevisionSets()[0].GetName(), "Red");
}

TEST_F(QMSPTextDataTest, ARecordReadBackWritesTheSameBytes) {
    ScriptFixture f("INT. A\rwalks\rEXT. B\r", {3, 4, 3});
    FillRecord(f);
    const std::string written = WriteToBytes(f.Text().GetTextData());

    // The reading script has the same text and paragraphs as the writing one, because scene
    // numbers and deletion runs refer to places in the text.
    ScriptFixture g("INT. A\rwalks\rEXT. B\r", {3, 4, 3});
    ReadFromBytes(written, g.Text().GetTextData());
    QMSPTextData& read = g.Text().GetTextData();
    // Offset 8 lies in "walks" (7 to 11), which belongs to the first scene; offset 14 lies in
    // "EXT. B", which starts at 13 and opens the second.
    EXPECT_EQ(read.GetSceneNumberMgr().GetSceneNumberAt(8), "1");
    EXPECT_EQ(read.GetSceneNumberMgr().GetSceneNumberAt(14), "2");
    EXPECT_EQ(read.GetRevisionMgr().GetRevisionsShown(), QMRevisionsShown::kAll);
    EXPECT_EQ(g.script->GetDeletionMgr().GetDeletionRuns().size(), 1u);
    // Both scripts start with the same elements, so an unchanged 7 shows that reading does not
    // append a second set to the list.
    EXPECT_EQ(g.script->GetElementList().GetCount(), 7);
    // FillRecord added "Dusk" after the colours already there, so it must come back as the last
    // one.
    EXPECT_EQ(read.GetNamedColors().back().GetColor(), QMColor(100, 200, 300));
    EXPECT_EQ(read.GetCastListElementName(), "Ensemble");
    EXPECT_FALSE(read.GetBreakDialogueAndActionAtSentences());
    // Comparing the rewritten bytes covers the items that have no check of their own above.
    EXPECT_EQ(WriteToBytes(read), written);
}

TEST_F(QMSPTextDataTest, AHeaderRecordReadIsDroppedByItsLength) {
    BareScript bare;
    bare.Data().SetTimeOfDaySeparator(" / ");
    std::string bytes = WriteToBytes(bare.Data());
    // Item 11 follows ten records of fixed size in a fresh record.
    const std::string header = RecordBytes(NewHeaderRecord());
    // The sum is 84 bytes: 8, 8 and 12 for three records, 6 * 8 for six more and 8 for the tenth.
    // Starting there keeps the search from matching inside those ten.
    const size_t at = bytes.find(header, 8 + 8 + 12 + 6 * 8 + 8);
    ASSERT_NE(at, std::string::npos);
    QMHeaderMgr other;
    other.SetHeaderShown(QMShown::kHidden, QMOnFirstPage::kNo);
    other.SetFooterShown(QMShown::kShown, QMOnFirstPage::kYes);
    other.SetPageNumberOffset(4);
    // The new header goes in with its own record framing, so it may differ in length from the old
    // one and the reader must still land on the item that follows.
    bytes.replace(at, header.size(), RecordBytes(WriteToBytes(other)));

    BareScript read;
    ReadFromBytes(bytes, read.Data());
    EXPECT_EQ(read.Data().GetTimeOfDaySeparator(), " / ");
    EXPECT_TRUE(read.Data().GetBreakDialogueAndActionAtSentences());
    EXPECT_EQ(read.Data().GetCastListElementName(), "Cast List");
}

TEST_F(QMSPTextDataTest, ARecordCutShortThrowsAndKeepsTheItemsRead) {
    ScriptFixture f("INT. A\rwalks\rEXT. B\r", {3, 4, 3});
    FillRecord(f);
    const std::string written = WriteToBytes(f.Text().GetTextData());

    ScriptFixture g("INT. A\rwalks\r", {3, 4});
    // The last 30 bytes are missing, so reading fails partway. There is no rollback: the items
    // read before the cut stay in the data, as the checks below show.
    EXPECT_THROW(ReadFromBytes(written.substr(0, written.size() - 30), g.Text().GetTextData()), QMException);
    QMSPTextData& read = g.Text().GetTextData();
    EXPECT_EQ(read.GetTypefillLocations().at(0).GetName(), "HOUSE");
    EXPECT_EQ(read.GetRevisionMgr().GetRevisionSets().size(), 1u);
    EXPECT_EQ(g.script->GetElementList().GetCount(), 7);
}

TEST_F(QMSPTextDataTest, AHandedOverNoteManagerOutlivesTheRecord) {
    // Declared outside the inner block, so it outlives the record; a record that destroyed the
    // manager handed to it would break the last check.
    QMScriptNoteMgr notes;
    notes.SetNotesHidden(true);
    {
        BareScript bare;
        bare.Data().SetScriptNoteMgr(notes);
        EXPECT_TRUE(bare.Data().GetScriptNoteMgr().AreNotesHidden());
    }
    EXPECT_TRUE(notes.AreNotesHidden());
}

TEST_F(QMSPTextDataTest, DeletingInRevisionModeLeavesADeletionRun) {
    ScriptFixture f("INT. HOUSE\rBob walks in.\r", {3, 4});
    QMRevisionMgr& revisions = f.Text().GetTextData().GetRevisionMgr();
    f.script->GetDeletionMgr().SetDeletionRuns({{20, 1}});
    // Removing "Bob " (11 to 15) moves the run at 20 back by four to 16. Revision mode is off, so
    // the deletion leaves no run of its own.
    f.Text().DeleteRange(QMRangeSpec(11, 15));
    EXPECT_EQ(f.script->GetDeletionMgr().GetDeletionRuns(), (std::vector<QMDeletionRun>{{16, 1}}));

    revisions.SetRevisionMode(true);
    // Now "wa" is removed with revision mode on: the old run moves from 16 to 14 and a new one
    // appears at 11, its second value 1 although two characters went.
    f.Text().DeleteRange(QMRangeSpec(11, 13));
    EXPECT_EQ(f.base->fText, "INT. HOUSE\rlks in.\r");
    EXPECT_EQ(f.script->GetDeletionMgr().GetDeletionRuns(), (std::vector<QMDeletionRun>{{11, 1}, {14, 1}}));
}

TEST_F(QMSPTextDataTest, LockedPageStartsFollowTheScriptsEdits) {
    ScriptFixture f("INT. HOUSE\rBob walks in.\rHe sits.\r", {3, 4, 4});
    QMLockedPageMgr& locked = f.Text().GetTextData().GetLockedPageMgr();
    // The insertion takes the third start from 24 to 28 and leaves the second at 11. Deleting four
    // characters at the front then gives 7 and 24, while the first start stays at 0.
    locked.SetRuns({QMPageRun(0, 0, 0, "1"), QMPageRun(11, 1, 0, "2"), QMPageRun(24, 2, 0, "3")});
    f.Text().InsertText("Now ", QMRangeSpec(11, 11));  // typed at the start of page 2: it opens that page
    f.Text().DeleteRange(QMRangeSpec(0, 4));
    std::vector<int32_t> starts;
    for (const QMPageRun& run : locked.GetRuns()) starts.push_back(run.GetPosition());
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 7, 24}));
}

TEST_F(QMSPTextDataTest, TheEndOfAReplacementSwitchesTheCastListElement) {
    const struct {
        bool autoCastList;
        const char* name;
        const char* expected;  // the element of each paragraph
    } cases[] = {
        {true, "Cast List", "Cast List/Ensemble/Action"},
        {false, "Cast List", "General/Ensemble/Action"},
        {true, "Chorus", "General/Ensemble/Action"},  // no such element
        {true, "Ensemble", "General/Cast List/Action"},
    };
    for (const auto& c : cases) {
        ScriptFixture f("BOB\rANN\rwalks\r", {12, 21, 4});
        for (const auto& [name, id] : {std::pair{"Cast List", 12}, {"General", 2}, {"Ensemble", 21}}) {
            QMElement element;
            element.SetName(name);
            // These ids equal the type codes of the paragraphs, 12 for BOB and 21 for ANN, and
            // that ties a paragraph to its element. They must be in the list before EndReplaceAll
            // runs.
            element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(id, id, true));
            f.script->GetElementList().Append(element);
        }
        f.Text().GetTextData().SetAutoCastList(c.autoCastList);
        f.Text().GetTextData().SetCastListElementName(c.name);
        // BOB's paragraph stays Cast List only if the switch is on and the name is "Cast List"; in
        // the other cases it falls back to General. With "Ensemble" named, ANN's paragraph becomes
        // Cast List instead.
        f.Text().EndReplaceAll();
        std::string elements;
        // The paragraphs start at 0, 4 and 8, as "BOB" and "ANN" take four characters with their
        // returns.
        for (int32_t offset : {0, 4, 8}) {
            if (offset) elements += "/";
            elements += f.Text().GetElementAt(offset)->GetName();
        }
        EXPECT_EQ(elements, c.expected) << c.name << " " << c.autoCastList;
    }
}
