// Dual-dialogue blocks and omitted scenes inside script paragraphs: read
// from a file written by hand, written back as the same elements, and an
// omitted scene of a real script saved, opened and brought back.

#include <gtest/gtest.h>

#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMFontStyle.h"
#include "QMSPParagraphDataMgr.h"
#include "QMScene.h"
#include "QMSceneSummaries.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// Opens the root and Content elements, so a test's string starts at its first Paragraph. In the
// independent tree, whose lines begin with a depth, the root is 0, Content 1, such a Paragraph 2
// and an object inside it 3.
const std::string kDualHead = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>";
// Closes what kDualHead opens, in reverse order; the two belong together around each script
// written inline.
const std::string kDualTail = "</Content></Quillmate>";

// IndependentTree takes a path, so the bytes go to a scratch file first. The file is a named
// local, which keeps it alive until the tree has been built.
std::string BytesTree(const std::string& bytes) {
    const ScratchFile file(bytes);
    return IndependentTree(file.Path());
}

// Comparing just these subtrees leaves the rest of the file out of the result, so a saved script
// can be held against a hand-written one that differs elsewhere.
std::string EmbeddedLines(const std::string& tree) { return SubtreeLines(tree, {"DualDialogue", "OmittedScene"}); }

class QMXMLEmbeddedObjectsTest : public testing::Test {
protected:
    std::unique_ptr<QMSPDocument> NewScript() { return NewLetterScript(); }
    // Each read goes into a document of its own, so nothing from an earlier read can reach the
    // result.
    std::unique_ptr<QMSPDocument> ReadScript(const std::string& bytes) {
        auto document = NewScript();
        ReadXML(bytes, *document);
        return document;
    }
    // The block's two columns as characters.
    static std::pair<std::string, std::string> Columns(QMSPDocument& document, int32_t from = 0) {
        // Searches from position `from`, so a later block is reached by passing a position after
        // the earlier ones. A negative result means no block and gives a pair of "-", which stays
        // distinct from a block whose column is empty and gives "".
        QMEmbeddedDualDialogue block;
        if (document.GetText()->FindEmbeddedRef(block, from, QMEmbeddedRefKind::kDualDialogue) < 0) return {"-", "-"};
        return {Chars(block.GetLeftText()), Chars(block.GetRightText())};
    }
    // Looks from the start of the text, so it answers for the first omitted scene; "-" stands for
    // no scene, since a scene without words still gives its paragraph mark.
    static std::string SceneText(QMSPDocument& document) {
        QMEmbeddedOmittedScene scene;
        if (document.GetText()->FindEmbeddedRef(scene, 0, QMEmbeddedRefKind::kOmittedScene) < 0) return "-";
        return Chars(scene.GetText());
    }

    // Lives as long as one test, so it is there during each ReadXML and WriteXML call, none of
    // which takes it as an argument.
    XMLEngine engine;
};

TEST_F(QMXMLEmbeddedObjectsTest, AHandWrittenFileReadsIntoOneBlockAndOneSceneAndIsWrittenBackAlike) {
    const auto fixture = qmtest::Fixture("xml/dual-omitted.qmx");
    const auto document = ReadScript(qmtest::ReadFile(fixture));
    // Each paragraph inside the objects is read once, into its object: none
    // of them reaches the main text. The empty elements insert nothing.
    EXPECT_EQ(Chars(*document->GetText()), "INT. DINER - NIGHT\r[]\rOMITTED[]\rNothing here");
    // Four names for four paragraphs: had a paragraph inside an object also gone into the main
    // text, its element would show up here as well.
    EXPECT_EQ(ElementNames(*document),
              (std::vector<std::string>{"Scene Heading", "General", "Scene Heading", "Action"}));
    // The paragraph mark between the two columns belongs to neither, so the left one ends at
    // "Now!" with no \r after it. A scene's text, below, does end in its last paragraph's mark.
    EXPECT_EQ(Columns(*document), std::make_pair(std::string("ROSA\r(shouting)\rNow!"), std::string("HAL\rNot now!")));
    EXPECT_EQ(SceneText(*document), "EXT. ROOF - DAY\rPigeons scatter.\r");

    const ScratchFile saved(WriteXML(*document));
    // The expectation comes from the hand-written file through the independent reader, so the
    // document's own reader has no part in it.
    std::string expected = EmbeddedLines(IndependentTree(fixture));
    // The empty elements of the last paragraph are not written again.
    expected = expected.substr(0, expected.rfind("3 DualDialogue"));
    // Makes sure the cut above left a real block to compare: a Parenthetical at depth 4 is a
    // paragraph directly inside an object at depth 3.
    ASSERT_NE(expected.find("4 Paragraph [('Type', 'Parenthetical')]"), std::string::npos) << expected;
    EXPECT_EQ(EmbeddedLines(IndependentTree(saved.Path())), expected);
}

// The first paragraph is passed over when the split is looked for. In "two speeches" the Character
// at index 0 stays left and the one at index 2 opens the right column; if index 0 counted, the
// left column would be empty.
TEST_F(QMXMLEmbeddedObjectsTest, TheColumnsSplitAtTheFirstCharacterParagraphAfterTheFirstParagraph) {
    struct Case {
        const char* what;
        // Element name and text of each paragraph, in file order. Both are pasted into the XML as
        // they stand, so they must hold no character that XML would need escaped.
        std::vector<std::pair<const char*, const char*>> paragraphs;
        // The expected left and right column, with \r between paragraphs and none at the end.
        std::pair<std::string, std::string> columns;
    };
    const Case cases[] = {
        {"two speeches",
         {{"Character", "A"}, {"Dialogue", "a"}, {"Character", "B"}, {"Dialogue", "b"}},
         {"A\ra", "B\rb"}},
        {"one speech: all in the left column",
         {{"Character", "A"}, {"Dialogue", "a"}, {"Parenthetical", "(x)"}},
         {"A\ra\r(x)", ""}},
        {"a first paragraph of another element",
         {{"Dialogue", "a"}, {"Dialogue", "b"}, {"Character", "B"}, {"Dialogue", "c"}},
         {"a\rb", "B\rc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string paragraphs;
        for (const auto& [type, text] : c.paragraphs)
            paragraphs += std::string("<Paragraph Type=\"") + type + "\"><Text>" + text + "</Text></Paragraph>";
        const auto document =
            ReadScript(kDualHead + "<Paragraph Type=\"General\"><DualDialogue>" + paragraphs +
                       "</DualDialogue></Paragraph>" + kDualTail);
        // The main text holds the object and nothing else: the paragraphs went into the columns,
        // and the General paragraph around them adds no characters.
        EXPECT_EQ(Chars(*document->GetText()), "[]");
        EXPECT_EQ(Columns(*document), c.columns);
    }
}

// Every block of a script is read alike, whatever the blocks before it
// held: a block after one that ends in styled runs, its own paragraph
// format and a scene comes back as the same block read alone.
TEST_F(QMXMLEmbeddedObjectsTest, ABlockAfterAStyledBlockReadsAsItDoesAlone) {
    // Sets as much formatting as it can before the plain block: alignment, space, indent, font,
    // color and style in the block, then a bold heading in an omitted scene. Any of it carried
    // over would show in the plain block's saved attributes.
    const std::string styled =
        "<Paragraph Type=\"General\"><DualDialogue>"
        "<Paragraph Type=\"Character\"><Text>ROSA</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\" Alignment=\"Right\" SpaceBefore=\"2\" LeftIndent=\"2.00\">"
        "<Text AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" Color=\"#FFFF00000000\" Font=\"Courier New\" "
        "RevisionID=\"0\" Size=\"14\" Style=\"Bold+Underline\">Loud</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>HAL</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\" Alignment=\"Center\" SpaceBefore=\"1\">"
        "<Text Style=\"Italic\">Soft</Text></Paragraph>"
        "</DualDialogue></Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene>"
        "<Paragraph Type=\"Scene Heading\"><Text Style=\"Bold\">EXT. ROOF - DAY</Text></Paragraph>"
        "</OmittedScene></Paragraph>";
    // Gives no formats of its own, so a leftover has nothing to hide behind. The last paragraph
    // names an element the script does not have; its text is still kept, as the third paragraph of
    // the right column.
    const std::string plain =
        "<Paragraph Type=\"General\"><DualDialogue>"
        "<Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Plain words.</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>BO</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>More of them.</Text></Paragraph>"
        "<Paragraph Type=\"No Such Element\"><Text>Odd one.</Text></Paragraph>"
        "</DualDialogue></Paragraph>";
    // The lines of the last DualDialogue element the document writes.
    const auto lastBlock = [](QMSPDocument& document) {
        const ScratchFile saved(WriteXML(document));
        const std::string lines = SubtreeLines(IndependentTree(saved.Path()), {"DualDialogue"});
        // The blanks on both sides match the element's name in a tree line such as "3 DualDialogue
        // [] ''". The search then steps back to the line break before it, so that the depth number
        // is part of the result; with no break before it, the line is the first one.
        const size_t tag = lines.rfind(" DualDialogue ");
        if (tag == std::string::npos) return std::string();
        const size_t start = lines.rfind('\n', tag);
        return lines.substr(start == std::string::npos ? 0 : start + 1);
    };
    const auto both = ReadScript(kDualHead + styled + plain + kDualTail);
    const auto alone = ReadScript(kDualHead + plain + kDualTail);
    // The text here is "[]\rOMITTED[]\r[]". Starting at 3 passes the styled block at 0, and asking
    // for a dual dialogue passes the scene at 10, which leaves the plain block at 13.
    ASSERT_EQ(Columns(*both, 3), std::make_pair(std::string("ANN\rPlain words."), std::string("BO\rMore of them.\rOdd one.")));
    const std::string expected = lastBlock(*alone);
    // Without this, two empty strings from a block that was not found would compare equal below.
    ASSERT_NE(expected.find("Plain words."), std::string::npos) << expected;
    EXPECT_EQ(lastBlock(*both), expected);
}

TEST_F(QMXMLEmbeddedObjectsTest, AnOmittedSceneIsSavedOpenedAndBroughtBackWithItsElements) {
    const auto script = NewScript();
    InsertParagraphs(*script->GetText(), script->GetScript().GetElementList(),
                     {{"INT. A", "Scene Heading"},
                      {"walks", "Action"},
                      {"INT. B", "Scene Heading"},
                      {"BOB", "Character"},
                      {"Hi.", "Dialogue"},
                      {"INT. C", "Scene Heading"},
                      {"ends", "Action"}});
    // Taken before the scene is omitted; the end of the test compares the reopened script with
    // these characters and element names.
    const std::string before = Chars(*script->GetText());
    const std::vector<std::string> elements = ElementNames(*script);
    // An index into Chars serves as a text position, here 13: "INT. A\r" takes 7 and "walks\r" 6.
    // The scene runs to the next heading, so three paragraphs move into the object and INT. C
    // stays in the main text.
    QMScene(&script->GetSPText(), static_cast<int32_t>(before.find("INT. B"))).Omit();
    ASSERT_EQ(Chars(*script->GetText()), "INT. A\rwalks\rOMITTED[]\rINT. C\rends");

    const std::string bytes = WriteXML(*script);
    // The leading numbers are depths: the scene at 3, its paragraphs at 4, their text and the
    // heading's properties at 5. The one run of lines checks the nesting and the order together,
    // so a new attribute or child in any of these elements has to be added here too.
    EXPECT_NE(BytesTree(bytes).find("3 OmittedScene [] ''\n"
                               "4 Paragraph [('Type', 'Scene Heading')] ''\n"
                               "5 SceneProperties [('Length', '1/8'), ('Page', '1'), ('Title', '')] ''\n"
                               "6 SceneArcBeats [] ''\n"
                               "7 CharacterArcBeat [('Name', 'BOB')] ''\n"
                               "5 Text [] 'INT. B'\n"
                               "4 Paragraph [('Type', 'Character')] ''\n"
                               "5 Text [] 'BOB'\n"
                               "4 Paragraph [('Type', 'Dialogue')] ''\n"
                               "5 Text [] 'Hi.'\n"),
              std::string::npos)
        << BytesTree(bytes);
    const auto back = ReadScript(bytes);
    EXPECT_EQ(SceneText(*back), "INT. B\rBOB\rHi.\r");
    // Compares the whole file, not just the scene: reading and writing again must change no byte.
    EXPECT_EQ(WriteXML(*back), bytes);

    // Works on the reopened document, so the scene brought back is the one rebuilt from the file
    // and not the object that Omit made.
    const int32_t heading = static_cast<int32_t>(Chars(*back->GetText()).find("OMITTED"));
    QMScene(&back->GetSPText(), heading).Unomit();
    EXPECT_EQ(Chars(*back->GetText()), before);
    // The characters alone would not show a paragraph that came back under another element.
    EXPECT_EQ(ElementNames(*back), elements);
}

TEST_F(QMXMLEmbeddedObjectsTest, AnEmptySceneTextIsOneEmptySceneHeadingAndComesBackAsOneMark) {
    const auto document = ReadScript(
        kDualHead + "<Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene><Paragraph Type=\"Action\"/>"
                "</OmittedScene></Paragraph>" + kDualTail);
    // The file's one paragraph is an Action without text. What remains of it is a single mark, and
    // the element it had is not kept: it is saved as a Scene Heading, as the next check shows.
    EXPECT_EQ(SceneText(*document), "\r");
    // Text follows the heading at once, so an empty heading is saved without the SceneProperties
    // that the heading of a scene with words gets.
    EXPECT_NE(BytesTree(WriteXML(*document))
                  .find("3 OmittedScene [] ''\n4 Paragraph [('Type', 'Scene Heading')] ''\n5 Text [] ''"),
              std::string::npos)
        << BytesTree(WriteXML(*document));
}

}  // namespace

// The objects go into the text with the characters read around them:
// whatever stands after a block (a scene number, a bold word, a note's
// anchor) keeps its place, wherever the blocks stand (first, two in a row,
// after text in the same paragraph, last).
TEST_F(QMXMLEmbeddedObjectsTest, WhatFollowsTheBlocksKeepsItsPlaceAndFormat) {
    // Each name serves as cue and as the start of its speech, so a column that landed in the wrong
    // block, or on the wrong side, is seen from its words.
    const auto block = [](const char* a, const char* b) {
        return std::string("<DualDialogue><Paragraph Type=\"Character\"><Text>") + a +
               "</Text></Paragraph><Paragraph Type=\"Dialogue\"><Text>" + a +
               " says.</Text></Paragraph><Paragraph Type=\"Character\"><Text>" + b +
               "</Text></Paragraph><Paragraph Type=\"Dialogue\"><Text>" + b + " says.</Text></Paragraph></DualDialogue>";
    };
    const std::string content =
        "<Paragraph Type=\"General\">" + block("ANN", "BO") + "</Paragraph>" +
        "<Paragraph Type=\"General\">" + block("CY", "DI") + "</Paragraph>" +
        "<Paragraph Type=\"Scene Heading\" Number=\"7\"><Text>INT. </Text><Text Style=\"Bold\">HALL</Text></Paragraph>"
        "<Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text><OmittedScene>"
        "<Paragraph Type=\"Scene Heading\"><Text>EXT. ROOF - DAY</Text></Paragraph></OmittedScene></Paragraph>"
        "<Paragraph Type=\"Action\" Bookmark=\"Here\"><Text>Quiet.</Text></Paragraph>"
        "<Paragraph Type=\"General\">" + block("ED", "FAY") + "</Paragraph>";
    const auto document = ReadScript(kDualHead + content + kDualTail);
    // An object takes two positions, shown as "[]", so the offsets over the expected string are
    // text positions as well: the second block is at 3, the numbered heading at 6, the scene's
    // object at 23 and the last block at 33.
    QMTxText& text = *document->GetText();
    //                      0  3  6    11   16     23 26     33
    ASSERT_EQ(Chars(text), "[]\r[]\rINT. HALL\rOMITTED[]\rQuiet.\r[]");
    EXPECT_EQ(ElementNames(*document), (std::vector<std::string>{"General", "General", "Scene Heading",
                                                                  "Scene Heading", "Action", "General"}));
    EXPECT_EQ(Columns(*document, 0), std::make_pair(std::string("ANN\rANN says."), std::string("BO\rBO says.")));
    // Starting at 3 is just past the first block and its mark, so this has to find the second of
    // two blocks in a row.
    EXPECT_EQ(Columns(*document, 3), std::make_pair(std::string("CY\rCY says."), std::string("DI\rDI says.")));
    EXPECT_EQ(Columns(*document, 33), std::make_pair(std::string("ED\rED says."), std::string("FAY\rFAY says.")));
    EXPECT_EQ(SceneText(*document), "EXT. ROOF - DAY\r");
    // The range 11 to 15 is HALL. The two blocks before it take four positions; formats placed
    // without counting them would make 7 to 11 bold instead, which this line and the next would
    // both catch. The mask leaves other style bits out of the comparison.
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(11, 15)).GetStyle() & QMFontStyle::kBold, QMFontStyle::kBold);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(6, 11)).GetStyle() & QMFontStyle::kBold, 0);
    QMSPParagraphDataMgr& records = document->GetSPText().GetParagraphDataMgr();
    // The records are looked up by the paragraph's first position, so a record that did not move
    // along with the inserted objects would be missing at 6 or carry another paragraph's number.
    // The pointer is checked before it is used.
    ASSERT_NE(records.FindRun(6), nullptr);
    EXPECT_EQ(records.FindRun(6)->GetNumber(), "7");
    // Position 26 has three objects before it, two blocks and the scene, so the bookmark shows
    // that an omitted scene is counted as the blocks are.
    ASSERT_NE(records.FindRun(26), nullptr);
    EXPECT_EQ(records.FindRun(26)->GetBookmark(), "Here");
    // Saved and opened again, the script is the same.
    const auto back = ReadScript(WriteXML(*document));
    EXPECT_EQ(Chars(*back->GetText()), Chars(text));
    EXPECT_EQ(Columns(*back, 33), Columns(*document, 33));
}

// Each block of a script comes back as it does when read alone, whatever
// the blocks around it hold: styled runs and paragraph formats, an empty
// last paragraph, a field (which puts what was read in early), text before
// its first paragraph, nothing at all. Compared by what is saved of it.
TEST_F(QMXMLEmbeddedObjectsTest, EachBlockOfAScriptReadsAsItDoesAlone) {
    // The order matters: each block is read after all those above it, so plain ones follow the
    // styled one and the one with stray text, where something left over would show. The first
    // string of a pair just names the block in a failure message.
    const std::vector<std::pair<const char*, std::string>> blocks = {
        {"styled",
         "<Paragraph Type=\"Character\"><Text>ROSA</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\" Alignment=\"Right\" SpaceBefore=\"2\" LeftIndent=\"2.00\">"
         "<Text Color=\"#FFFF00000000\" Font=\"Courier New\" Size=\"14\" Style=\"Bold+Underline\">Loud</Text>"
         "</Paragraph><Paragraph Type=\"Character\"><Text>HAL</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\" Alignment=\"Center\"><Text Style=\"Italic\">Soft</Text></Paragraph>"},
        {"plain",
         "<Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\"><Text>Plain words.</Text></Paragraph>"
         "<Paragraph Type=\"Character\"><Text>BO</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\"><Text>More of them.</Text></Paragraph>"},
        {"an empty last paragraph",
         "<Paragraph Type=\"Character\"><Text>CY</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\" Alignment=\"Right\"><Text Style=\"Bold\">Hey.</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\" Alignment=\"Center\"></Paragraph>"},
        {"a field", "<Paragraph Type=\"Character\"><Text>DI</Text></Paragraph>"
                    "<Paragraph Type=\"Dialogue\"><Text>Page </Text><DynamicLabel Type=\"Page #\"/>"
                    "<Text> now.</Text></Paragraph>"
                    "<Paragraph Type=\"Character\"><Text>ED</Text></Paragraph>"
                    "<Paragraph Type=\"Dialogue\"><Text Style=\"Italic\">Yes.</Text></Paragraph>"},
        {"text before its first paragraph",
         "<Text Style=\"Bold\">Stray</Text><Paragraph Type=\"Character\"><Text>FAY</Text></Paragraph>"
         "<Paragraph Type=\"Dialogue\"><Text>Hm.</Text></Paragraph>"},
        {"plain again", "<Paragraph Type=\"Character\"><Text>GUS</Text></Paragraph>"
                        "<Paragraph Type=\"Parenthetical\"><Text>(low)</Text></Paragraph>"
                        "<Paragraph Type=\"Dialogue\"><Text>Last.</Text></Paragraph>"},
    };
    const auto paragraphOf = [](const std::string& block) {
        return "<Paragraph Type=\"General\"><DualDialogue>" + block + "</DualDialogue></Paragraph>";
    };
    // The saved DualDialogue elements, one string each.
    const auto savedBlocks = [](QMSPDocument& document) {
        const ScratchFile saved(WriteXML(document));
        const std::string lines = SubtreeLines(IndependentTree(saved.Path()), {"DualDialogue"});
        std::vector<std::string> found;
        // Steps from one element to the next through `tag`, which becomes npos after the last one
        // and ends the loop.
        for (size_t tag = lines.find(" DualDialogue "); tag != std::string::npos;) {
            const size_t start = lines.rfind('\n', tag);
            const size_t next = lines.find(" DualDialogue ", tag + 1);
            const size_t end = next == std::string::npos ? lines.size() : lines.rfind('\n', next);
            // The length end - start takes in the line break at `end`, so each string closes with
            // its last line's break. For a block on the very first line start is npos, and the
            // unsigned subtraction wraps to end + 1, which is again the right length from 0. For
            // the last block substr stops at the end of the string.
            found.push_back(lines.substr(start == std::string::npos ? 0 : start + 1, end - start));
            tag = next;
        }
        return found;
    };
    std::string all;
    // An Action paragraph after each block keeps the blocks apart and puts ordinary reading into
    // the main text between them.
    for (const auto& [what, block] : blocks) all += paragraphOf(block) + "<Paragraph Type=\"Action\"><Text>Beat.</Text></Paragraph>";
    const auto together = ReadScript(kDualHead + all + kDualTail);
    const std::vector<std::string> saved = savedBlocks(*together);
    // Guards the indexing in the loop, and shows that each input gave exactly one saved element,
    // the one with stray text included.
    ASSERT_EQ(saved.size(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i].first);
        const auto alone = ReadScript(kDualHead + paragraphOf(blocks[i].second) + kDualTail);
        const std::vector<std::string> expected = savedBlocks(*alone);
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(saved[i], expected[0]);
    }
    // The loop shows that the two readings agree, not that they are right; this pins down the
    // words of one column.
    EXPECT_EQ(Columns(*together, 0).second, "HAL\rSoft");
}

namespace {

// A block stands where its first cue would: a file that gives its
// paragraph no space before of its own (one written by hand or by another
// program) gets the space a cue has above it, as a block made in the
// window does; a space the file gives, none included, is kept. A General
// paragraph without a block keeps its element's own.
TEST_F(QMXMLEmbeddedObjectsTest, ABlockWithoutASpaceOfItsOwnTakesTheSpaceACueHas) {
    // Both blocks in the file use this same content, so the SpaceBefore attribute on the paragraph
    // around them is all that sets them apart.
    const std::string block =
        "<DualDialogue><Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Yes.</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>BO</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>No.</Text></Paragraph></DualDialogue>";
    const auto document = ReadScript(kDualHead + "<Paragraph Type=\"Action\"><Text>Wait.</Text></Paragraph>" +
                                     "<Paragraph Type=\"General\">" + block + "</Paragraph>" +
                                     "<Paragraph Type=\"General\" SpaceBefore=\"0\">" + block + "</Paragraph>" +
                                     "<Paragraph Type=\"General\"><Text>Plain.</Text></Paragraph>" +
                                     "<Paragraph Type=\"Character\"><Text>CY</Text></Paragraph>" + kDualTail);
    QMTxText& text = *document->GetText();
    //                      0      6  9  12
    ASSERT_EQ(Chars(text), "Wait.\r[]\r[]\rPlain.\rCY");
    // An empty range at a paragraph's first position reads the format of that paragraph.
    const auto spaceAt = [&](int32_t at) { return text.GetParagraphFormat(QMRangeSpec(at, at)).GetSpaceBefore(); };
    // The cue at 19 is the CY paragraph of the same script, so the test follows the Character
    // element's space whatever its value.
    const int32_t cue = spaceAt(19);
    // Were the cue's space 0, a block that takes it and a block told to have none would look the
    // same, and the checks below would prove nothing.
    ASSERT_GT(cue, 0) << "a cue has a blank line above it";
    EXPECT_EQ(spaceAt(6), cue) << "the block without a space of its own";
    // A written "0" counts as a space the file gives and is not replaced, unlike a missing
    // attribute.
    EXPECT_EQ(spaceAt(9), 0) << "the block whose file says none";
    // Shows that the cue's space above comes from the block, since the General element by itself
    // has none.
    EXPECT_EQ(spaceAt(12), 0) << "a General paragraph";
}

}  // namespace
