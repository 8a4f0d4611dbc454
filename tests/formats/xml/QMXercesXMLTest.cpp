// The cursor over the XML library: building, writing, parsing, moving and
// copying, checked where it matters against an independent parser.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QMCodePage.h"
#include "QMLog.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMXMLCursor.h"
#include "QMXMLTranscode.h"
#include "QMXercesXMLFactory.h"
#include "XMLTestSupport.h"

namespace {

using xmltest::RunCommand;
using xmltest::ScratchFile;

class QMXercesXMLTest : public testing::Test {
protected:
    std::unique_ptr<QMXMLCursor> NewCursor() { return factory.CreateXML(); }

    // The cursor's document as bytes.
    static std::string Bytes(QMXMLCursor& cursor) {
        QMMemObject block(256, 256);
        {
            QMOStream out(block);
            cursor.Write(out);
        }
        return std::string(block.GetData(), size_t(block.GetLength()));
    }

    std::unique_ptr<QMXMLCursor> Parsed(const std::string& bytes) {
        auto cursor = NewCursor();
        QMMemObject block(1, 256);
        block.Write(bytes.data(), int32_t(bytes.size()));
        EXPECT_TRUE(cursor->Parse(block)) << cursor->GetParseError().Describe();
        return cursor;
    }

    QMXercesXMLFactory factory;
};

TEST_F(QMXercesXMLTest, WritesPrettyPrintedUTF8WithADeclaration) {
    auto cursor = NewCursor();
    cursor->NewDocument("Quillmate");
    cursor->AppendElement("Content");
    cursor->AppendText("caf\xE9 \x93quoted\x94 < & >");
    const std::string bytes = Bytes(*cursor);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("\n  <Content>"), std::string::npos) << bytes;
    // Windows-1252 text goes out as UTF-8, and "<" and "&" as references.
    EXPECT_NE(bytes.find("caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D &lt; &amp;"), std::string::npos) << bytes;
    const ScratchFile file(bytes);
    EXPECT_EQ(RunCommand("xmllint --noout " + file.Path().string() + " 2>&1").status, 0);
    // Reading it back gives the same text, in the program's code page.
    auto back = Parsed(bytes);
    ASSERT_TRUE(back->EnterChild("Content"));
    EXPECT_EQ(back->GetText(), "caf\xE9 \x93quoted\x94 < & >");
}

TEST_F(QMXercesXMLTest, ControlCharactersAreDroppedAndTabLineFeedAndReturnSurviveInAttributes) {
    auto cursor = NewCursor();
    cursor->NewDocument("Root");
    cursor->SetAttribute("Bell", std::string("a\x07" "b\x01" "c", 5));
    cursor->SetAttribute("Breaks", "a\tb\nc\rd");
    cursor->AppendText("x\x0By");
    const std::string bytes = Bytes(*cursor);
    // Tab, line feed and return are written as character references, so
    // that a parser does not normalise them away.
    EXPECT_NE(bytes.find("a&#x9;b&#xA;c&#xD;d"), std::string::npos) << bytes;
    const ScratchFile file(bytes);
    const std::string python = std::string(xmltest::kSystemPython) + " -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
                               "print(repr(r.get('Bell')), repr(r.get('Breaks')), repr(r.text))\" " +
                               file.Path().string();
    EXPECT_EQ(RunCommand(python).output, "'abc' 'a\\tb\\nc\\rd' 'xy'\n");
    auto back = Parsed(bytes);
    EXPECT_EQ(back->GetAttribute("Breaks"), "a\tb\nc\rd");
    EXPECT_EQ(factory.SanitizeText("a\x07z\x1F"), "az");
}

// What the library hands over (UTF-16) becomes the program's text: ASCII
// as it is, the rest through the code page, what XML forbids left out,
// wherever in a run of plain letters each comes.
TEST(QMXMLTranscodeTest, TextFromTheLibraryKeepsASCIIMapsTheRestAndDropsWhatXMLForbids) {
    const auto byte = [](char32_t point) { return std::string(1, QMCodePage::TextByteFor(point)); };
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"", ""},
        {u"plain text, 42 ~", "plain text, 42 ~"},
        {u"\x01" u"ab", "ab"},
        {u"ab\x01", "ab"},
        {u"a\tb\nc\rd\x7F", "a\tb\nc\rd\x7F"},
        {u"caf\u00E9 au lait", "caf" + byte(0xE9) + " au lait"},
        {u"\u00E9", byte(0xE9)},
        {u"a\U0001F600b", "a" + byte(0x1F600) + "b"},
        {u"ab\xD800", "ab" + byte(0xFFFD)},
        {u"\xDC00" u"cd", byte(0xFFFD) + "cd"},
        {u"x\uFFFEy", "xy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QMFromXMLString(c.in.data(), c.in.size()), c.out) << c.out;
        EXPECT_EQ(QMFromXMLString(c.in.c_str()), c.out) << c.out;
    }
}

// Plain letters are taken several at a time: one unit of another kind at
// any place of a run of any length ends the run there, and what follows
// is read on. The units next to the printable range (0x1F, 0x20, 0x7F,
// 0x80) and one whose top bit is set just past it (0x8020) among them.
TEST(QMXMLTranscodeTest, AnyUnitInARunOfLettersIsTakenAsItIsAlone) {
    const auto byte = [](char32_t point) { return std::string(1, QMCodePage::TextByteFor(point)); };
    const struct {
        char16_t unit;
        std::string out;
    } units[] = {
        {u'\x1F', ""},        {u' ', " "},           {u'\x7F', "\x7F"},       {u'\t', "\t"},
        {u'\x80', byte(0x80)}, {u'\u00E9', byte(0xE9)}, {u'\u8020', byte(0x8020)}, {u'\uFFFE', ""},
    };
    for (size_t length = 0; length <= 24; ++length) {
        std::u16string letters;
        std::string expected;
        for (size_t i = 0; i < length; ++i) {
            letters.push_back(char16_t(u'a' + i % 26));
            expected.push_back(char('a' + i % 26));
        }
        EXPECT_EQ(QMFromXMLString(letters.data(), letters.size()), expected);
        for (size_t at = 0; at <= length; ++at)
            for (const auto& u : units) {
                std::u16string in = letters;
                in.insert(at, 1, u.unit);
                const std::string out = expected.substr(0, at) + u.out + expected.substr(at);
                EXPECT_EQ(QMFromXMLString(in.data(), in.size()), out) << length << " " << at << " " << int(u.unit);
            }
    }
}

TEST_F(QMXercesXMLTest, IntegerAttributesReadTheirLeadingNumber) {
    auto cursor = NewCursor();
    cursor->NewDocument("Root");
    cursor->SetIntAttribute("A", -42);
    cursor->SetAttribute("B", "12abc");
    cursor->SetAttribute("C", "abc");
    EXPECT_EQ(cursor->GetAttribute("A"), "-42");
    EXPECT_EQ(cursor->GetIntAttribute("A"), -42);
    EXPECT_EQ(cursor->GetIntAttribute("B"), 12);
    EXPECT_EQ(cursor->GetIntAttribute("C"), -1);
    EXPECT_EQ(cursor->GetIntAttribute("Absent"), -1);
    // The text model's face answers 0 where there is no number.
    EXPECT_EQ(cursor->GetAttributeInt("C"), 0);
    cursor->RemoveAttribute("A");
    EXPECT_FALSE(cursor->HasAttribute("A"));
}

// The current node and everything below it as one line: element names,
// with their children in brackets; text, comments and CDATA quoted.
std::string Outline(QMXMLCursor& c) {
    std::string line;
    switch (c.GetNodeType()) {
        case kQMXMLElementNode: line = c.GetNodeName(); break;
        case kQMXMLCommentNode: return "!'" + c.GetNodeValue() + "'";
        default: return "'" + c.GetNodeValue() + "'";
    }
    if (!c.GoToFirstChild()) return line;
    line += "[";
    do line += Outline(c) + " ";
    while (c.GoToNextSibling());
    c.GoToParent();
    line.back() = ']';
    return line;
}

TEST_F(QMXercesXMLTest, BlankIndentationBetweenElementsIsLeftOutAndAllOtherTextKept) {
    const struct {
        const char* bytes;
        const char* outline;
    } cases[] = {
        {"<R>\n  <A/>\n\t<B>  </B>\n</R>", "R[A B['  ']]"},
        {"<R><A>\n</A><B>&#32;&#32;</B></R>", "R[A['\n'] B['  ']]"},
        {"<R><A/> x <B/>  y</R>", "R[A ' x ' B '  y']"},
        {"<R>x  <A/>  </R>", "R['x  ' A]"},
        {"<R><A>  &amp;  </A></R>", "R[A['  &  ']]"},
        {"<R>  <!--c-->  <A/><?p d?> </R>", "R['  ' !'c' A 'd' ' ']"},
        {"<R> <![CDATA[ ]]> <A/></R>", "R[' ' ' ' ' ' A]"},
    };
    for (const auto& c : cases) {
        auto cursor = Parsed(c.bytes);
        cursor->SetCursor(cursor->GetRootElement());
        EXPECT_EQ(Outline(*cursor), c.outline) << c.bytes;
    }
}

TEST_F(QMXercesXMLTest, MovesFindNodesByNameAndStayWhenThereAreNone) {
    auto c = Parsed("<R><A/>text<B n='1'/><X/><B n='2'/><C><D/></C></R>");
    EXPECT_EQ(c->CountElements(), 7);
    ASSERT_TRUE(c->EnterChild("X"));
    // The current node first, then later siblings, then the nearest earlier.
    EXPECT_TRUE(c->GoToSelfOrSibling("X"));
    EXPECT_EQ(c->GetNodeName(), "X");
    EXPECT_TRUE(c->GoToSelfOrSibling("B"));
    EXPECT_EQ(c->GetAttribute("n"), "2");
    EXPECT_TRUE(c->GoToSelfOrSibling("A"));
    EXPECT_FALSE(c->HasPrecedingSibling("A"));
    EXPECT_FALSE(c->GoToNextSiblingNamed("Missing"));
    EXPECT_EQ(c->GetNodeName(), "A");
    ASSERT_TRUE(c->GoToNextSibling());
    EXPECT_EQ(c->GetNodeType(), kQMXMLTextNode);
    EXPECT_EQ(c->GetNodeValue(), "text");
    EXPECT_TRUE(c->HasPrecedingSiblingOfType(kQMXMLElementNode));
    // A text node has no attributes.
    EXPECT_EQ(c->GetAttribute("n"), "");
    c->SetAttribute("n", "3");
    // The walk goes down, along, and up one level only.
    c->SetCursor(c->GetRootElement());
    ASSERT_TRUE(c->EnterChild("C"));
    ASSERT_TRUE(c->Advance());
    EXPECT_EQ(c->GetNodeName(), "D");
    EXPECT_FALSE(c->Advance());
    EXPECT_EQ(c->GetNodeName(), "D");
    EXPECT_FALSE(c->EnterChild("Missing"));
}

TEST_F(QMXercesXMLTest, CopiesHoldTheCurrentNodeAndItsChildren) {
    auto c = Parsed("<R><Data k='v'><Item>one</Item></Data></R>");
    ASSERT_TRUE(c->EnterChild("Data"));
    const auto copy = c->CopyCurrent();
    EXPECT_EQ(copy->GetNodeName(), "root");
    ASSERT_TRUE(copy->EnterChild("Data"));
    EXPECT_EQ(copy->GetAttribute("k"), "v");
    auto target = NewCursor();
    target->NewDocument("Other");
    target->AppendCopyOf(*c);
    EXPECT_EQ(target->CountElements(), 3);
    const auto clone = c->Clone();
    EXPECT_EQ(clone->GetAttribute("k"), "v");
}

TEST_F(QMXercesXMLTest, AParseFailureSaysWhereAndKeepsTheDocumentHeld) {
    auto cursor = Parsed("<Kept/>");
    QMMemObject bad(1, 256);
    const std::string text = "<Root>\n  <Open>\n</Root>";
    bad.Write(text.data(), int32_t(text.size()));
    EXPECT_FALSE(cursor->Parse(bad));
    EXPECT_EQ(cursor->GetParseError().kind, "Fatal Error");
    EXPECT_EQ(cursor->GetParseError().line, 3);
    EXPECT_GT(cursor->GetParseError().column, 0);
    EXPECT_EQ(cursor->GetNodeName(), "Kept");
}

TEST_F(QMXercesXMLTest, ValidatesAgainstTheSchemaGivenAndLogsWhy) {
    const ScratchFile schema(
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
        "<xs:element name='Note'><xs:complexType><xs:attribute name='n' type='xs:int' use='required'/>"
        "</xs:complexType></xs:element></xs:schema>",
        "note.xsd");
    std::vector<std::string> logged;
    const QMLog::Sink previous = QMLog::SetSink([&](std::string_view message) { logged.emplace_back(message); });
    auto cursor = NewCursor();
    const auto check = [&](const std::string& text) {
        QMMemObject block(1, 256);
        block.Write(text.data(), int32_t(text.size()));
        return cursor->Validate(block, schema.Path().string());
    };
    EXPECT_TRUE(check("<Note n='3'/>"));
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(check("<Note n='three'/>"));
    QMLog::SetSink(previous);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front().rfind("error: parsing line 1: ", 0), 0u) << logged.front();
}

}  // namespace

// The library started beside the program's start: cursors made while it
// starts (each holds the library too) and after it parse as ever, and a
// factory that goes before its first use ends the start and the library.
TEST(QMXercesXMLFactoryTest, ALibraryStartedBesideTheStartServesEveryCursor) {
    const std::string bytes = "<Root A=\"1\"><Child>text</Child></Root>";
    {
        QMXercesXMLFactory factory;
        factory.Prepare();
        factory.Prepare();
        std::vector<std::unique_ptr<QMXMLCursor>> cursors;
        for (int i = 0; i < 4; ++i) {
            cursors.push_back(factory.CreateXML());
            ASSERT_TRUE(cursors.back()->Parse(bytes.data(), bytes.size()));
            EXPECT_EQ(cursors.back()->GetAttribute("A"), "1");
            ASSERT_TRUE(cursors.back()->EnterChild("Child"));
            EXPECT_EQ(cursors.back()->GetText(), "text");
        }
        EXPECT_EQ(factory.SanitizeText("a\x07z"), "az");
    }
    for (int i = 0; i < 3; ++i) {
        QMXercesXMLFactory unused;
        unused.Prepare();
    }
    QMXercesXMLFactory after;
    auto cursor = after.CreateXML();
    EXPECT_TRUE(cursor->Parse(bytes.data(), bytes.size()));
}
