// Writing a document's bytes without the XML library's serialiser: the
// bytes are exactly those the library's pretty-printing serialiser writes
// for the same tree (compared over a table of trees and over a saved
// 120-page script), and a tree it does not write goes to the library.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "GeneratedScreenplay.h"
#include "QMException.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMXMLCursor.h"
#include "QMXMLTranscode.h"
#include "QMXercesDocumentWriter.h"
#include "QMXercesLibrary.h"
#include "QMXercesXML.h"
#include "QMXercesXMLFactory.h"
#include "XMLTestSupport.h"
#include "../../text/DocumentTestSupport.h"

namespace {

using xercesc::DOMDocument;
using xercesc::DOMNode;

struct Releaser {
    template <class T>
    void operator()(T* object) const {
        if (object) object->release();
    }
};

class QMXercesDocumentWriterTest : public testing::Test {
protected:
    QMXercesDocumentWriterTest()
        : implementation(xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core")) {}

    // The library's serialiser, set up as the cursor sets it up.
    std::string LibraryBytes(const DOMDocument& document) {
        std::unique_ptr<xercesc::DOMLSSerializer, Releaser> serializer(implementation->createLSSerializer());
        serializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        std::unique_ptr<xercesc::DOMLSOutput, Releaser> output(implementation->createLSOutput());
        xercesc::MemBufFormatTarget target;
        output->setEncoding(u"UTF-8");
        output->setByteStream(&target);
        EXPECT_TRUE(serializer->write(&document, output.get()));
        return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    }

    // A tree parsed by the library itself, every blank kept as text.
    std::unique_ptr<DOMDocument, Releaser> Parse(std::string_view bytes) {
        xercesc::XercesDOMParser parser;
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "case");
        parser.parse(source);
        EXPECT_EQ(parser.getErrorCount(), 0u) << bytes;
        return std::unique_ptr<DOMDocument, Releaser>(parser.adoptDocument());
    }

    std::unique_ptr<DOMDocument, Releaser> NewDocument() {
        return std::unique_ptr<DOMDocument, Releaser>(implementation->createDocument(nullptr, u"Root", nullptr));
    }

    static std::string Written(const DOMDocument& document) {
        std::string bytes;
        EXPECT_TRUE(QMWriteXercesDocument(document, bytes));
        return bytes;
    }

    static std::string CursorBytes(QMXMLCursor& cursor) {
        QMMemObject block(256, 256);
        {
            QMOStream out(block);
            cursor.Write(out);
        }
        return std::string(block.GetData(), size_t(block.GetLength()));
    }

    QMXercesLibrary library;
    xercesc::DOMImplementation* implementation;
};

// The layout of the program's files, written out by hand.
TEST_F(QMXercesDocumentWriterTest, TheCursorWritesTheFilesLayoutByteForByte) {
    const std::unique_ptr<QMXMLCursor> cursor = QMXercesXMLFactory().CreateXML();
    cursor->NewDocument("Quillmate");
    cursor->SetAttribute("Version", "2");
    cursor->SetAttribute("DocumentType", "Script");
    cursor->AppendElement("Content");
    cursor->AppendElement("Paragraph");
    cursor->SetAttribute("Type", "Action");
    cursor->AppendElement("Text");
    cursor->AppendText("A \"quote\" & <tag> caf\xE9\r");
    cursor->GoToParent();
    cursor->AppendElement("Text");
    cursor->SetAttribute("Style", "Bold");
    cursor->AppendText("");
    cursor->GoToParent();
    cursor->GoToParent();
    cursor->AppendElement("Paragraph");
    cursor->SetAttribute("Note", "<tab\there> & \"it's\"");
    EXPECT_EQ(CursorBytes(*cursor),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<Quillmate DocumentType=\"Script\" Version=\"2\">\n"
              "\n"
              "  <Content>\n"
              "    <Paragraph Type=\"Action\">\n"
              "      <Text>A \"quote\" &amp; &lt;tag&gt; caf\xC3\xA9&#xD;</Text>\n"
              "      <Text Style=\"Bold\"></Text>\n"
              "    </Paragraph>\n"
              "    <Paragraph Note=\"&lt;tab&#x9;here> &amp; &quot;it's&quot;\"/>\n"
              "  </Content>\n"
              "\n"
              "</Quillmate>\n");
}

TEST_F(QMXercesDocumentWriterTest, WritesTheLibrarysBytesForEveryKindOfTreeTheProgramBuilds) {
    const char* const cases[] = {
        "<Root/>",
        // Attributes come out in the element's own (sorted) order.
        "<Root Version='2' DocumentType='Script' Template='No'><Content/></Root>",
        "<Root><Content><Paragraph Type='Action'><Text>One.</Text></Paragraph>"
        "<Paragraph><Text/><Text></Text></Paragraph></Content><After/></Root>",
        // Indentation left in a parsed tree: the next element starts on the
        // line it ended, indented less by the blanks already written.
        "<Root>\n  <A>x</A>\n  <B>\n      <C/>\n  </B>\n</Root>",
        "<Root>\n\n          <A/>\r\n <B/>   </Root>",
        "<Root>  <A/>   <B>  </B>\t</Root>",
        // Mixed content and text between elements.
        "<Root>before<A>in</A>after<B/>end</Root>",
        "<Root><A><B><C><D>deep</D></C>tail</B></A></Root>",
        // Escapes and character references.
        "<Root Q='&quot;&amp;&lt;&gt;&apos;&#9;&#10;&#13; x'>&amp;&lt;&gt;\"'&#13;\ttab\nline</Root>",
        // Beyond ASCII, also beyond the 16-bit plane, in names too.
        "<Root caf\xC3\xA9='\xE2\x82\xAC'><\xC3\xA9l\xC3\xA9ment>\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x98\x80\xE2\x80\x9D"
        "</\xC3\xA9l\xC3\xA9ment></Root>",
    };
    for (const char* source : cases) {
        const auto document = Parse(source);
        ASSERT_TRUE(document) << source;
        EXPECT_EQ(Written(*document), LibraryBytes(*document)) << source;
    }
}

// The empty text nodes a copied node is framed with, and a standalone
// document, as only building in memory makes them.
TEST_F(QMXercesDocumentWriterTest, EmptyTextNodesAndStandaloneDocumentsAreWrittenAsTheLibraryWritesThem) {
    const auto document = NewDocument();
    DOMNode* root = document->getDocumentElement();
    root->appendChild(document->createTextNode(u""));
    root->appendChild(document->createElement(u"Copy"))->appendChild(document->createTextNode(u""));
    root->appendChild(document->createTextNode(u"\n    "));
    root->appendChild(document->createElement(u"After"));
    EXPECT_EQ(Written(*document), LibraryBytes(*document));
    document->setXmlStandalone(true);
    EXPECT_EQ(Written(*document), LibraryBytes(*document));
}

// The cursor writes such trees through the library: the same bytes as
// before, or the library's refusal.
TEST_F(QMXercesDocumentWriterTest, WhatItDoesNotWriteIsLeftToTheLibrary) {
    for (const char* source : {"<Root><!-- a note --><A/></Root>", "<Root><![CDATA[a < b]]></Root>",
                               "<?xml version='1.1'?><Root>x</Root>", "<Root><?pi data?></Root>"}) {
        const auto document = Parse(source);
        ASSERT_TRUE(document) << source;
        std::string bytes;
        EXPECT_FALSE(QMWriteXercesDocument(*document, bytes)) << source;
        const std::unique_ptr<QMXMLCursor> xml = QMXercesXMLFactory().CreateXML();
        ASSERT_TRUE(xml->Parse(source, std::string_view(source).size())) << source;
        EXPECT_EQ(CursorBytes(*xml), LibraryBytes(*document)) << source;
    }
    // Elements in a namespace (the program never makes them).
    {
        const auto document = NewDocument();
        document->getDocumentElement()->appendChild(document->createElementNS(u"urn:x", u"A"));
        std::string bytes;
        EXPECT_FALSE(QMWriteXercesDocument(*document, bytes));
    }
    // Characters XML may not hold are refused by the library.
    for (const std::u16string& bad : {std::u16string(u"a\x01" "b"), std::u16string(1, char16_t(0xD800)),
                                      std::u16string(u"\xFFFF")}) {
        const auto document = NewDocument();
        document->getDocumentElement()->appendChild(document->createTextNode(bad.c_str()));
        std::string bytes;
        EXPECT_FALSE(QMWriteXercesDocument(*document, bytes));
    }
}

// A value written into a document is filtered and transcoded in one pass,
// to what the two passes give: every byte, alone and among others.
TEST_F(QMXercesDocumentWriterTest, ValuesAreFilteredAndTranscodedInOnePassAsInTwo) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, char(byte));
        EXPECT_EQ(QMToFilteredXMLString(one), QMToXMLString(QMFilterXMLText(one))) << byte;
        all += one + "a";
    }
    EXPECT_EQ(QMToFilteredXMLString(all), QMToXMLString(QMFilterXMLText(all)));
    EXPECT_EQ(QMToFilteredXMLString("caf\xE9\x01\t\x93x\x94"), u"caf\u00E9\t\u201Cx\u201D");
}

// The whole saved file of a generated 120-page script is the library's
// serialisation of the same tree.
TEST_F(QMXercesDocumentWriterTest, ASavedScriptIsTheLibrarysSerialisationOfItsTree) {
    xmltest::XMLEngine engine;
    doctest::DocumentEnvironment environment;
    qmtest::TempDir folder;
    xmltest::Held<QMSPDocument> script;
    xmltest::GiveStandardElements(*script);
    InsertParagraphs(*script->GetText(), script->GetScript().GetElementList(), GenerateScreenplay(120));
    const auto file = folder.Path() / "Generated.qmx";
    const std::unique_ptr<QMXMLDocument> xml = QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script);
    xml->SaveToFile(xmltest::SpecOf(file));
    // The save leaves the tree it wrote in the document's cursor.
    auto& cursor = dynamic_cast<QMXercesXML&>(xml->GetRootNode());
    QMMemObject block(1024, 1024 * 1024);
    {
        QMOStream out(block);
        cursor.WriteWithLibrary(out);
    }
    const std::string library(block.GetData(), size_t(block.GetLength()));
    EXPECT_GT(library.size(), 300'000u);
    const std::string saved = qmtest::ReadFile(file);
    const size_t differs = size_t(std::mismatch(saved.begin(), saved.end(), library.begin(), library.end()).first - saved.begin());
    EXPECT_EQ(differs, std::max(saved.size(), library.size()))
        << "saved: " << saved.substr(differs, 80) << "\nlibrary: " << library.substr(differs, 80);
}

}  // namespace
