// Files that are no document of the program: each is refused with a
// reason a writer can be shown, never a crash, a hang or a document
// half-read; nothing outside the file is ever read.

#include <gtest/gtest.h>

#include "QMDocumentFileCheck.h"

#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

const std::string kRoot = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">";

struct BadFile {
    const char* name;
    std::string bytes;
    const char* reason;
};

class QMXMLBadInputTest : public testing::Test {
protected:
    // The reason the bytes do not open; empty when they do.
    static std::string Refusal(const std::string& bytes) {
        std::string why;
        const auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentString(bytes, &why);
        return xml ? std::string() : why;
    }

    XMLEngine engine;
};

TEST_F(QMXMLBadInputTest, EachBadFileIsRefusedNamingItsCause) {
    std::string deep = kRoot;
    for (int i = 0; i < 10000; ++i) deep += "<Paragraph>";
    // Empty elements before the nesting count for nothing.
    std::string emptyThenDeep = kRoot;
    for (int i = 0; i < 1000; ++i) emptyThenDeep += "<Text/>";
    for (int i = 0; i < 300; ++i) emptyThenDeep += "<Paragraph>";
    const BadFile files[] = {
        {"empty", "", "the file is empty"},
        {"unclosed tag", kRoot + "\n<Content>\n  <Paragraph>\n</Content></Quillmate>",
         "the XML is not well-formed: expected end of tag 'Paragraph' (line 4, column 3)"},
        {"no XML", "Dear diary,", "the XML is not well-formed"},
        {"wrong root", "<Script DocumentType=\"Script\" Version=\"2\"/>",
         "the root element is \"Script\", not \"Quillmate\""},
        {"wrong type", "<Quillmate DocumentType=\"script\" Version=\"2\"/>",
         "the document type \"script\" is neither \"Script\" nor \"Text\""},
        {"no type", "<Quillmate Version=\"2\"/>", "the document type is missing"},
        {"no version", "<Quillmate DocumentType=\"Script\"/>", "the version is missing"},
        {"version not a number", "<Quillmate DocumentType=\"Script\" Version=\"two\"/>",
         "the version \"two\" is no version"},
        {"version 0", "<Quillmate DocumentType=\"Text\" Version=\"0\"/>", "the version \"0\" is no version"},
        {"10,000 deep", deep, "elements are nested deeper than 256 levels (line 1, column "},
        {"300 deep after empty elements", emptyThenDeep, "elements are nested deeper than 256 levels"},
        {"doctype", "<!DOCTYPE Quillmate>" + kRoot + "</Quillmate>",
         "a document type declaration (DOCTYPE) is not allowed in a document file"},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::string why = Refusal(file.bytes);
        EXPECT_EQ(why.rfind(file.reason, 0), 0u) << why;
    }
    // Many empty elements and nesting within the limit are a document.
    std::string emptyThenNested = kRoot;
    for (int i = 0; i < 1000; ++i) emptyThenNested += "<Text/>";
    for (int i = 0; i < 250; ++i) emptyThenNested += "<Paragraph>";
    for (int i = 0; i < 250; ++i) emptyThenNested += "</Paragraph>";
    EXPECT_EQ(Refusal(emptyThenNested + "</Quillmate>"), "");
}

// Every cut of a good file before its end is refused as not well-formed.
TEST_F(QMXMLBadInputTest, ATruncatedFileIsRefusedWhereverItIsCut) {
    const std::string whole = qmtest::ReadFile(qmtest::Fixture("xml/short-script.qmx"));
    ASSERT_EQ(Refusal(whole), "");
    const size_t end = whole.rfind("</Quillmate>") + std::string("</Quillmate>").size();
    for (size_t cut = 0; cut < end; cut += (cut + 40 < end ? 7 : 1)) {
        const std::string why = Refusal(whole.substr(0, cut));
        EXPECT_TRUE(why.rfind("the XML is not well-formed", 0) == 0 || why == "the file is empty")
            << cut << ": " << why;
    }
}

// The entity names a file beside the document: nothing is resolved, the
// file's text appears nowhere, the document is refused for its DOCTYPE.
TEST_F(QMXMLBadInputTest, ADoctypeWithAnExternalEntityReadsNothingFromOutside) {
    std::string why;
    const auto path = qmtest::Fixture("xml/doctype-external-entity.qmx");
    ASSERT_TRUE(std::filesystem::exists(path.parent_path() / "secret.txt"));
    EXPECT_EQ(QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(path), &why), nullptr);
    EXPECT_NE(why.find("DOCTYPE"), std::string::npos) << why;
    EXPECT_EQ(why.find("SECRET"), std::string::npos) << why;
}

TEST_F(QMXMLBadInputTest, AnEntityBombIsRefusedBeforeItExpands) {
    std::string why;
    EXPECT_EQ(QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(qmtest::Fixture("xml/entity-bomb.qmx")), &why),
              nullptr);
    EXPECT_NE(why.find("DOCTYPE"), std::string::npos) << why;
}

TEST_F(QMXMLBadInputTest, AFileThatCannotBeReadIsRefused) {
    std::string why;
    EXPECT_EQ(QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf("/nonexistent/Pilot.qmx"), &why), nullptr);
    EXPECT_EQ(why, QMDocumentFileTexts::kMissing);
    EXPECT_FALSE(IsXMLDocumentFile(SpecOf("/nonexistent/Pilot.qmx")));
    EXPECT_TRUE(IsXMLScriptFile(SpecOf(qmtest::Fixture("xml/short-script.qmx"))));
    EXPECT_FALSE(IsXMLTextFile(SpecOf(qmtest::Fixture("xml/short-script.qmx"))));
    EXPECT_TRUE(IsXMLTextFile(SpecOf(qmtest::Fixture("xml/tab-text.qmx"))));
}

// A script file read into a text document is refused before the text
// changes.
TEST_F(QMXMLBadInputTest, AScriptIsNotReadIntoATextDocument) {
    TextDocument text;
    std::string why;
    const auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(
        SpecOf(qmtest::Fixture("xml/short-script.qmx")), &why);
    ASSERT_NE(xml, nullptr) << why;
    EXPECT_THROW(xml->ReadIntoDocument(text, "short-script.qmx"), QMException);
    EXPECT_EQ(Chars(*text.GetText()), "");
}

}  // namespace
