// The script document's binary form: what a write puts on disk, what a
// read takes back, and what is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "QMDocumentHeader.h"
#include "QMLockedPageMgr.h"
#include "QMMultiPageText.h"
#include "QMNullPlatformDocument.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPTextData.h"
#include "QMScriptNoteMgr.h"
#include "QMSpellCheckDocData.h"
#include "QMTxText.h"
#include "QMTestSupport.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

const Paragraphs kScript = {
    {"Fade in.", "Action"},
    {"INT. KITCHEN - DAY", "Scene Heading"},
    {"Ann cooks.", "Action"},
    {"EXT. GARDEN - NIGHT", "Scene Heading"},
    {"BOB", "Character"},
    {"Hello.", "Dialogue"},
    {"I", "Scene Heading"},
};

std::string StreamInt32(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}
std::string StreamString(const std::string& text) { return StreamInt32(uint32_t(text.size())) + text; }

// A data-file container holding one document header record, byte by byte:
// maker, creator, template flag, kind, version, needed version.
std::string HeaderFile(int32_t kind, int32_t version, int32_t needed, bool isTemplate = false) {
    const std::string body = StreamString("Quillmate, Inc.") + StreamString("Quillmate") + std::string{0, char(isTemplate)} +
                             StreamInt32(kind) + StreamInt32(version) + StreamInt32(needed);
    return "\xA7\xA7\xA7\xA7" + StreamInt32(0xFFFFFFFF) + StreamInt32(0xFFFFFFFF) + StreamInt32(0xFFFFFFFF) + StreamInt32(body.size()) + body;
}

class QMSPDocumentStreamTest : public testing::Test {
protected:
    void SetUp() override {
        Put(source.document, kScript);
        SetSummary(source.document, source.Offset("INT."), "Ann learns to cook.");
        SetSummary(source.document, source.Offset("EXT."), "");
        SetSummary(source.document, int32_t(Chars(source.document).rfind("I")),
                   "A one-letter heading keeps its summary.");
        source.document.GetSPText().GetTextData().SetSceneIntroSeparator(" / ");
        source.document.GetTitlePage()->InsertText("MY SCRIPT", QMRangeSpec(0, 0), QMKeepFormat::kNo,
                                                   QMRedraw::kNo);
    }

    Engine engine;
    ScriptDocument source;
};

QMMultiPageText& PagesOf(QMSPDocument& document) { return dynamic_cast<QMMultiPageText&>(*document.GetText()); }

std::string TitleText(QMSPDocument& document) {
    return document.GetTitlePage()->GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore,
                                           QMObjectMarks::kKeep);
}

}  // namespace

TEST_F(QMSPDocumentStreamTest, WriteThenReadGivesTheSameScript) {
    const std::string chars = Chars(source.document);
    const std::string bytes = WriteBytes(source.document);
    // Writing leaves the live text as it was.
    EXPECT_EQ(Chars(source.document), chars);
    EXPECT_THAT(SummaryEmbeds(source.document), testing::IsEmpty());
    EXPECT_EQ(SummaryAt(source.document, source.Offset("INT.")), "Ann learns to cook.");

    QMSPDocument copy;
    ReadBytes(copy, bytes);
    EXPECT_EQ(Chars(copy), chars);
    EXPECT_EQ(ElementNames(copy), ElementNames(source.document));
    for (int32_t offset = 0; offset < int32_t(chars.size()); ++offset) {
        const QMElement* expected = source.document.GetScript().GetElementAt(offset);
        const QMElement* element = copy.GetScript().GetElementAt(offset);
        ASSERT_TRUE(expected && element) << offset;
        EXPECT_EQ(element->GetName(), expected->GetName()) << offset;
    }
    EXPECT_EQ(SummaryAt(copy, int32_t(chars.find("INT."))), "Ann learns to cook.");
    EXPECT_EQ(SummaryAt(copy, int32_t(chars.find("EXT."))), "");
    EXPECT_EQ(SummaryAt(copy, int32_t(chars.rfind("I"))), "A one-letter heading keeps its summary.");
    EXPECT_THAT(SummaryEmbeds(copy), testing::IsEmpty());
    EXPECT_EQ(copy.GetSPText().GetTextData().GetSceneIntroSeparator(), " / ");
    EXPECT_EQ(TitleText(copy), "MY SCRIPT");
    EXPECT_FALSE(copy.IsReadOnly());
}

// The page data of the script's pages travels with the script: the header
// and footer with their options, the margins and their offsets, the page
// view choice; the pages are laid out by them after the read.
TEST_F(QMSPDocumentStreamTest, ThePageDataIsSavedWithTheScriptAndReadBack) {
    QMMultiPageData& data = PagesOf(source.document).GetPageData();
    data.headerMgr.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    data.headerMgr.SetFooterShown(QMShown::kShown, QMOnFirstPage::kNo);
    data.headerMgr.SetPageNumberOffset(4);
    data.headerMgr.GetFooterText().InsertText("DRAFT", QMRangeSpec(0, 1), QMKeepFormat::kNo, QMRedraw::kNo);
    data.topMargin = 150;
    data.bottomMargin = 140;
    data.headerOffset = 20;
    data.footerOffset = 30;
    data.pageView = false;
    for (int32_t i = 0; i < 40; ++i) Put(source.document, {{"A line of action that takes its room.", "Action"}});
    const int32_t pages = source.document.GetPageCount();

    QMSPDocument copy;
    ReadBytes(copy, WriteBytes(source.document));
    const QMMultiPageData& read = PagesOf(copy).GetPageData();
    EXPECT_TRUE(read.headerMgr.IsHeaderShown());
    EXPECT_TRUE(read.headerMgr.IsHeaderOnFirstPage());
    EXPECT_TRUE(read.headerMgr.IsFooterShown());
    EXPECT_FALSE(read.headerMgr.IsFooterOnFirstPage());
    EXPECT_EQ(read.headerMgr.GetFooterText().GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore,
                                                      QMObjectMarks::kKeep),
              "DRAFT");
    EXPECT_EQ(read.topMargin, 150);
    EXPECT_EQ(read.bottomMargin, 140);
    EXPECT_EQ(read.headerOffset, 20);
    EXPECT_EQ(read.footerOffset, 30);
    EXPECT_FALSE(read.pageView);
    EXPECT_EQ(copy.GetText()->GetPageLabel(0), "5");
    // The pages hold the same lines as the pages the file was written from.
    ASSERT_EQ(copy.GetPageCount(), pages);
    for (int32_t page = 0; page < pages; ++page)
        EXPECT_EQ(copy.GetText()->GetPageRange(page), source.document.GetText()->GetPageRange(page)) << page;
}

// A file written before the page data was stored (kept as it was written)
// still reads whole; its pages keep the defaults.
TEST(QMSPDocumentOlderFileTest, AFileWithoutPageDataReadsWithTheDefaultPages) {
    Engine engine;
    QMSPDocument document;
    ReadBytes(document, qmtest::ReadFile(qmtest::Fixture("script/before-page-data.qms")));
    EXPECT_EQ(Chars(document), "INT. HALL - DAY\rRain.\rBOB\rWet.\rEXT. YARD");
    EXPECT_EQ(document.GetScript().GetSceneCount(), 2);
    const QMMultiPageData& data = PagesOf(document).GetPageData();
    const QMMultiPageData defaults;
    EXPECT_EQ(data.headerMgr.IsHeaderShown(), defaults.headerMgr.IsHeaderShown());
    EXPECT_EQ(data.headerMgr.IsHeaderOnFirstPage(), defaults.headerMgr.IsHeaderOnFirstPage());
    EXPECT_EQ(data.headerMgr.IsFooterShown(), defaults.headerMgr.IsFooterShown());
    EXPECT_EQ(data.topMargin, defaults.topMargin);
    EXPECT_EQ(data.pageView, defaults.pageView);
}

TEST_F(QMSPDocumentStreamTest, TheFileStartsWithTheContainerAndTheScriptHeader) {
    const std::string bytes = WriteBytes(source.document);
    // The header record as the format fixes it, then the script text's
    // record.
    const std::string header = HeaderFile(1, 500, 500);
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_EQ(bytes.substr(0, 4), "\xA7\xA7\xA7\xA7");
    EXPECT_EQ(bytes.substr(8, header.size() - 8), header.substr(8));
}

TEST(QMSPDocumentHeaderTest, CanOpenAsScriptByKindAndVersions) {
    struct Case {
        int32_t kind, version, needed;
        bool opens;
    };
    const Case cases[] = {
        {1, 500, 500, true}, {1, 600, 500, true}, {1, 600, 501, false}, {1, 499, 500, false}, {2, 500, 500, false},
    };
    for (const Case& c : cases) {
        std::string bytes = HeaderFile(c.kind, c.version, c.needed);
        QMMemObject block(int32_t(bytes.size()), 16);
        block.Write(bytes.data(), int32_t(bytes.size()));
        QMIDataStream in(block);
        EXPECT_EQ(QMSPDocument::CanOpenAsScript(in), c.opens) << c.kind << " " << c.version << " " << c.needed;
    }
}

// A file of a later version that this version can still read opens; one
// that needs a later reader is refused before anything changes.
TEST_F(QMSPDocumentStreamTest, ANewerFileOpensOnlyWhenItNeedsNoNewerReader) {
    std::string bytes = WriteBytes(source.document);
    constexpr size_t kVersionAt = 58;  // container 8, record head 12, strings 19 + 13, flag 2, kind 4
    ASSERT_EQ(bytes.substr(kVersionAt, 8), StreamInt32(500) + StreamInt32(500));
    bytes.replace(kVersionAt, 8, StreamInt32(600) + StreamInt32(500));
    QMSPDocument newer;
    ReadBytes(newer, bytes);
    EXPECT_EQ(Chars(newer), Chars(source.document));

    bytes.replace(kVersionAt, 8, StreamInt32(600) + StreamInt32(501));
    QMSPDocument refused;
    EXPECT_THROW(ReadBytes(refused, bytes), QMFileVersionException);
    EXPECT_EQ(Chars(refused), "");
}

TEST_F(QMSPDocumentStreamTest, ASignatureAfterA128BytePrefixOpens) {
    const std::string bytes = std::string(128, 'x') + WriteBytes(source.document);
    QMSPDocument copy;
    ReadBytes(copy, bytes);
    EXPECT_EQ(Chars(copy), Chars(source.document));
    EXPECT_EQ(SummaryAt(copy, OffsetOf(copy, "INT.")), "Ann learns to cook.");
}

TEST(QMSPDocumentNotAScriptTest, AFileOfNeitherFormatIsRefusedAndTheDocumentKeepsItsDefaults) {
    Engine engine;
    ScriptDocument target;
    const std::string elements = ElementNames(target.document);
    for (const std::string& bytes : {std::string("Just some text, not a script at all."), std::string(),
                                     std::string(200, '\0')}) {
        try {
            ReadBytes(target.document, bytes);
            ADD_FAILURE() << "read " << bytes.size() << " bytes";
        } catch (const QMNotAQuillmateFileException& e) {
            EXPECT_STREQ(e.what(), "File header indicates that this is not a Quillmate file.");
        }
        EXPECT_EQ(Chars(target.document), "");
        EXPECT_EQ(ElementNames(target.document), elements);
        EXPECT_FALSE(target.document.IsReadOnly());
    }
    // A rich-text document is a program file, but no script.
    EXPECT_THROW(ReadBytes(target.document, HeaderFile(2, 500, 500)), QMNotAQuillmateFileException);
}

TEST_F(QMSPDocumentStreamTest, AReadOnlyDocumentIsWrittenAsSuchAndReadBackReadOnlyWithANotice) {
    source.document.SetReadOnly(true);
    const std::string bytes = WriteBytes(source.document);
    EXPECT_EQ(bytes.substr(0, 4), "\xA7\x99\x99\x99");
    EXPECT_EQ(Chars(source.document).find('\0'), std::string::npos);

    RecordingDialogs dialogs;
    QMSPDocument copy;
    ReadBytes(copy, bytes);
    EXPECT_TRUE(copy.IsReadOnly());
    EXPECT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_THROW(copy.GetText()->InsertText("x", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo), QMException);
    EXPECT_THROW(copy.GetTitlePage()->InsertText("x", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo),
                 QMException);
    EXPECT_EQ(SummaryAt(copy, OffsetOf(copy, "INT.")), "Ann learns to cook.");
}

// Damaged copies of a saved script (cut short anywhere, or with bytes
// changed anywhere) read into a document that already holds a script: each
// one that is refused is refused naming the damaged record and where it
// is, or as no script or a newer one where the damage hits the header, and
// leaves the document exactly as it was (it writes the same bytes as
// before the read).
TEST_F(QMSPDocumentStreamTest, ADamagedFileIsRefusedAsCorruptedAndLeavesTheDocumentAsItWas) {
    source.document.GetTitlePage()->InsertText("A TITLE", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    PagesOf(source.document).GetPageData().headerMgr.SetFooterShown(QMShown::kShown, QMOnFirstPage::kYes);
    const std::string saved = WriteBytes(source.document);
    const auto makeTarget = [] {
        auto target = std::make_unique<ScriptDocument>();
        Put(target->document, {{"EXT. ROOF - NIGHT", "Scene Heading"}, {"Wind.", "Action"}, {"AMY", "Character"}});
        target->document.GetSPText().GetTextData().SetSceneIntroSeparator(" | ");
        target->document.GetTitlePage()->InsertText("THE OTHER ONE", QMRangeSpec(0, 0), QMKeepFormat::kNo,
                                                    QMRedraw::kNo);
        return target;
    };
    const std::string before = WriteBytes(makeTarget()->document);

    std::vector<std::string> damaged;
    for (size_t cut = 9; cut < saved.size(); cut += saved.size() / 150) damaged.push_back(saved.substr(0, cut));
    std::mt19937 random(43);
    for (int i = 0; i < 300; ++i) {
        std::string flipped = saved;
        const size_t at = 8 + random() % (saved.size() - 8);
        flipped[at] = char(flipped[at] ^ (1 + random() % 255));
        damaged.push_back(flipped);
    }
    int refused = 0;
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::unique_ptr<ScriptDocument> target = makeTarget();
        try {
            ReadBytes(target->document, damaged[i]);
            continue;  // damage the reader cannot tell from a script
        } catch (const QMNotAQuillmateFileException&) {
        } catch (const QMFileVersionException&) {
        } catch (const QMException& e) {
            // What is damaged and where: the record and a byte of the file.
            const std::string message = e.GetMessage();
            EXPECT_TRUE(message.rfind("the file is damaged in ", 0) == 0 || message.rfind("the file ends inside ", 0) == 0)
                << "variant " << i << ": " << message;
            EXPECT_NE(message.find(" (from byte "), std::string::npos) << "variant " << i << ": " << message;
        }
        ++refused;
        const std::string after = WriteBytes(target->document);
        EXPECT_TRUE(after == before) << "variant " << i << " changes the document from byte "
                                     << std::mismatch(after.begin(), after.end(), before.begin(), before.end()).first -
                                            after.begin();
    }
    EXPECT_GT(refused, 150);
}

// A platform document whose window shows the script in split panes.
class SplitPeer : public QMNullPlatformDocument, public QMSplitViewHost {
public:
    SplitPeer() : QMNullPlatformDocument(std::make_unique<QMSPDocument>()) {}
    QMSPDocument& Document() { return static_cast<QMSPDocument&>(*GetDocument()); }
    QMSplitViewState GetSplitViewState() const override { return state; }
    void SetSplitViewState(const QMSplitViewState& s) override { state = s; }
    QMSplitViewState state;
};

// Locked pages do not show in speed view: a script pane saved in speed
// view opens in normal view, and only then.
TEST(QMSPDocumentSplitViewTest, ScriptPanesInSpeedViewOpenInNormalViewWhenPagesAreLocked) {
    struct Case {
        bool locked;
        int32_t mode, expected;
    };
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    for (const Case c : {Case{true, 1, 2}, Case{true, 3, 3}, Case{false, 1, 1}}) {
        SplitPeer source;
        AddElements(source.Document());
        Put(source.Document(), {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"}});
        if (c.locked) source.Document().GetSPText().GetTextData().GetLockedPageMgr().AddRun(0, 0);
        source.state = QMSplitViewState::QMSplitViewStateWithValues(200, 2, 1, 1, 1, c.mode, c.mode);
        const std::string bytes = WriteBytes(source.Document());

        SplitPeer copy;
        ReadBytes(copy.Document(), bytes);
        SCOPED_TRACE(testing::Message() << c.locked << " " << c.mode);
        EXPECT_EQ(copy.state.GetPanelType(1), 1);
        EXPECT_EQ(copy.state.GetPanelMode(1), c.expected);
        EXPECT_EQ(copy.state.GetPanelMode(2), c.expected);
        EXPECT_EQ(copy.state.GetSplitType(), 2);
    }
}

namespace {

// A legacy reader that recognises files starting with "QL" and reads the
// rest of the file as the script's text.
class FakeLegacyReaders : public QMFourFileReaderFactory {
public:
    FakeLegacyReaders() { QMFourFileReaderFactory::SetInstance(this); }
    ~FakeLegacyReaders() override { QMFourFileReaderFactory::SetInstance(nullptr); }
    std::unique_ptr<QMFourFileReader> Open(QMIStream& in) override {
        ++opened;
        in.SetPosition(0);
        char mark[2] = {};
        if (in.ReadAvailable(mark, 2) != 2 || mark[0] != 'Q' || mark[1] != 'L') return nullptr;
        std::string text(size_t(in.GetLength() - 2), ' ');
        in.ReadAvailable(text.data(), int32_t(text.size()));
        return std::make_unique<Reader>(text);
    }
    int opened = 0;

private:
    struct Reader : QMFourFileReader {
        explicit Reader(std::string text) : text(std::move(text)) {}
        void ReadInto(QMSPDocument& document) override {
            document.GetText()->InsertText(text, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        }
        std::string text;
    };
};

}  // namespace

TEST_F(QMSPDocumentStreamTest, ALegacyFileIsReadByTheLegacyReaderAndABinaryOneNeverReachesIt) {
    FakeLegacyReaders legacy;
    QMSPDocument old;
    ReadBytes(old, "QLOld script.");
    EXPECT_EQ(Chars(old), "Old script.");
    {
        QMMemObject block(16, 16);
        block.Write("QLx", 3);
        QMIDataStream in(block);
        EXPECT_TRUE(QMSPDocument::CanOpenAsScript(in));
    }
    EXPECT_THROW(ReadBytes(old, "XXnot legacy either"), QMNotAQuillmateFileException);

    legacy.opened = 0;
    QMSPDocument binary;
    ReadBytes(binary, WriteBytes(source.document));
    EXPECT_EQ(Chars(binary), Chars(source.document));
    EXPECT_EQ(legacy.opened, 0);
}

// The note types the writer set up and the words and stretches the
// spelling check was told to ignore go to disk with the script and come
// back.
TEST_F(QMSPDocumentStreamTest, NoteTypesAndSpellingIgnoreListsAreSavedAndReadBack) {
    QMScriptNoteMgr& notes = source.document.GetSPText().GetTextData().GetScriptNoteMgr();
    notes.GetDefinitions() = {QMNoteMarker("Query", 'Q', 7), QMNoteMarker("Cut", 'C', 8)};
    notes.GetDefinitions()[1].SetColor(QMColor(0, 0, 65535));
    notes.SetActiveDefinition(1);
    QMSpellCheckDocData& spelling = dynamic_cast<QMTxText&>(*source.document.GetText()).GetSpellCheckData();
    spelling.SetIgnoredWords({"Zorg", "teh"});
    spelling.SetIgnoredRanges({QMGenericRange<int>(2, 6)});

    QMSPDocument copy;
    ReadBytes(copy, WriteBytes(source.document));
    QMScriptNoteMgr& read = copy.GetSPText().GetTextData().GetScriptNoteMgr();
    ASSERT_EQ(read.GetDefinitions().size(), 2u);
    EXPECT_EQ(read.GetDefinitions()[0].GetDisplayName(), "[Q] - Query");
    EXPECT_EQ(read.GetDefinitions()[1].GetID(), 8);
    EXPECT_EQ(read.GetDefinitions()[1].GetColor(), QMColor(0, 0, 65535));
    EXPECT_EQ(read.GetCurrentMarkerIndex(), 1);
    QMSpellCheckDocData& words = dynamic_cast<QMTxText&>(*copy.GetText()).GetSpellCheckData();
    EXPECT_EQ(words.GetIgnoredWords(), (std::set<std::string>{"Zorg", "teh"}));
    EXPECT_EQ(words.GetIgnoredRanges(), std::vector<QMGenericRange<int>>{QMGenericRange<int>(2, 6)});
}
