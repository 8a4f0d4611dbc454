// Opening a file keeps the paragraphs of its content out of the parsed
// tree and puts each back only while it is read: the script read must be
// exactly the one a read of the whole tree gives, and a file that breaks
// after its paragraphs is refused whole, as any bad file is.

#include <gtest/gtest.h>

#include <regex>

#include "QMException.h"
#include "QMXMLCursor.h"
#include "QMXMLFactory.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">\n<Content>\n";
const std::string kTail = "</Content>\n</Quillmate>\n";

std::string Paragraph(const std::string& type, const std::string& text) {
    return "  <Paragraph Type=\"" + type + "\"><Text>" + text + "</Text></Paragraph>\n";
}

// A content of many pages of paragraphs of every length, with attributes,
// references and characters beyond ASCII.
std::string LongContent() {
    std::string content = kHead;
    for (int i = 0; i < 600; ++i)
        content += Paragraph(i % 3 ? "Dialogue" : "Action",
                             std::string(size_t(1 + i * 37 % 250), char('a' + i % 26)) + " &amp; \xC3\xA9 " +
                                 std::to_string(i));
    return content + kTail;
}

class QMXMLParagraphsOutsideTreeTest : public testing::Test {
protected:
    std::unique_ptr<QMSPDocument> NewScript() { return NewLetterScript(); }

    // Read through the open, which keeps the paragraphs out of the tree.
    std::unique_ptr<QMSPDocument> OpenAndRead(const std::string& bytes) {
        auto document = NewScript();
        ReadXML(bytes, *document);
        return document;
    }

    // Read from the whole tree, every paragraph a node from the start.
    std::unique_ptr<QMSPDocument> ReadWholeTree(const std::string& bytes) {
        std::shared_ptr<QMXMLCursor> cursor(QMXMLFactory::Instance()->CreateXML());
        EXPECT_TRUE(cursor->Parse(bytes.data(), bytes.size()));
        auto xml = QMXMLDocumentFactory::Instance()->CreateDocumentForType(cursor);
        auto document = NewScript();
        if (xml) xml->ReadIntoDocument(*document, "whole");
        return document;
    }

    // What the open reports for bytes a whole parse refuses: the library's
    // message where it stopped.
    static std::string WholeParseRefusal(const std::string& bytes) {
        std::unique_ptr<QMXMLCursor> cursor(QMXMLFactory::Instance()->CreateXML());
        EXPECT_FALSE(cursor->Parse(bytes.data(), bytes.size()));
        const QMXMLParseError& error = cursor->GetParseError();
        std::string reason =
            error.kind == QMXMLParseError::kRefused ? error.message : "the XML is not well-formed: " + error.message;
        if (error.line > 0)
            reason += " (line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ")";
        return reason;
    }

    XMLEngine engine;
};

TEST_F(QMXMLParagraphsOutsideTreeTest, ReadingEachParagraphInItsPlaceGivesTheScriptOfTheWholeTree) {
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        // The first paragraph takes the text's own; every later one, empty
        // or not, begins after a mark.
        {"empty paragraphs first",
         kHead + "  <Paragraph/>\n  <Paragraph Type=\"Character\"></Paragraph>\n" + Paragraph("Action", "One") +
             "  <Paragraph Type=\"Dialogue\"/>\n" + kTail},
        // Runs of paragraphs broken by a comment, stray text, an element
        // the reader passes through (its own paragraph nested one deeper)
        // and an instruction.
        {"runs broken by other nodes",
         kHead + Paragraph("Scene Heading", "INT. HALL - DAY") + "  <!-- between -->\n" + Paragraph("Action", "Two") +
             "stray words\n" + Paragraph("Character", "ANA") +
             "  <Wrapper><Paragraph Type=\"Dialogue\"><Text>Wrapped.</Text></Paragraph></Wrapper>\n" +
             "  <?marker here?>\n" + Paragraph("Transition", "CUT TO:") + Paragraph("Action", "Last.") + kTail},
        // Inside a paragraph: references, a CDATA section, a comment, an
        // instruction, blank text, runs and a nested paragraph.
        {"what a paragraph holds",
         kHead + "  <Paragraph Type=\"Action\" Number=\"4A\" Bookmark=\"here\" Label=\"L\">" +
             "<Text Style=\"Bold\">a &amp; b &#233; &lt;c&gt;</Text><!-- note --><?pi data?>" +
             "<Text><![CDATA[<raw> & ]]>after</Text>   <Text>   </Text>" +
             "<Paragraph Type=\"Dialogue\"><Text>inner</Text></Paragraph></Paragraph>\n" +
             Paragraph("Action", "Next") + kTail},
        // Names that begin or extend one another, in orders that change
        // from paragraph to paragraph: each is its own name, whatever the
        // name before it was followed by the time before.
        {"names that begin one another",
         kHead + "  <Paragraph Type=\"Action\"><Text Size=\"14\" Style=\"Bold\">one</Text></Paragraph>\n" +
             "  <Paragraph Typ=\"x\" Type=\"Dialogue\"><Text Siz=\"3\" Size=\"10\">two</Text></Paragraph>\n" +
             "  <Paragraph Type=\"Character\" TypeX=\"y\"><Text Style=\"Italic\" Size=\"12\">THREE</Text>" +
             "<Tex Size=\"20\">3</Tex></Paragraph>\n" +
             "  <Paragraph TypeX=\"y\" Type=\"Action\"><Text Sizes=\"9\" Size=\"16\">four</Text>" +
             "<Texts>4</Texts><Text Size=\"18\">4</Text></Paragraph>\n" +
             "  <Paragraph Type=\"Action\"><Text Size=\"14\" Style=\"Bold\">five</Text></Paragraph>\n" + kTail},
        // A file with nothing in its content and one without content.
        {"empty content", kHead + kTail},
        {"no content", "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"/>"},
        {"dual dialogue and omitted scene", qmtest::ReadFile(qmtest::Fixture("xml/dual-omitted.qmx"))},
        {"notes", qmtest::ReadFile(qmtest::Fixture("xml/script-notes.qmx"))},
        {"scene properties", qmtest::ReadFile(qmtest::Fixture("xml/scene-properties.qmx"))},
        {"paragraph user data", qmtest::ReadFile(qmtest::Fixture("xml/paragraph-user-data.qmx"))},
        {"indentation", qmtest::ReadFile(qmtest::Fixture("xml/indented-blanks.qmx"))},
        {"short script", qmtest::ReadFile(qmtest::Fixture("xml/short-script.qmx"))},
        // Long enough that the memory of the paragraphs read goes back as
        // the read goes on.
        {"long content", LongContent()},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto opened = OpenAndRead(file.bytes);
        const auto whole = ReadWholeTree(file.bytes);
        EXPECT_EQ(Chars(*opened->GetText()), Chars(*whole->GetText()));
        EXPECT_EQ(ElementNames(*opened), ElementNames(*whole));
        // Every record, run and format the script took, as saved. (The
        // note whose file gives no valid time takes the time it is read:
        // the two reads may fall in different seconds.)
        const auto saved = [](const std::string& xml) {
            static const std::regex readTime("DateTime=\"[0-9T.]*\" (Name=\"Loose\")");
            return std::regex_replace(xml, readTime, "DateTime=\"(read)\" $1");
        };
        EXPECT_EQ(saved(WriteXML(*opened)), saved(WriteXML(*whole)));
    }
}

// The parse ends before anything is read into a script: a file whose
// paragraphs were met and kept, and which then breaks, is refused with
// the same reason a parse of the whole tree gives, and opens nothing.
TEST_F(QMXMLParagraphsOutsideTreeTest, AFileThatBreaksAfterItsParagraphsIsRefusedWhole) {
    std::string paragraphs;
    for (int i = 0; i < 300; ++i)
        paragraphs += Paragraph(i % 2 ? "Action" : "Scene Heading", "Line " + std::to_string(i));
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<Deep>";
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } files[] = {
        {"a section left open", kHead + paragraphs + "</Content>\n<ElementSettings>\n</Quillmate>\n",
         "the XML is not well-formed: expected end of tag 'ElementSettings'"},
        {"cut after the paragraphs", kHead + paragraphs, "the XML is not well-formed"},
        {"cut inside a paragraph", kHead + paragraphs + "  <Paragraph Type=\"Action\"><Text>Half",
         "the XML is not well-formed"},
        {"a paragraph left open", kHead + paragraphs + "  <Paragraph Type=\"Action\">\n" + kTail,
         "the XML is not well-formed: expected end of tag 'Paragraph'"},
        {"too deep inside a paragraph", kHead + paragraphs + "  <Paragraph>" + deep,
         "elements are nested deeper than 256 levels"},
        {"too deep after the content", kHead + paragraphs + "</Content>" + deep,
         "elements are nested deeper than 256 levels"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const ScratchFile saved(file.bytes);
        std::string why;
        EXPECT_EQ(QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(saved.Path()), &why), nullptr);
        EXPECT_EQ(why.rfind(file.reason, 0), 0u) << why;
        EXPECT_EQ(why, WholeParseRefusal(file.bytes));
    }
    // The same paragraphs in a whole file open and read.
    const auto script = OpenAndRead(kHead + paragraphs + kTail);
    EXPECT_EQ(ParagraphTexts(*script->GetText()).size(), 300u);
    EXPECT_EQ(ParagraphTexts(*script->GetText()).back(), "Line 299");
}

// The progress of an open counts every element of the file, also those
// kept out of the tree, and reading them leaves the tree as it was.
TEST_F(QMXMLParagraphsOutsideTreeTest, ElementsAreCountedAlikeBeforeAndAfterTheRead) {
    const std::string bytes = qmtest::ReadFile(qmtest::Fixture("xml/dual-omitted.qmx"));
    std::unique_ptr<QMXMLCursor> whole(QMXMLFactory::Instance()->CreateXML());
    ASSERT_TRUE(whole->Parse(bytes.data(), bytes.size()));
    std::string why;
    const auto opened = QMXMLDocumentFactory::Instance()->OpenDocumentString(bytes, &why);
    ASSERT_NE(opened, nullptr) << why;
    EXPECT_EQ(opened->GetRootNode().CountElements(), whole->CountElements());
    auto script = NewScript();
    opened->ReadIntoDocument(*script, "counted");
    EXPECT_EQ(opened->GetRootNode().CountElements(), whole->CountElements());
}

// A held paragraph's own attributes are answered while it is read as a
// node, by name, and are on the element wherever the element itself is
// taken (a copy) or changed.
TEST_F(QMXMLParagraphsOutsideTreeTest, AHeldParagraphAnswersItsAttributesAndCarriesThemIntoCopies) {
    const std::string bytes = kHead + "  <Paragraph Type=\"Action\" Number=\"12abc\" Label=\"\"><Text Style=\"Bold\">A</Text></Paragraph>\n" +
                              Paragraph("Character", "ANA") + kTail;
    std::unique_ptr<QMXMLCursor> cursor(QMXMLFactory::Instance()->CreateXML());
    ASSERT_TRUE(cursor->ParseToRead(bytes.data(), bytes.size()));
    ASSERT_TRUE(cursor->EnterChild("Content"));
    ASSERT_TRUE(cursor->GoToFirstChild());
    std::vector<std::string> seen;
    std::unique_ptr<QMXMLCursor> copy;
    ASSERT_TRUE(cursor->ReadHeldBack([&] {
        seen.push_back(cursor->GetAttribute("Type") + "|" + cursor->GetAttribute("Number") + "|" +
                       std::to_string(cursor->GetIntAttribute("Number")) + "|" +
                       std::to_string(cursor->HasAttribute("Label")) + std::to_string(cursor->HasAttribute("Bookmark")) +
                       "|" + std::to_string(cursor->GetIntAttribute("Bookmark")));
        // A child's attributes are its own, and the way back up finds the
        // paragraph's again.
        ASSERT_TRUE(cursor->EnterChild("Text"));
        seen.back() += "|" + cursor->GetAttribute("Style") + cursor->GetAttribute("Type");
        ASSERT_TRUE(cursor->GoToParent());
        seen.back() += "|" + cursor->GetAttribute("Type");
        if (!copy) {
            copy = cursor->CopyCurrent();
            cursor->SetAttribute("Bookmark", "here");
            seen.back() += "|" + cursor->GetAttribute("Type") + cursor->GetAttribute("Bookmark");
        }
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"Action|12abc|12|10|-1|Bold|Action|Actionhere",
                                              "Character||-1|00|-1||Character"}));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->EnterChild("Paragraph"));
    EXPECT_EQ(copy->GetAttribute("Type"), "Action");
    EXPECT_EQ(copy->GetAttribute("Number"), "12abc");
    EXPECT_TRUE(copy->HasAttribute("Label"));
}

// Everything a reader can ask while it walks a paragraph, from the
// paragraph's element: every node the walk meets (depth first, then one
// step of Advance from each), with its type, name, value, attributes, text
// and preceding siblings, searches by name, the way back up, a place kept
// and gone back to, and copies.
std::vector<std::string> WalkParagraph(QMXMLCursor& cursor) {
    std::vector<std::string> seen;
    const auto describe = [&](QMXMLCursor& at) {
        return std::to_string(at.GetNodeType()) + " " + at.GetNodeName() + " [" + at.GetNodeValue() + "] " +
               at.GetAttribute("Type") + "/" + at.GetAttribute("Style") + "/" + std::to_string(at.GetIntAttribute("Id")) +
               " " + std::to_string(at.HasAttribute("Style")) + " text[" + at.GetText() + "] before " +
               std::to_string(at.HasPrecedingSibling("Text")) + std::to_string(at.HasPrecedingSibling("Paragraph")) +
               std::to_string(at.HasPrecedingSiblingOfType(kQMXMLCommentNode)) +
               std::to_string(at.HasPrecedingSiblingOfType(kQMXMLElementNode)) + " parent " +
               std::to_string(at.HasParent());
    };
    const QMXML::Node top = cursor.GetCursor();
    std::vector<QMXML::Node> nodes;
    do {
        nodes.push_back(cursor.GetCursor());
        seen.push_back(describe(cursor));
    } while (cursor.GoToNext());
    for (const QMXML::Node node : nodes) {
        cursor.SetCursor(node);
        std::string line = "advance " + std::to_string(cursor.Advance());
        line += " " + cursor.GetNodeName();
        cursor.SetCursor(node);
        line += " next " + std::to_string(cursor.GoToNextSibling()) + " " + cursor.GetNodeName();
        cursor.SetCursor(node);
        line += " first " + std::to_string(cursor.GoToFirstChild()) + " " + cursor.GetNodeName();
        cursor.SetCursor(node);
        line += " named " + std::to_string(cursor.GoToNextSiblingNamed("Text")) + " " + cursor.GetNodeName();
        cursor.SetCursor(node);
        line += " self " + std::to_string(cursor.GoToSelfOrSibling("Text")) + " " + describe(cursor);
        cursor.SetCursor(node);
        line += " up " + std::to_string(cursor.GoToParent()) + " " + cursor.GetNodeName();
        cursor.SetCursor(node);
        const std::shared_ptr<QMXML> clone = cursor.Clone();
        clone->GoToFirstChild();
        line += " clone " + clone->GetAttribute("Style");
        seen.push_back(line);
    }
    cursor.SetCursor(top);
    for (const char* child : {"UserParagraphData", "Text", "Nothing", "#comment"}) {
        cursor.SetCursor(top);
        const bool entered = cursor.EnterChild(child);
        seen.push_back(std::string("enter ") + child + " " + std::to_string(entered) + " " + describe(cursor));
        if (entered && cursor.EnterChild("Item")) seen.push_back("item " + describe(cursor));
    }
    cursor.SetCursor(top);
    std::unique_ptr<QMXMLCursor> copy = cursor.CopyCurrent();
    do seen.push_back("copy " + std::to_string(copy->GetNodeType()) + " " + copy->GetNodeName() + " " +
                      copy->GetNodeValue() + " " + copy->GetAttribute("Style") + copy->GetAttribute("Id"));
    while (copy->GoToNext());
    cursor.SetCursor(top);
    return seen;
}

// A held paragraph is read from what the parse recorded, not from nodes:
// every question and move of the walk above answers as on the same
// paragraph parsed into the tree (attributes whose names begin or extend
// the one asked for included).
TEST_F(QMXMLParagraphsOutsideTreeTest, AHeldParagraphAnswersEveryWalkAsTheSameParagraphInTheTree) {
    const std::string paragraph =
        "<Paragraph Type=\"Action\" Number=\"3\"><!--note--><SceneProperties Title=\"T\"/>"
        "<Text Styl=\"a\" Styles=\"b\" Style=\"Bold\" Id=\"7x\">One &amp; two</Text>\n  <?keep this?>"
        "<Text Style=\"Italic\"><![CDATA[<raw>]]>tail</Text><Text/>"
        "<UserParagraphData Id=\"2\"><Item Id=\"1\" Style=\"x\"><Inner>deep</Inner></Item>"
        "<!--between--><Item Id=\"2\"/></UserParagraphData><Text Style=\"Last\">end</Text></Paragraph>";
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>" +
                              paragraph + "</Content></Quillmate>";

    std::unique_ptr<QMXMLCursor> tree(QMXMLFactory::Instance()->CreateXML());
    ASSERT_TRUE(tree->Parse(bytes.data(), bytes.size()));
    ASSERT_TRUE(tree->EnterChild("Content"));
    ASSERT_TRUE(tree->EnterChild("Paragraph"));
    const std::vector<std::string> expected = WalkParagraph(*tree);
    ASSERT_GT(expected.size(), 30u);

    std::unique_ptr<QMXMLCursor> held(QMXMLFactory::Instance()->CreateXML());
    ASSERT_TRUE(held->ParseToRead(bytes.data(), bytes.size()));
    ASSERT_TRUE(held->EnterChild("Content"));
    ASSERT_TRUE(held->GoToFirstChild());
    ASSERT_EQ(held->GetNodeType(), kQMXMLCommentNode);
    std::vector<std::string> seen;
    ASSERT_TRUE(held->ReadHeldBack([&] { seen = WalkParagraph(*held); }));
    EXPECT_EQ(seen, expected);
    // The way up from the paragraph is its mark's, into the tree.
    ASSERT_TRUE(held->ReadHeldBack([&] {
        ASSERT_TRUE(held->GoToParent());
        EXPECT_EQ(held->GetNodeName(), "Content");
    }));
    EXPECT_EQ(held->GetNodeType(), kQMXMLCommentNode);

    // A place kept in one read paragraph leads nowhere once it is read.
    QMXML::Node gone = nullptr;
    ASSERT_TRUE(held->ReadHeldBack([&] {
        ASSERT_TRUE(held->EnterChild("Text"));
        gone = held->GetCursor();
    }));
    held->SetCursor(gone);
    EXPECT_EQ(held->GetNodeType(), kQMXMLCommentNode);

    // A change while it is read builds the paragraph as nodes and goes on
    // from the node it stood on; places kept before it still lead there.
    ASSERT_TRUE(held->ReadHeldBack([&] {
        ASSERT_TRUE(held->EnterChild("UserParagraphData"));
        const QMXML::Node data = held->GetCursor();
        ASSERT_TRUE(held->EnterChild("Item"));
        const QMXML::Node item = held->GetCursor();
        held->SetAttributeInt("Id", 5);
        EXPECT_EQ(held->GetIntAttribute("Id"), 5);
        EXPECT_EQ(held->GetAttribute("Style"), "x");
        held->SetCursor(data);
        EXPECT_EQ(held->GetNodeName(), "UserParagraphData");
        EXPECT_EQ(held->GetAttribute("Id"), "2");
        held->SetCursor(item);
        EXPECT_EQ(held->GetIntAttribute("Id"), 5);
        ASSERT_TRUE(held->GoToParent());
        ASSERT_TRUE(held->GoToParent());
        EXPECT_EQ(held->GetAttribute("Type"), "Action");
        EXPECT_TRUE(held->GoToParent());
        EXPECT_EQ(held->GetNodeName(), "Content");
    }));
}

// The memory of a long run's paragraphs goes back as they are read: the
// run cannot be read again, and saying so is an error, not a read of what
// is gone. (A run too short to give any back reads again, as above.)
TEST_F(QMXMLParagraphsOutsideTreeTest, ALongRunReadOnceIsNotReadAgain) {
    const std::string bytes = LongContent();
    std::unique_ptr<QMXMLCursor> held(QMXMLFactory::Instance()->CreateXML());
    ASSERT_TRUE(held->ParseToRead(bytes.data(), bytes.size()));
    ASSERT_TRUE(held->EnterChild("Content"));
    ASSERT_TRUE(held->GoToFirstChild());
    std::string last;
    int32_t paragraphs = 0;
    ASSERT_TRUE(held->ReadHeldBack([&] {
        ++paragraphs;
        ASSERT_TRUE(held->EnterChild("Text"));
        ASSERT_TRUE(held->GoToFirstChild());
        last = held->GetNodeValue();
    }));
    EXPECT_EQ(paragraphs, 600);
    const std::string letters(size_t(1 + 599 * 37 % 250), char('a' + 599 % 26));
    EXPECT_EQ(last.substr(0, letters.size() + 3), letters + " & ");
    EXPECT_EQ(last.substr(last.size() - 4), " 599");
    EXPECT_THROW(held->ReadHeldBack([] {}), QMException);
    EXPECT_EQ(held->GetNodeType(), kQMXMLCommentNode);
}

}  // namespace
