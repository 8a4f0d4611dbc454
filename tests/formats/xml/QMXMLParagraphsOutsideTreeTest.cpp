// Opening a file keeps the paragraphs of its content out of the parsed
// tree and puts each back only while it is read: the script read must be
// exactly the one a read of the whole tree gives, and a file that breaks
// after its paragraphs is refused whole, as any bad file is.

#include <gtest/gtest.h>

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
        // A file with nothing in its content and one without content.
        {"empty content", kHead + kTail},
        {"no content", "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"/>"},
        {"dual dialogue and omitted scene", qmtest::ReadFile(qmtest::Fixture("xml/dual-omitted.qmx"))},
        {"notes", qmtest::ReadFile(qmtest::Fixture("xml/script-notes.qmx"))},
        {"scene properties", qmtest::ReadFile(qmtest::Fixture("xml/scene-properties.qmx"))},
        {"paragraph user data", qmtest::ReadFile(qmtest::Fixture("xml/paragraph-user-data.qmx"))},
        {"indentation", qmtest::ReadFile(qmtest::Fixture("xml/indented-blanks.qmx"))},
        {"short script", qmtest::ReadFile(qmtest::Fixture("xml/short-script.qmx"))},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto opened = OpenAndRead(file.bytes);
        const auto whole = ReadWholeTree(file.bytes);
        EXPECT_EQ(Chars(*opened->GetText()), Chars(*whole->GetText()));
        EXPECT_EQ(ElementNames(*opened), ElementNames(*whole));
        // Every record, run and format the script took, as saved.
        EXPECT_EQ(WriteXML(*opened), WriteXML(*whole));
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

}  // namespace
