// Older (version-4) documents written byte by byte and opened through the
// script document's own read: text, elements, macros, Typefill lists,
// settings; and the damaged files that are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "LegacyEngineFile.h"
#include "LegacyFileWriter.h"
#include "QMEmbeddedHeaderObject.h"
#include "QMException.h"
#include "QMFourFileReader.h"
#include "QMLockedPageMgr.h"
#include "QMMacroObject.h"
#include "QMParagraphRun.h"
#include "QMMultiPageText.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNote.h"
#include "QMScriptNoteEmbeddedRef.h"
#include "QMScriptNoteMgr.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "ScriptStyles.h"
#include "TxEmbed.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxTestGraphics.h"

using legacyfile::Item;
using legacyfile::List;
using legacyfile::Packed;

namespace {

// The legacy names on disk and what each paragraph is.
const Paragraphs kScript = {
    {"INT. KITCHEN - DAY", "Slug line"},
    {"Ann cooks.", "Action"},
    {"ANN", "Character"},
    {"(quietly)", "Paren"},
    {"Dinner is ready.", "Dialogue"},
    {"CUT TO:", "Transition"},
    {"EXT. GARDEN - NIGHT", "Slug line"},
    {"The rain falls.", "Montage"},
};

// The element records: name, Return key, left indent, right indent,
// spacing code, shortcut field, paginate-as reference.
struct ElementRow {
    // Other records refer to an element by this name, as do the paragraphs of kScript, so a name
    // changed here has to change there too.
    const char* name;
    const char* returnKey;
    int32_t left;
    int32_t right;
    // The code counts whole lines: 2 reads back as 0x20000 and 3 as 0x30000, the number shifted
    // left by 16 bits.
    int32_t spacing;
    // A character code: 0x0041 reads back as the shortcut "A", and 0 as no shortcut.
    int32_t shortcut;
    // 0 means none, and Action reads back an empty name. Montage's 1 comes back as "Scene
    // Heading", today's name of the first row.
    int32_t paginateAs;
};
// The reader is expected to turn "Slug line" into "Scene Heading" and "Paren" into
// "Parenthetical", also where another row's Return key names them. Montage has no newer name and
// stays as it is.
const ElementRow kElements[] = {
    {"Slug line", "Action", 108, 540, 1, 0x0031, 0},
    {"Action", "Action", 108, 540, 1, 0x0032, 0},
    {"Character", "Dialogue", 266, 540, 1, 0x0033, 0},
    {"Paren", "Dialogue", 223, 396, 1, 0x0034, 0},
    {"Dialogue", "Action", 180, 432, 1, 0x0035, 0},
    {"Transition", "Slug line", 432, 540, 2, 0x0041, 0},
    {"Montage", "Paren", 144, 500, 3, 0, 1},
};

// The stream carries no field names, so the order and number of items are the layout. The single
// zero byte is an empty text, a length of 0 with no characters, and Color writes four numbers
// rather than three.
Packed Font(const std::string& name, int size, int style) {
    Packed font;
    font.Text(name).Bytes(std::string(1, '\0')).N16(size).N32(style).Color(0, 0, 0).N16(0).N16(0);
    return font;
}

// Keeps a source script under the older element names, writes it out in the older layout and reads
// the bytes into fresh documents, which the tests compare with the source. A test that needs more
// in the file changes the source first, because the engine file is made anew whenever File or
// EngineFile is called.
class QMFourFileReaderTest : public testing::Test {
protected:
    // The elements go in before the paragraphs, since InsertParagraphs is handed the element list
    // to style them with. ElementRecord later relies on every row of kElements being defined here.
    void SetUp() override {
        QMRegisterFourFileReader();
        for (const ElementRow& row : kElements)
            source.GetScript().GetElementList().Append(DefineCourierElement(*source.GetText(), row.name, row.left,
                                                                            row.right));
        InsertParagraphs(*source.GetText(), source.GetScript().GetElementList(), kScript);
    }
    // The factory's instance is static and would outlast the test, so it is cleared to keep the
    // older reader from staying registered for tests that follow.
    void TearDown() override { QMFourFileReaderFactory::SetInstance(nullptr); }

    // The source script's engine file (or another text's).
    std::string EngineFile(QMTxText* text = nullptr) {
        return legacyfile::EngineFileOf(text ? *text : *source.GetText());
    }

    Packed ElementRecord(const ElementRow& row) {
        const QMElement* element = source.GetScript().GetElementList().FindByName(row.name);
        // The style numbers are taken from the live element, not made up, so the record names the
        // same style sheet as the element the source's paragraphs were given. With other numbers
        // the paragraphs could not be matched to their elements.
        const QMStyleSheetID id = element->GetParagraphSpec().GetStyleSheetID();
        Packed record;
        // The 12 after the two indents reads back as the space before the paragraph. The spacing
        // code is the one number of this record stored as a 32-bit item.
        record.Nested(Font("Courier", 12, 0))
            .Text(row.name)
            .Text(row.returnKey)
            .N16(id.GetStyleID())
            .N16(id.GetParagraphStyleID())
            .N16(row.left)
            .N16(row.right)
            .N16(12)
            .N16(row.shortcut)
            .N16(0)
            .N32(row.spacing)
            .N16(0)
            .N16(row.paginateAs);
        return record;
    }

    // Builds a full set of records anew at each call, so a test may add or insert items in its own
    // copy. The numbers passed to Item are the keys by which the reader tells the kinds apart.
    std::vector<std::string> Records() {
        std::vector<Packed> elements;
        for (const ElementRow& row : kElements) elements.push_back(ElementRecord(row));
        std::vector<Packed> macros;
        // Two macros differ from the rest so that the fields can be told apart: number 0 belongs
        // to "Slug line", which has to be renamed, and number 1 has the alias "bk" with flags 3.
        // The "9999" is a stored shortcut that must not survive the read.
        for (int i = 0; i < 20; ++i) {
            Packed macro;
            macro.Text("M" + std::to_string(i)).Text("text " + std::to_string(i)).Text(i == 0 ? "Slug line" : "Action");
            macro.Text("Paren").Text("").Text("9999").Text(i == 1 ? "bk" : "").Text("").N32(i == 1 ? 3 : 0);
            macros.push_back(macro);
        }
        const auto names = [](std::vector<const char*> list) {
            std::vector<Packed> records;
            for (const char* name : list) records.push_back(Packed().Text(name));
            return records;
        };
        Packed more;
        // The first two numbers differ on purpose: the text at the bottom of the page is on and
        // the one at the top of the next is off, so a swap of the two would show. The 0 after the
        // four texts leaves the continueds unnumbered.
        more.Nested(Font("Courier", 12, 0)).N16(1).N16(0).N16(1).N16(1);
        more.Text("(MORE)").Text("(CONT'D)").Text("(CONTINUED)").Text("CONTINUED:").N16(0);
        Packed layout;
        // The third number is the starting page, 3, and reads back as a page number offset of 2.
        // The 60 and 48 become the top and bottom margins, and the final 30 and 24 the header and
        // footer offsets. The two are not both zero, so no default replaces them.
        layout.Nested(Font("Courier", 12, 1)).N16(0).N16(1).N16(3).N16(1).N16(0).N16(54).N16(560);
        layout.N16(60).N16(48).N16(560).N16(2).N16(1).N16(30).N16(24);
        Packed prefs;
        // Slots 2, 8 and 10 are on and their neighbours off, so a reader that slips by one slot
        // finds zeros where it should find ones.
        for (int slot = 0; slot < 11; ++slot) prefs.N16(slot == 2 || slot == 8 || slot == 10 ? 1 : 0);
        prefs.N16(0);
        return {
            Item(1798, List(elements).Stream()),
            Item(1799, List(names({"ANN", "BOB"})).Stream()),
            Item(1800, List(macros).Stream()),
            Item(1811, List(names({"OLD PLACE"})).Stream()),
            Item(1812, List(names({"CUT TO:", "DISSOLVE TO:"})).Stream()),
            Item(1805, more.Stream()),
            Item(1804, layout.Stream()),
            Item(1806, prefs.Stream()),
            Item(1810, Packed().N16(5).Stream()),
        };
    }

    // A whole file: header, the engine's items, the records, the end item.
    std::string File(const std::vector<std::string>& records) {
        // The engine file is made once and kept, so that the offset of the end item belongs to the
        // very bytes that are cut there. Without an end item the offset would be npos and the last
        // substr would throw std::out_of_range.
        const std::string engine = EngineFile();
        const auto end = legacyfile::EndItemAt(engine);
        std::string file = legacyfile::Header() + engine.substr(0, end);
        for (const std::string& item : records) file += item;
        return file + engine.substr(end);
    }

    // The source's page header, "DRAFT " put before its text and its
    // paragraphs indented (18, 0, 540).
    QMTxText& DraftHeader() {
        // Changes the source's own header and returns a reference to it, so each call puts one
        // more "DRAFT " in front. The cast is to a reference and throws std::bad_cast if the text
        // has no pages.
        QMTxText& stored = dynamic_cast<QMMultiPageText&>(*source.GetText()).GetPageData().headerMgr.GetHeaderText();
        stored.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithIndents(18, 0, 540),
                                  QMRangeSpec(0, stored.GetTextLength()));
        stored.InsertText("DRAFT ", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        return stored;
    }
    // Adds a paragraph "SCENES" indented (0, 72, 468) to the header.
    static void AddScenesParagraph(QMTxText& header) {
        // The return character starts the new paragraph. The format then covers just the last six
        // characters, the letters of "SCENES", so the paragraph before it keeps its own indents.
        const int32_t firstEnd = header.GetTextLength();
        header.InsertText("\rSCENES", QMRangeSpec(firstEnd, firstEnd), QMKeepFormat::kNo, QMRedraw::kNo);
        const int32_t end = header.GetTextLength();
        header.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithIndents(0, 72, 468), QMRangeSpec(end - 6, end));
    }
    // The header text's record.
    std::string HeaderItem(QMTxText& header) { return Item(1808, Packed().Bytes(EngineFile(&header)).Stream()); }

    static std::string Chars(QMSPDocument& document) {
        return document.GetSPText().GetText({0, document.GetSPText().GetTextLength()});
    }

    static void Read(QMSPDocument& document, const std::string& bytes) {
        document.ReadFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    // Gives back the message of the failed read, or "<read>" when nothing was thrown, so a search
    // for an expected message also fails if the file was accepted. Exceptions of other types pass
    // through to the test.
    static std::string Failure(const std::string& bytes) {
        QMSPDocument document;
        try {
            Read(document, bytes);
        } catch (const QMException& failure) {
            return failure.GetMessage();
        }
        return "<read>";
    }

    // The order matters: the document is built last and destroyed first, while the engine and the
    // platform it uses are still there.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMSPDocument source;
};

TEST_F(QMFourFileReaderTest, OpensTheScriptWithItsElements) {
    const std::string file = File(Records());
    QMSPDocument document;
    Read(document, file);
    EXPECT_EQ(Chars(document), Chars(source));

    std::string names;
    for (const QMElement& element : document.GetScript().GetElementList().GetElements())
        names += element.GetName() + ";";
    EXPECT_EQ(names, "Scene Heading;Action;Character;Parenthetical;Dialogue;Transition;Montage;");

    // Each paragraph keeps its element, under today's names.
    const char* expected[] = {"Scene Heading", "Action",     "Character",     "Parenthetical",
                              "Dialogue",      "Transition", "Scene Heading", "Montage"};
    // Walks the script by paragraph starts: each is the last start plus the length of the
    // paragraph plus 1 for the return character. "INT. KITCHEN - DAY" has 18 characters, so "Ann
    // cooks." starts at 19.
    int32_t offset = 0;
    for (size_t i = 0; i < kScript.size(); ++i) {
        const QMElement* element = document.GetSPText().GetElementAt(offset);
        ASSERT_NE(element, nullptr) << kScript[i].first;
        EXPECT_EQ(element->GetName(), expected[i]) << kScript[i].first;
        offset += static_cast<int32_t>(kScript[i].first.size()) + 1;
    }

    const QMElementList& list = document.GetScript().GetElementList();
    const QMElement& transition = *list.FindByName("Transition");
    EXPECT_EQ(transition.GetShortcut(), "A");
    // The file says "Slug line" here. Names inside other elements' records have to be renamed with
    // the element, or the Return key would point to an element that the list no longer has.
    EXPECT_EQ(transition.GetReturnKey(), "Scene Heading");
    EXPECT_EQ(transition.GetParagraphSpec().GetSpacing(), 0x20000);
    EXPECT_EQ(transition.GetParagraphSpec().GetLeftIndent(), 432);
    EXPECT_EQ(transition.GetParagraphSpec().GetSpaceBefore(), 12);
    const QMElement& custom = *list.FindByName("Montage");
    EXPECT_EQ(custom.GetShortcut(), "");
    EXPECT_EQ(custom.GetReturnKey(), "Parenthetical");
    EXPECT_EQ(custom.GetPaginateAs(), "Scene Heading");
    EXPECT_EQ(custom.GetParagraphSpec().GetSpacing(), 0x30000);
    EXPECT_EQ(list.FindByName("Dialogue")->GetParagraphSpec().GetRightIndent(), 432);
    EXPECT_EQ(list.FindByName("Action")->GetPaginateAs(), "");
}

TEST_F(QMFourFileReaderTest, OpensMacrosTypefillAndSettings) {
    QMSPDocument document;
    Read(document, File(Records()));
    QMSPTextData& data = document.GetSPText().GetTextData();

    const QMMacroList& macros = data.GetMacros();
    ASSERT_EQ(macros.size(), 20u);
    // Twenty macros take the digit codes whatever the file stored.
    EXPECT_EQ(macros[0].GetShortcut(), "0111");
    // In the codes checked here the first digit is the group of ten and the last runs from 1 round
    // to 0: the tenth macro ends in 0 as "0110", and the eleventh starts the second group as
    // "1111".
    EXPECT_EQ(macros[9].GetShortcut(), "0110");
    EXPECT_EQ(macros[10].GetShortcut(), "1111");
    EXPECT_EQ(macros[19].GetShortcut(), "1110");
    EXPECT_EQ(macros[0].GetName(), "M0");
    EXPECT_EQ(macros[0].GetText(), "text 0");
    // Element names stored in macros are renamed as well: "Slug line" and "Paren" come back under
    // today's names.
    EXPECT_EQ(macros[0].GetElement(), "Scene Heading");
    EXPECT_EQ(macros[0].GetNextElement(), "Parenthetical");
    EXPECT_EQ(macros[1].GetAlias(), "bk");
    EXPECT_EQ(macros[1].GetAliasFlags(), 3u);

    ASSERT_EQ(data.GetTypefillCharacters().size(), 2u);
    EXPECT_EQ(data.GetTypefillCharacters()[1].GetName(), "BOB");
    ASSERT_EQ(data.GetTypefillTransitions().size(), 2u);
    EXPECT_EQ(data.GetTypefillTransitions()[1].GetName(), "DISSOLVE TO:");
    // Locations come from the script's headings, not from the stored list.
    std::string locations;
    for (const QMNameObject& name : data.GetTypefillLocations()) locations += name.GetName() + ";";
    EXPECT_NE(locations.find("KITCHEN"), std::string::npos) << locations;
    EXPECT_NE(locations.find("GARDEN"), std::string::npos) << locations;
    EXPECT_EQ(locations.find("OLD PLACE"), std::string::npos) << locations;

    const QMMoreContinued& more = document.GetScript().GetMoreContinued();
    EXPECT_TRUE(more.GetBottomOfPage());
    EXPECT_FALSE(more.GetTopOfNext());
    EXPECT_EQ(more.GetSceneBottomText(), "(CONTINUED)");
    EXPECT_FALSE(more.GetNumberedContinued());

    EXPECT_TRUE(data.GetScriptNoteMgr().AreNotesHidden());
    EXPECT_TRUE(document.GetText()->IsSmartQuotesOn());
    EXPECT_TRUE(data.GetBreakDialogueAndActionAtSentences());
    EXPECT_FALSE(data.GetRevisionMgr().GetRevisionMode());

    const QMSceneNumberMgr& numbers = data.GetSceneNumberMgr();
    EXPECT_TRUE(numbers.GetShowNumbersOnLeft());
    EXPECT_FALSE(numbers.GetShowNumbersOnRight());
    EXPECT_EQ(numbers.GetRightLocation(), 560);
    auto& pages = dynamic_cast<QMMultiPageText&>(*document.GetText()).GetPageData();
    EXPECT_EQ(pages.topMargin, 60);
    EXPECT_EQ(pages.bottomMargin, 48);
    EXPECT_EQ(pages.headerOffset, 30);
    EXPECT_EQ(pages.footerOffset, 24);
    EXPECT_TRUE(pages.headerMgr.IsHeaderShown());
    EXPECT_FALSE(pages.headerMgr.IsHeaderOnFirstPage());
    // The stored starting page is 3, and the offset is what is added to a count that starts at 1:
    // 3 - 1 = 2.
    EXPECT_EQ(pages.headerMgr.GetPageNumberOffset(), 2);
}

TEST_F(QMFourFileReaderTest, RefusesDamagedFilesAndLeavesTheDocumentAsItWas) {
    const std::string good = File(Records());
    std::vector<std::string> shortList = Records();
    // A second item of the same kind follows the good one. It claims 400 records and holds one, so
    // the read gets well into the file before it fails, and the message has to name the list and
    // both counts.
    shortList.push_back(Item(1799, List({Packed().Text("ANN")}, 400).Stream()));
    const std::string engine = EngineFile();
    // The message "<not ours>" is no text of the reader: it marks the cases that must end in
    // QMNotAQuillmateFileException. These are a header length other than 20, an engine item whose
    // length holds the non-hexadecimal digit X, and a header that does not stand at the first
    // byte. The other two are recognised as older documents and fail with a message.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut short", good.substr(0, good.size() * 2 / 3), "cut short"},
        {"count larger than the item", File(shortList), "the Typefill character names cannot be read: a list of 400 records ends after 1 of them"},
        {"wrong header length", legacyfile::Header(24) + engine, "<not ours>"},
        {"damaged engine header", legacyfile::Header() + "FFFF0000000X" + engine.substr(12), "<not ours>"},
        {"a prefix before the header", std::string(128, '\0') + legacyfile::Header() + engine, "<not ours>"},
    };
    for (const Case& c : cases) {
        QMSPDocument document;
        // A good file is read first, so that the document has a text to lose. An empty document
        // would look unchanged even if the failed read had cleared it.
        Read(document, File({}));
        const std::string before = Chars(document);
        try {
            Read(document, c.bytes);
            ADD_FAILURE() << c.what << ": read";
        } catch (const QMNotAQuillmateFileException&) {
            // Getting here is right only for the cases marked "<not ours>"; for a damaged file
            // that should have been recognised the comparison fails.
            EXPECT_STREQ(c.message, "<not ours>") << c.what;
        } catch (const QMException& failure) {
            EXPECT_NE(failure.GetMessage().find(c.message), std::string::npos) << c.what << ": " << failure.GetMessage();
        }
        EXPECT_EQ(Chars(document), before) << c.what;
    }
}

TEST_F(QMFourFileReaderTest, PassesOverRecordKindsItDoesNotKnow) {
    std::vector<std::string> records = Records();
    // The unknown item goes in front of all the others, so the element and macro records are
    // reached only if the reader steps over it by its stated length.
    records.insert(records.begin(), Item(1900, Packed().N16(1).Text("?").Stream()));
    QMSPDocument document;
    Read(document, File(records));
    EXPECT_EQ(Chars(document), Chars(source));
    EXPECT_EQ(document.GetSPText().GetTextData().GetMacros().size(), 20u);
}

TEST_F(QMFourFileReaderTest, OpensTheScriptsOtherParts) {
    const auto title = [](const char* text) {
        return Packed().Nested(Font("Courier", 12, 0)).Text(text).Rect(0, 0, 10, 10);
    };
    // Gives the page number as a 32-bit item and the level index as a 16-bit one. Both test pages
    // pass 0 as their index, which is the case where the reader has to number the levels itself.
    const auto locked = [](int page, int index) { return Packed().N32(page).N16(index).N16(1); };
    // Every part gets values of its own, so that a mix-up shows. The paragraph data covers 0 to
    // 19, the first paragraph with its return character, and the deletion refers to revision 3,
    // the number of the set "Blue".
    const std::vector<std::string> records = {
        Item(1797, List({Packed().N32(0).N32(19).Text("12A").Text("start").Text("lbl").N32(5)}).Stream()),
        Item(1801, List({Packed().Text("Idea").N16('*').N32(7).N16(0)}).Stream()),
        Item(1802, List({Packed().Text("Blue").Color(0, 0, 255).N16(0).N16(3).N32(1)}).Stream()),
        // More blocks than three: the last three count.
        Item(1803, List({title("old"), title("Ann Agent"), title("by\rAnn Writer"), title("THE FILM")}).Stream()),
        Item(1807, List({locked(1, 0), locked(2, 0)}).Stream()),
        Item(1809, Packed().Color(0, 0, 0).Color(255, 255, 128).Rect(0, 0, 0, 0).N16(0).N32(0).Stream()),
        Item(1813, List({Packed().N32(4).N16(3)}).Stream()),
        Item(10000, List({Packed().N32(77)}).Stream()),
    };
    QMSPDocument document;
    Read(document, File(records));
    QMSPTextData& data = document.GetSPText().GetTextData();

    auto* run = RunOf(data.GetParagraphDataMgr().FindRun(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetNumber(), "12A");
    EXPECT_EQ(run->GetBookmark(), "start");
    EXPECT_EQ(run->GetLabel(), "lbl");
    EXPECT_EQ(run->GetLegacyValue(), 5);

    const std::vector<QMNoteMarker>& markers = data.GetScriptNoteMgr().GetDefinitions();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].GetName(), "Idea");
    EXPECT_EQ(markers[0].GetID(), 7);

    const auto& sets = data.GetRevisionMgr().GetRevisionSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].GetName(), "Blue");
    EXPECT_EQ(sets[0].GetID(), 3);
    // Blue is the highest of the three bytes in a colour reference, so the stored (0, 0, 255) is
    // 0xFF0000.
    EXPECT_EQ(sets[0].GetColor(), QMColor::QMColorFromColorRef(0xFF0000));

    QMMultiPageText& titlePage = *document.GetTitlePage();
    const std::string page = titlePage.GetText(QMRangeSpec(0, titlePage.GetTextLength()), QMCaseStyles::kIgnore,
                                               QMObjectMarks::kKeep);
    EXPECT_NE(page.find("THE FILM"), std::string::npos) << page;
    EXPECT_NE(page.find("Ann Agent"), std::string::npos) << page;
    EXPECT_EQ(page.find("old"), std::string::npos) << page;

    // Level indexes all 0 become 0, 1 ...; the list's end record is no page.
    const std::vector<QMPageRun>& pages = data.GetLockedPageMgr().GetPageRuns();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].GetLevelIndex(), 1);
    EXPECT_EQ(pages[1].GetPosition(), 2);

    // The item holds two colours and the second is the background: red 255, green 255 and blue 128
    // make 0x80FFFF.
    EXPECT_EQ(document.GetText()->GetBackgroundColor(), QMColor::QMColorFromColorRef(0x80FFFF));
    ASSERT_EQ(document.GetScript().GetDeletionMgr().GetDeletionRuns().size(), 1u);
    EXPECT_EQ(document.GetScript().GetDeletionMgr().GetDeletionRuns()[0].GetRevisionID(), 3);
    ASSERT_EQ(data.GetDualDialogues().size(), 1u);
    EXPECT_EQ(data.GetDualDialogues()[0].GetValue(), 77);
}

TEST_F(QMFourFileReaderTest, TheHeaderTextComesInsetHalfAnInchAtBothSides) {
    QMTxText& stored = DraftHeader();
    const std::string headerChars = stored.GetText(QMRangeSpec(0, stored.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    QMSPDocument document;
    Read(document, File({HeaderItem(stored)}));
    QMTxText& header = dynamic_cast<QMMultiPageText&>(*document.GetText()).GetPageData().headerMgr.GetHeaderText();
    EXPECT_EQ(header.GetText(QMRangeSpec(0, header.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep), headerChars);
    const QMParagraphDesc format = header.GetParagraphFormat(QMRangeSpec(0, header.GetTextLength()));
    // The header was stored with (18, 0, 540). The left indent moves in from 0 to 36 and the right
    // one from 540 to 504, half an inch of 72 points each, and the first-line indent of 18 is
    // gone.
    EXPECT_EQ(format.GetFirstIndent(), 0);
    EXPECT_EQ(format.GetLeftIndent(), 36);
    EXPECT_EQ(format.GetRightIndent(), 504);

    // Paragraphs with different indents are each moved in from their own.
    AddScenesParagraph(stored);
    // HeaderItem takes the engine file again, so this file holds the second paragraph too. The
    // first document was read before the paragraph was added and is not affected.
    QMSPDocument twoParagraphs;
    Read(twoParagraphs, File({HeaderItem(stored)}));
    QMTxText& read = dynamic_cast<QMMultiPageText&>(*twoParagraphs.GetText()).GetPageData().headerMgr.GetHeaderText();
    const QMParagraphDesc first = read.GetParagraphFormat(QMRangeSpec(0, 1));
    EXPECT_EQ(first.GetLeftIndent(), 36);
    EXPECT_EQ(first.GetRightIndent(), 504);
    // The last character lies in the second paragraph, as the first character did in the first.
    // That one was stored with (0, 72, 468), which gives 72 + 36 = 108 and 468 - 36 = 432.
    const QMParagraphDesc second = read.GetParagraphFormat(QMRangeSpec(read.GetTextLength() - 1, read.GetTextLength()));
    EXPECT_EQ(second.GetLeftIndent(), 108);
    EXPECT_EQ(second.GetRightIndent(), 432);
}

TEST_F(QMFourFileReaderTest, AFileWithoutRecordsOpensWithItsText) {
    QMSPDocument document;
    Read(document, File({}));
    EXPECT_EQ(Chars(document), Chars(source));
}

// The fuzz corpus's seeds are these fixtures: with QM_LEGACY_SEEDS set to
// a folder, they are written there (tests/fixtures/fuzz/legacy keeps them).
TEST_F(QMFourFileReaderTest, WritesTheFuzzSeedsWhenAsked) {
    const char* folder = std::getenv("QM_LEGACY_SEEDS");
    if (folder == nullptr) GTEST_SKIP() << "QM_LEGACY_SEEDS names no folder";
    // Binary mode matters: the files hold zero bytes and any other byte value, and a text stream
    // may rewrite line ends on some platforms. The folder has to exist, since a file stream does
    // not create one.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
    };
    write("seed-script.qm4", File(Records()));
    write("seed-no-records.qm4", File({}));
    QMTxText& header = DraftHeader();
    AddScenesParagraph(header);
    write("seed-header.qm4", File({HeaderItem(header)}));
}

}  // namespace

namespace {

// An older file's script-note anchor: an embedded object of the program's
// type whose data is the packed record (kind 1, the note text's length and
// engine file, the two anchor values, an unused number, the frame).
void InsertOldAnchor(QMTxText& text, int32_t at, const std::string& noteFile, int32_t marker) {
    Packed record;
    record.N16(1).N32(static_cast<int32_t>(noteFile.size()));
    // For an empty note text the bytes item is left out altogether, so the length 0 is followed
    // directly by the two anchor values.
    if (!noteFile.empty()) record.Bytes(noteFile);
    record.N32('*').N32(marker).N32(0).Rect(10, 20, 110, 220);
    const std::string bytes = record.Stream();
    const TxBlockRef embed = TxNewEmbedRef(QMTxGetMemory(), kTxEmbedUserData, bytes.data(),
                                           static_cast<int32_t>(bytes.size()), kTxEmbedNotText, 0, 0,
                                           TxEmbedSharing::Own);
    // The insertion gives back the position it used. A failed ASSERT leaves only this helper,
    // which is why it returns void, and the calling test goes on.
    ASSERT_EQ(TxInsertEmbed(text.GetEngineDocument(), embed, at, 0, &TxDefaultEmbedProc, 0, 0), at);
}

// Drops the marks of embedded objects, so that a text holding an anchor compares equal to its
// letters alone.
std::string PlainText(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
}

}  // namespace

// A note anchored in "Ann cooks." whose own text holds a second anchor:
// the script opens with one note on that paragraph, typed by its marker,
// its text whole; the anchor's two characters are gone from the script,
// and the inner anchor is the program's own inside the note's text.
TEST_F(QMFourFileReaderTest, ScriptNoteAnchorsBecomeNotesOnTheirParagraphs) {
    // Taken before the anchors go in, as the opened script has to match the text without them.
    const std::string chars = Chars(source);
    const int32_t paragraph = static_cast<int32_t>(kScript[0].first.size()) + 1;
    QMTxText inner(nullptr, nullptr);
    inner.InsertText("Salt first.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    QMTxText outer(nullptr, nullptr);
    outer.InsertText("Check the stove.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    // The inner anchor has to be in place before the next line takes the outer text's engine file,
    // or the saved note would lack it. Position 6 is right after "Check ".
    InsertOldAnchor(outer, 6, EngineFile(&inner), 7);
    // The paragraph starts at 19, so the anchor goes in at 23, between "Ann " and "cooks.".
    InsertOldAnchor(*source.GetText(), paragraph + 4, EngineFile(&outer), 7);
    const std::vector<std::string> records = {
        Item(1801, List({Packed().Text("Idea").N16('*').N32(7).N16(0)}).Stream()),
    };
    QMSPDocument document;
    Read(document, File(records));
    EXPECT_EQ(Chars(document), chars);
    QMSPText& text = document.GetSPText();
    QMScriptNoteMgr& notes = text.GetTextData().GetScriptNoteMgr();
    // Only the outer anchor counts as a note of the script; the one nested in its text does not
    // add a second.
    ASSERT_EQ(notes.GetNoteCount(), 1);
    const QMScriptNote& note = notes.GetNoteAt(0);
    EXPECT_EQ(note.GetType(), "Idea");
    // The note is found under the start of its paragraph, 19, not under the anchor's own place at
    // 23.
    EXPECT_EQ(notes.FindParagraphOfNote(text.GetParagraphDataMgr(), note.GetID()), paragraph);
    EXPECT_EQ(PlainText(note.GetText()), "Check the stove.");
    QMScriptNoteEmbeddedRef nested;
    ASSERT_EQ(note.GetText().FindEmbeddedRef(nested, 0, QMEmbeddedRefKind::kScriptNote), 6);
    EXPECT_EQ(PlainText(nested.GetText()), "Salt first.");
    EXPECT_EQ(nested.GetMarkerId(), 7);
    // The frame was stored as top 10, left 20, bottom 110, right 220, so x is 20 and the width 220
    // - 20 = 200.
    EXPECT_EQ(nested.GetRect().x, 20);
    EXPECT_EQ(nested.GetRect().width, 200);
}

// An anchor whose note text is no engine file refuses the file, saying so.
TEST_F(QMFourFileReaderTest, ANoteWhoseTextIsDamagedRefusesTheFile) {
    // The anchor's record itself is well formed and its length matches; only the bytes of the note
    // text are wrong. The anchor must go in before File is called, which saves the source as it
    // stands then.
    InsertOldAnchor(*source.GetText(), 3, "not an engine file", 7);
    EXPECT_NE(Failure(File({})).find("script note"), std::string::npos) << Failure(File({}));
}

namespace {

// An older file's header field: its record (kind as stored, the field's
// text) travels as the bytes the object's procedure saves with it.
int32_t SaveFieldRecord(TxDocRef document, TxEmbedRef* ref, int32_t type, int32_t verb, int32_t value, void* argument,
                        intptr_t argument2) {
    // Only the request for extra data to save is answered here; every other verb goes on to the
    // engine's default procedure, so the object otherwise acts as usual.
    if (verb == kTxEmbedSaveExtra && argument != nullptr) {
        const std::string record = Packed().N16(9).Text("PAGE #").Stream();
        // The argument carries a block reference in the shape of a pointer, so it is turned back
        // into a number and never dereferenced.
        const auto block = static_cast<TxBlockRef>(reinterpret_cast<uintptr_t>(argument));
        // Appending makes room at the end of the block and gives the address of that room, into
        // which the record is copied. The block is unlocked only after the copy, because the
        // address is good only while it stays put.
        std::memcpy(TxAppendElements(block, static_cast<int32_t>(record.size()), false), record.data(), record.size());
        TxUnlockBlock(block);
        return 0;
    }
    return TxDefaultEmbedProc(document, ref, type, verb, value, argument, argument2);
}

}  // namespace

// A field of type 1 in the header's text becomes the program's header
// field of type 1 at the same place, with the record's text; the header's
// letters around it stay.
TEST_F(QMFourFileReaderTest, AHeaderFieldBecomesTheProgramsFieldOfItsType) {
    QMTxText& stored = DraftHeader();
    // Taken before the field goes in and without object marks, so the same call on the header read
    // back shows whether the letters around the field survived.
    const std::string before = stored.GetText(QMRangeSpec(0, stored.GetTextLength()), QMCaseStyles::kIgnore,
                                              QMObjectMarks::kDrop);
    TxRect box;
    box.bottom = 12;
    box.right = 40;
    const TxBlockRef embed =
        TxNewEmbedRef(QMTxGetMemory(), kTxEmbedOval, &box, 0, kTxEmbedNotText, 0, 0, TxEmbedSharing::Own);
    // Position 6 is right after "DRAFT ". The object gets SaveFieldRecord as its procedure, so the
    // field's record is written when HeaderItem saves this text.
    ASSERT_EQ(TxInsertEmbed(stored.GetEngineDocument(), embed, 6, 0, &SaveFieldRecord, 0, 0), 6);
    QMSPDocument document;
    Read(document, File({HeaderItem(stored)}));
    QMTxText& header = dynamic_cast<QMMultiPageText&>(*document.GetText()).GetPageData().headerMgr.GetHeaderText();
    // Starts out with an empty text and the value 0, so the "PAGE #" and the 1 checked below can
    // come only from the field that the search finds.
    QMEmbeddedHeaderObject field("", 0);
    ASSERT_EQ(header.FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 6);
    EXPECT_EQ(field.GetFieldText(), "PAGE #");
    // The value follows the type of the embedded object, not the 9 stored as the kind in its
    // record.
    EXPECT_EQ(field.GetValue(), 1u);
    EXPECT_EQ(header.GetText(QMRangeSpec(0, header.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kDrop),
              before);
    // Moved in like the rest of the header.
    EXPECT_EQ(header.GetParagraphFormat(QMRangeSpec(0, 1)).GetLeftIndent(), 36);
}
