// Paragraphs and runs: how a text is cut into "Paragraph" and "Text"
// elements and rebuilt from them, in plain texts and in scripts.

#include <gtest/gtest.h>

#include "QMFontStyle.h"
#include "QMParagraphRun.h"
#include "QMSPParagraphDataMgr.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

const std::string kScriptHead = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>";
const std::string kTextHead = "<Quillmate DocumentType=\"Text\" Template=\"No\" Version=\"2\"><Content>";
const std::string kTail = "</Content></Quillmate>";

// The bytes' elements, as one line of names and attributes each.
std::string Tree(const std::string& bytes) {
    const ScratchFile file(bytes);
    return IndependentTree(file.Path());
}

class QMXMLContentTest : public testing::Test {
protected:
    QMXMLContentTest() {
        GiveLetterPage(*plain.GetText());
        GiveLetterPage(*script.GetText());
        GiveStandardElements(script);
        // As a new script has them: a save writes them and a read gives them.
        script.GetScript().GetMoreContinued().SetDocumentDefaults();
        script.GetScript().GetMoreContinued().SetNumberedContinued(false);
    }
    void PutScript(const Paragraphs& paragraphs) {
        InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(), paragraphs);
    }
    // A new script document like this one, read from the bytes.
    std::unique_ptr<QMSPDocument> ReadScript(const std::string& bytes) {
        auto document = std::make_unique<QMSPDocument>();
        GiveLetterPage(*document->GetText());
        GiveStandardElements(*document);
        ReadXML(bytes, *document);
        return document;
    }

    XMLEngine engine;
    TextDocument plain;
    QMSPDocument script;
};

TEST_F(QMXMLContentTest, EveryParagraphIsWrittenTheLastEmptyOneToo) {
    plain.GetText()->InsertText("A\rB\r", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    const std::string bytes = WriteXML(plain);
    const std::string tree = Tree(bytes);
    EXPECT_EQ(std::count(tree.begin(), tree.end(), '\n'), 8 + 3 * 2) << tree;  // root, content, spelling ignore lists (3), page layout, window and text state, 3 x (paragraph, text)
    TextDocument back;
    ReadXML(bytes, back);
    EXPECT_EQ(Chars(*back.GetText()), "A\rB\r");

    TextDocument empty;
    const std::string none = WriteXML(empty);
    EXPECT_NE(Tree(none).find("2 Paragraph"), std::string::npos);
    EXPECT_NE(Tree(none).find("3 Text [('AdornmentStyle'"), std::string::npos);
    TextDocument emptyBack;
    ReadXML(none, emptyBack);
    EXPECT_EQ(Chars(*emptyBack.GetText()), "");
}

// Misspelling marks come and go as the spelling checker reaches the text:
// a saved script is the same with them or without them.
TEST_F(QMXMLContentTest, MisspellingMarksAreNotSaved) {
    PutScript({{"A door bangs in the draught.", "Action"}, {"ELSA", "Character"}});
    const std::string unmarked = WriteXML(script);
    const int32_t word = 20;
    script.GetText()->SetCharFormat(QMFontDesc::QMFontDescWithAdornmentStyle(-1), QMRangeSpec(word, word + 7),
                                    QMPrepareUndo::kNo);
    ASSERT_EQ(script.GetText()->GetCharFormat(QMRangeSpec(word, word + 7)).GetAdornmentStyle(), -1);
    EXPECT_EQ(WriteXML(script), unmarked);
    const std::string tree = Tree(unmarked);
    EXPECT_NE(tree.find("3 Text [] 'A door bangs in the draught.'"), std::string::npos) << tree;
}

TEST_F(QMXMLContentTest, AScriptParagraphWritesOnlyHowItDiffersFromItsElement) {
    PutScript({{"He waits.", "Action"}, {"She leaves.", "Action"}});
    script.GetText()->SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithLeftIndent(144), QMRangeSpec(10, 21));
    const std::string tree = Tree(WriteXML(script));
    EXPECT_NE(tree.find("2 Paragraph [('Type', 'Action')] ''"), std::string::npos) << tree;
    EXPECT_NE(tree.find("2 Paragraph [('Alignment', 'Left'), ('FirstIndent', '0.00'), ('Leading', 'Regular'), "
                        "('LeftIndent', '2.00'), ('RightIndent', '7.50'), ('SpaceBefore', '1'), ('Spacing', '1'), "
                        "('StartsNewPage', 'No'), ('Type', 'Action')]"),
              std::string::npos)
        << tree;
    const auto back = ReadScript(WriteXML(script));
    EXPECT_EQ(back->GetText()->GetParagraphFormat(QMRangeSpec(10, 21)).GetLeftIndent(), 144);
    EXPECT_EQ(back->GetText()->GetParagraphFormat(QMRangeSpec(0, 9)).GetLeftIndent(),
              script.GetText()->GetParagraphFormat(QMRangeSpec(0, 9)).GetLeftIndent());
}

// The file keeps a script paragraph's space before in lines of its font,
// as elements have it; reading turns it back into points (the text's
// unit), not one point a line.
TEST_F(QMXMLContentTest, SpaceBeforeInLinesComesBackAsTheSameSpace) {
    PutScript({{"INT. ROOF - DAY", "Scene Heading"}, {"Wind.", "Action"}});
    QMTxText& text = *script.GetText();
    text.SetSelection(QMRangeSpec(16, 16), QMRedraw::kNo);
    text.SetLinesOfSpaceBefore(3, QMTextPosition(16));
    const int32_t points = text.GetParagraphFormat(QMRangeSpec(16, 21)).GetSpaceBefore();
    ASSERT_GT(points, 3);
    const std::string bytes = WriteXML(script);
    EXPECT_NE(Tree(bytes).find("('SpaceBefore', '3')"), std::string::npos);
    EXPECT_EQ(ReadScript(bytes)->GetText()->GetParagraphFormat(QMRangeSpec(16, 21)).GetSpaceBefore(), points);
}

// A bold word carries all its attributes; the run after it has none and
// reads back in its element's font, not in the bold the insertion would
// have carried on.
TEST_F(QMXMLContentTest, ABoldWordStaysOneWordAndRunsInTheElementsFontHaveNoAttributes) {
    PutScript({{"Rosa pours the last coffee.", "Action"}, {"ROSA", "Character"}});
    script.GetText()->SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold), QMRangeSpec(15, 19),
                                    QMPrepareUndo::kNo);
    const std::string bytes = WriteXML(script);
    const std::string tree = Tree(bytes);
    EXPECT_NE(tree.find("3 Text [] 'Rosa pours the '"), std::string::npos) << tree;
    EXPECT_NE(tree.find("('Size', '12'), ('Style', 'Bold')] 'last'"), std::string::npos) << tree;
    EXPECT_NE(tree.find("3 Text [] ' coffee.'"), std::string::npos) << tree;
    EXPECT_NE(tree.find("3 Text [] 'ROSA'"), std::string::npos) << tree;
    const auto back = ReadScript(bytes);
    QMTxText& text = *back->GetText();
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(15, 19)).GetStyle() & QMFontStyle::kBold, QMFontStyle::kBold);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(19, 27)).GetStyle() & QMFontStyle::kBold, 0);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(28, 32)).GetStyle() & QMFontStyle::kBold, 0);
    EXPECT_EQ(WriteXML(*back), bytes);
}

TEST_F(QMXMLContentTest, ElementsAreFoundByNameAndAnUnknownOneIsAction) {
    const auto back = ReadScript(kScriptHead + "<Paragraph Type='Transition'><Text>CUT TO:</Text></Paragraph>"
                                               "<Paragraph Type='Montage'><Text>Days pass.</Text></Paragraph>"
                                               "<Paragraph><Text>No type.</Text></Paragraph>" +
                                 kTail);
    EXPECT_EQ(ElementNames(*back), (std::vector<std::string>{"Transition", "Action", "Action"}));
}

TEST_F(QMXMLContentTest, EmptyParagraphsKeepTheirPlacesAndElements) {
    const auto back = ReadScript(kScriptHead +
                                 "<Paragraph Type='Character'><Text/></Paragraph>"
                                 "<Paragraph Type='Dialogue'></Paragraph>"
                                 "<Paragraph Type='Transition'><Text>FADE OUT.</Text></Paragraph>" +
                                 kTail);
    EXPECT_EQ(Chars(*back->GetText()), "\r\rFADE OUT.");
    EXPECT_EQ(ElementNames(*back), (std::vector<std::string>{"Character", "Dialogue", "Transition"}));
}

TEST_F(QMXMLContentTest, ParagraphsInsideUnknownElementsAreReadAndLowerCaseNamesAreNot) {
    const auto back = ReadScript(kScriptHead +
                                 "<Act><Paragraph Type='Action'><Text>Inside.</Text></Paragraph></Act>"
                                 "<paragraph Type='Action'><Text>lower</Text></paragraph>"
                                 "<Paragraph Type='Action'><Tabstops><Tabstop Position='1.00' Type='Left'/></Tabstops>"
                                 "<Text>Tabs.</Text></Paragraph>" +
                                 kTail);
    // The lower-case element's run is read as a run of the paragraph before.
    EXPECT_EQ(ParagraphTexts(*back->GetText()), (std::vector<std::string>{"Inside.lower", "Tabs."}));
    // Tab stops in a script's content are not applied.
    EXPECT_TRUE(back->GetText()->GetTabStops(QMRangeSpec(13, 18)).empty());
}

TEST_F(QMXMLContentTest, SceneNumbersBookmarksAndLabelsTravelWithTheirParagraphs) {
    PutScript({{"INT. HALL - DAY", "Scene Heading"}, {"Empty.", "Action"}, {"EXT. YARD - DAY", "Scene Heading"}});
    QMSPParagraphRun run;
    run.SetNumber("12A");
    run.SetBookmark("Chase");
    script.GetSPText().GetParagraphDataMgr().SetRunData(run, 0);
    QMSPParagraphRun label;
    label.SetLabel("B");
    script.GetSPText().GetParagraphDataMgr().SetRunData(label, 23);
    const std::string bytes = WriteXML(script);
    EXPECT_NE(Tree(bytes).find("[('Bookmark', 'Chase'), ('Number', '12A'), ('Type', 'Scene Heading')]"),
              std::string::npos);
    const auto back = ReadScript(bytes);
    QMSPParagraphDataMgr& records = back->GetSPText().GetParagraphDataMgr();
    ASSERT_NE(records.FindRun(0), nullptr);
    EXPECT_EQ(records.FindRun(0)->GetNumber(), "12A");
    EXPECT_EQ(records.FindRun(0)->GetBookmark(), "Chase");
    EXPECT_EQ(records.FindRun(16), nullptr);
    ASSERT_NE(records.FindRun(23), nullptr);
    EXPECT_EQ(records.FindRun(23)->GetLabel(), "B");
}

// The engine's line break (a line feed inside a paragraph) comes back; a
// control character XML cannot hold is left out, the rest stays.
TEST_F(QMXMLContentTest, LineBreaksSurviveAndControlCharactersAreDropped) {
    PutScript({{"Line one\nline two.", "Action"}, {"Bell\x07here.", "Action"}});
    const auto back = ReadScript(WriteXML(script));
    EXPECT_EQ(Chars(*back->GetText()), "Line one\nline two.\rBellhere.");
}

TEST_F(QMXMLContentTest, APlainTextKeepsItsTabStopsFormatsAndRuns) {
    QMTxText& text = *plain.GetText();
    text.InsertText("Name\tRole\rNotes", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    text.SetTab(QMTabStop{90, 2, true}, QMRangeSpec(0, 9));
    text.SetTab(QMTabStop{288, 4, true}, QMRangeSpec(0, 9));
    text.SetCharFormat(QMFontDesc::QMFontDescWithSize(18), QMRangeSpec(10, 15), QMPrepareUndo::kNo);
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(kQMAlignRight), QMRangeSpec(10, 15));
    const std::string bytes = WriteXML(plain);
    TextDocument back;
    GiveLetterPage(*back.GetText());
    ReadXML(bytes, back);
    QMTxText& read = *back.GetText();
    EXPECT_EQ(Chars(read), "Name\tRole\rNotes");
    EXPECT_EQ(read.GetTabStops(QMRangeSpec(0, 9)),
              (std::vector<QMTabStop>{QMTabStop{90, 2, true}, QMTabStop{288, 4, true}}));
    EXPECT_TRUE(read.GetTabStops(QMRangeSpec(10, 15)).empty());
    EXPECT_EQ(read.GetCharFormat(QMRangeSpec(10, 15)).GetSize(), 18);
    EXPECT_EQ(read.GetParagraphFormat(QMRangeSpec(10, 15)).GetAlignment(), kQMAlignRight);
    EXPECT_EQ(WriteXML(back), bytes);
}

// In the file's order.
TEST_F(QMXMLContentTest, UnusableTabStopsAreDroppedAndTheOthersKept) {
    TextDocument back;
    GiveLetterPage(*back.GetText());
    ReadXML(kTextHead +
                "<Paragraph><Text Font='Courier Quillmate' Size='12'>a\tb</Text><Tabstops>"
                "<Tabstop Position='1.00' Type='Bar'/><Tabstop Position='-1' Type='Left'/>"
                "<Tabstop Position='2.00' Type='Right'/><Tabstop Type='Left'/><Tabstop Position='0.50' Type='Center'/>"
                "</Tabstops></Paragraph>" +
                kTail,
            back);
    EXPECT_EQ(back.GetText()->GetTabStops(QMRangeSpec(0, 3)),
              (std::vector<QMTabStop>{QMTabStop{144, 3, true}, QMTabStop{36, 2, true}}));
}

}  // namespace
